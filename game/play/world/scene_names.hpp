#pragma once

/// The names by which play recognises the bunker's colliders and layers. The content generator
/// writes the same names from its own table (tools/assetgen/game_rules.py), and its tests read
/// this one and fail when the two differ.
namespace ColliderName {

/// Solid colliders: they stop the hero.
inline constexpr const char* kStone = "stone";
inline constexpr const char* kPlatform = "platform";
inline constexpr const char* kGround = "ground";
/// Solid too, but not while the hero holds a key: he opens it instead.
inline constexpr const char* kDoor = "door";

/// Lift platforms: solid, and they carry the hero the ways their names say.
inline constexpr const char* kLiftUp = "lift.platform.up";
inline constexpr const char* kLiftDown = "lift.platform.down";
inline constexpr const char* kLiftUpDown = "lift.platform.up.down";

/// Sensors that shoot the hero from the side their names say.
inline constexpr const char* kSensorLeft = "security.sensor.active.left";
inline constexpr const char* kSensorRight = "security.sensor.active.right";

/// What the action button acts on.
inline constexpr const char* kPlanPart = "plan.part";
inline constexpr const char* kTextPart = "text.part";
inline constexpr const char* kKey = "key";
inline constexpr const char* kRifleSwitcher = "rifle.switcher";
inline constexpr const char* kJoystick = "joystick";
inline constexpr const char* kMeat = "meat";
inline constexpr const char* kCoffee = "coffee";

/// Robots, in the foreground layers: touching one drains food and drink.
inline constexpr const char* kRobot = "robot";

}  // namespace ColliderName

namespace LayerName {

/// The background layer whose first tiles matrix gives the mini-map its size and first colours.
inline constexpr const char* kBlackAndOthers = "background:black.and.others";
/// The background layer whose first tiles matrix colours the mini-map over the first.
inline constexpr const char* kGroundStonesPlatforms = "background:ground.stones.platforms";
/// The layer that holds the lift platforms, and only them: a background layer, since the hero
/// collides with backgrounds and foregrounds only. Its objects are never removed, so the index
/// of a platform stays valid for the whole game.
inline constexpr const char* kLifts = "background:lifts";

}  // namespace LayerName
