/*
 * Writes and loads a generated asset tree for the playing screen. The file-local helpers build
 * JSON documents and flat-colour PNG and WAV files, and the constructor calls them in turn for the
 * hero, fonts, tiles, sprites, screens, sounds, animators and HUD, and writes settings.json at the
 * root. It then turns the text map into tile grids and object lists and writes the "secret.bunker"
 * scene, unless that scene is omitted. Load hands the folders to the resource catalogue, scene
 * manager, animators and UI manager in that order, and Cells finds marked cells in the stored map.
 */
#include "support/play_tree.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/ui/manager.hpp"
#include "game/play/world/content_check.hpp"
#include "game/play/world/scene_id.hpp"
#include "game/screens/game_texts.hpp"
#include "support/png_file.hpp"
#include "support/wav_file.hpp"

namespace TestSupport {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// The hero frame's size; it also places the 10 by 10 bullet.hit frame just right of the hero in
// hero.png, so hero.png is 24 + 10 = 34 pixels wide.
constexpr int kHeroWidth = 24;
constexpr int kHeroHeight = 36;

/// Tile indices the map's characters stand for, one of each class the mini-map colours.
constexpr int kStoneTile = 11;
// Each index must be in the matching set in WriteTiles ("ground", "platform" or "stones") for the
// map's '=', '-' and '#' to get colliders.
constexpr int kGroundTile = 14;
constexpr int kPlatformTile = 41;

// Creates the parent folders first, so callers can write into folders that don't exist yet. The
// temporary stream writes and closes at the end of the statement, and dump(1) indents by one
// space.
void WriteJson(const fs::path& path, const json& value) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << value.dump(1);
}

json At(int x, int y) {
    return {{"x", x}, {"y", y}};
}

json Size(int width, int height) {
    return {{"width", width}, {"height", height}};
}

/// A zone of the whole map in cells.
json MapZone(int columns, int rows) {
    // Unlike Size, the keys count cells ("width.g", "height.g"), not pixels. A map of 16 columns
    // by 10 rows gives width.g 16 and height.g 10.
    return {{"offset", At(0, 0)}, {"size", {{"width.g", columns}, {"height.g", rows}}}};
}

json RectangleCollider(const std::string& name) {
    return {{"name", name}, {"type", "rectangle"}};
}

/// An image of the strip: its place, size and collider, if any.
json Image(const std::string& nameId, int x, int width, int height,
           const std::string& collider = "") {
    json image = {{"name.id", nameId},
                  {"offset.x", x},
                  {"offset.y", 0},
                  {"width", width},
                  {"height", height}};
    // An empty collider name leaves out the "collider" key entirely, as for hud.bar, decor.fog and
    // the arrows.
    if (!collider.empty()) {
        image["collider"] = RectangleCollider(collider);
    }
    return image;
}

/// A one-frame looping animation of the strip.
json Animation(const std::string& nameId, int x, int width, int height,
               const std::string& collider) {
    // A single frame at (x, 0) of the strip, looping at 4 fps, so it never visibly changes. Every
    // caller passes a non-empty collider name.
    return {{"name.id", nameId},
            {"width", width},
            {"height", height},
            {"fps", 4},
            {"playback.mode", "loop"},
            {"frames", json::array({At(x, 0)})},
            {"collider", RectangleCollider(collider)}};
}

/// The hero's poses, each a flat frame with the real hero's size, anchor and collider.
void WriteHero(const fs::path& gfx) {
    // Must list the same 13 poses as WriteAnimators, whose controllers refer to "tiber." + pose.
    const char* poses[] = {"idle.left",  "idle.right", "go.left",    "go.right", "jump.left",
                           "jump.right", "fall.left",  "fall.right", "smoke",    "die.left",
                           "die.right",  "vomit.left", "vomit.right"};
    json animations = json::array();
    for (const char* pose : poses) {
        // The collider is relative to the top anchor: 10 wide from x = -5 and 32 high from y = 4,
        // so it stays inside the 24 by 36 frame.
        animations.push_back(
            {{"name.id", std::string("tiber.") + pose},
             {"width", kHeroWidth},
             {"height", kHeroHeight},
             {"anchor", "top"},
             {"fps", 4},
             {"playback.mode", "loop"},
             {"frames", json::array({At(0, 0)})},
             {"collider",
              {{"name", "hero"}, {"rectangle", {{"offset", At(-5, 4)}, {"size", Size(10, 32)}}}}}});
    }
    // Plays once (mode "normal", ntimes 1), with its frame at x = kHeroWidth, the white 10 by 10
    // block next to the hero.
    animations.push_back({{"name.id", "bullet.hit"},
                          {"width", 10},
                          {"height", 10},
                          {"anchor", "center"},
                          {"fps", 18},
                          {"playback.mode", "normal"},
                          {"ntimes", 1},
                          {"frames", json::array({At(kHeroWidth, 0)})}});
    // Both fills share one picture: magenta for the hero at (0, 0) and white for the bullet hit at
    // (24, 0).
    WritePng(
        gfx / "hero.png", kHeroWidth + 10, kHeroHeight,
        {{0, 0, kHeroWidth, kHeroHeight, PlayColours::kHero}, {kHeroWidth, 0, 10, 10, 0xFFFFFFFF}});
    WriteJson(gfx / "hero.json", {{"gfx", {{"animations", animations}}}});
}

/// A font of white blocks: one row of cells for every ASCII run, the space left blank.
void WriteFont(const fs::path& folder, const std::string& file, const std::string& nameId,
               int width, int height) {
    // Runs in the order of the row: ' '..'/', digits, ':'..'@', letters, '['..'`', '{'..'~'.
    constexpr int kCells = 16 + 10 + 7 + 26 + 6 + 4;
    // There are 69 cells. The fill starts one cell in and covers the other 68, which leaves the
    // space blank. At width 8 the PNG is 552 wide and the fill runs from x 8 to 552.
    WritePng(folder / (file + ".png"), kCells * width, height,
             {{width, 0, (kCells - 1) * width, height, 0xFFFFFFFF}});
    // The offsets are running sums of the run lengths: 16 specials, then digits at 16, 7 specials
    // at 26, 26 letters at 33, 6 specials at 59 and 4 at 65, giving 69 in all.
    WriteJson(folder / (file + ".json"),
              {{"gfx",
                {{"fonts", json::array({{{"name.id", nameId},
                                         {"char.size", Size(width, height)},
                                         {"specialsA.offset", At(0, 0)},
                                         {"digits.offset", At(16 * width, 0)},
                                         {"specialsB.offset", At(26 * width, 0)},
                                         {"letters.offset", At(33 * width, 0)},
                                         {"specialsC.offset", At(59 * width, 0)},
                                         {"specialsD.offset", At(65 * width, 0)}}})}}}});
}

/// The bunker's tile set, 11 by 5 tiles with the colliders of the real one.
void WriteTiles(const fs::path& gfx) {
    // There is one fill per tile, chosen by which set the index falls in.
    std::vector<PngFill> fills;
    const std::set<int> grounds = {14, 15};
    const std::set<int> platforms = {41, 42, 43, 52, 53, 54};
    // Indices in none of the three sets (for example 0) are still painted in the stone colour but
    // get no collider.
    const std::vector<int> stones = {11, 12, 13, 16, 17, 22, 23, 24,
                                     26, 27, 28, 47, 48, 19, 25, 30};
    // There are 55 tiles, 11 columns by 5 rows. For example, index 41 is column 8, row 3, so its
    // fill is at (160, 60).
    for (int index = 0; index < 55; ++index) {
        const int x = (index % 11) * PlayTree::kCell;
        const int y = (index / 11) * PlayTree::kCell;
        if (grounds.contains(index)) {
            fills.push_back({x, y, PlayTree::kCell, PlayTree::kCell, PlayColours::kGround});
        } else if (platforms.contains(index)) {
            // A platform tile paints only its top 4 pixel rows, matching the "linesegment.top"
            // collider on its top edge.
            fills.push_back({x, y, PlayTree::kCell, 4, PlayColours::kPlatform});
        } else {
            fills.push_back({x, y, PlayTree::kCell, PlayTree::kCell, PlayColours::kStone});
        }
    }
    WritePng(gfx / "tiles.png", 11 * PlayTree::kCell, 5 * PlayTree::kCell, fills);
    // json(set) turns each index set into a JSON array; these arrays give the collider index lists
    // for "bunker.tiles".
    WriteJson(gfx / "tiles.json",
              {{"gfx",
                {{"tilesets",
                  json::array(
                      {{{"name.id", "bunker.tiles"},
                        {"offset", At(0, 0)},
                        {"tile.size", Size(PlayTree::kCell, PlayTree::kCell)},
                        {"columns", 11},
                        {"rows", 5},
                        {"colliders",
                         json::array(
                             {{{"name", "ground"}, {"type", "rectangle"}, {"idxs", json(grounds)}},
                              {{"name", "stone"}, {"type", "rectangle"}, {"idxs", json(stones)}},
                              {{"name", "platform"},
                               {"type", "linesegment.top"},
                               {"idxs", json(platforms)}}})}}})}}}});
}

/// Items, lifts, arrows, doors, sensors, robots and the plain objects, side by side in one
/// strip 40 pixels high.
void WriteSprites(const fs::path& gfx) {
    struct Sprite {
        const char* nameId;
        int width;
        int height;
        std::uint32_t colour;
        const char* collider;
        bool animated;
    };
    // Array order fixes each sprite's x in the strip: the seven items take 0 to 140, the door 140,
    // the sensors 160 and 180, the robot 200, the crate 220, fog 240, lifts 260 to 320 and arrows
    // 320 to 392. Sprites under 40 high use the strip's top.
    const Sprite sprites[] = {
        {"item.key", 20, 20, PlayColours::kItem, "key", false},
        {"item.meat", 20, 20, PlayColours::kItem, "meat", false},
        {"item.coffee", 20, 20, PlayColours::kItem, "coffee", false},
        {"item.plan", 20, 20, PlayColours::kItem, "plan.part", false},
        {"item.text", 20, 20, PlayColours::kItem, "text.part", false},
        {"switch.on", 20, 20, PlayColours::kItem, "rifle.switcher", false},
        {"goal.joystick", 20, 20, PlayColours::kItem, "joystick", true},
        {"door.steel", 20, 40, 0xFF806060, "door", false},
        {"sensor.left.armed", 20, 40, 0xFFFF8000, "security.sensor.active.left", true},
        {"sensor.right.armed", 20, 40, 0xFFFF8000, "security.sensor.active.right", true},
        {"robot.walk", 20, 20, 0xFF808000, "robot", true},
        {"decor.crate", 20, 20, PlayColours::kPlayfieldObject, "stone", false},
        {"decor.fog", 20, 20, PlayColours::kForegroundObject, "", false},
        {"lift.up", 20, 8, PlayColours::kLift, "lift.platform.up", false},
        {"lift.down", 20, 8, PlayColours::kLift, "lift.platform.down", false},
        {"lift.both", 20, 8, PlayColours::kLift, "lift.platform.up.down", false},
        {"arrow.up", 24, 18, 0xFFFF0000, "", false},
        {"arrow.down", 24, 18, 0xFF00FF00, "", false},
        {"arrow.both", 24, 18, 0xFF0000FF, "", false},
    };
    json images = json::array();
    json animations = json::array();
    std::vector<PngFill> fills;
    int x = 0;
    for (const Sprite& sprite : sprites) {
        fills.push_back({x, 0, sprite.width, sprite.height, sprite.colour});
        // Animated sprites become one-frame animations and the others plain images; the map's
        // placement refers to both by name id alone.
        if (sprite.animated) {
            animations.push_back(
                Animation(sprite.nameId, x, sprite.width, sprite.height, sprite.collider));
        } else {
            images.push_back(Image(sprite.nameId, x, sprite.width, sprite.height, sprite.collider));
        }
        // Each sprite starts where the last one ended, so the final x is the PNG's width (392).
        x += sprite.width;
    }
    WritePng(gfx / "sprites.png", x, 40, fills);
    WriteJson(gfx / "sprites.json", {{"gfx", {{"images", images}, {"animations", animations}}}});
}

/// The status bar's picture, the plan's tiles and the closing screen's pictures.
void WriteScreens(const fs::path& gfx) {
    // The picture has the bar at (0, 0) sized 320 by 24, retro.screen at (0, 24) sized 60 by 60,
    // and end.screen at (60, 24) sized 200 by 76. The 3 by 3 plan tile set of 20-pixel tiles
    // covers the same 60 by 60 area as retro.screen.
    WritePng(
        gfx / "screens.png", 320, 100,
        {{0, 0, 320, 24, 0xFF202020}, {0, 24, 60, 60, 0xFF3050A0}, {60, 24, 200, 76, 0xFF102010}});
    WriteJson(gfx / "screens.json", {{"gfx",
                                      {{"images", json::array({Image("hud.bar", 0, 320, 24),
                                                               {{"name.id", "end.screen"},
                                                                {"offset.x", 60},
                                                                {"offset.y", 24},
                                                                {"width", 200},
                                                                {"height", 76},
                                                                {"anchor", "center"}},
                                                               {{"name.id", "retro.screen"},
                                                                {"offset.x", 0},
                                                                {"offset.y", 24},
                                                                {"width", 60},
                                                                {"height", 60},
                                                                {"anchor", "center"}}})},
                                       {"tilesets", json::array({{{"name.id", "v1.plans.tailset"},
                                                                  {"offset", At(0, 24)},
                                                                  {"tile.size", Size(20, 20)},
                                                                  {"columns", 3},
                                                                  {"rows", 3}}})}}}});
}

void WriteSounds(const fs::path& sfx) {
    fs::create_directories(sfx);
    // Every sound the playing screen is given gets its own WAV file and a JSON file with the same
    // name id, set to not loop.
    for (const char* nameId : {"lift.sound", "door.opening.sound", "key.collecting.sound",
                               "drinking.sound", "eating.sound", "rifle.firing.sound",
                               "death.sound", "finish.sound", "click.sound", "crt.buzz.sound"}) {
        // Long enough that a test reads a sound as playing however slowly the frames run.
        WriteToneWav(sfx / (std::string(nameId) + ".wav"), 500, 22050, 0.0);
        WriteJson(sfx / (std::string(nameId) + ".json"),
                  {{"sfx", {{"sounds", json::array({{{"name.id", nameId}, {"loop", 0}}})}}}});
    }
}

void WriteAnimators(const fs::path& folder, const std::set<std::string>& omit) {
    // Only the player animator can be left out; hit.animator is always written.
    if (!omit.contains(PlayResources::kPlayerAnimator)) {
        json controllers = json::array();
        for (const char* pose : {"idle.left", "idle.right", "go.left", "go.right", "jump.left",
                                 "jump.right", "fall.left", "fall.right", "smoke", "die.left",
                                 "die.right", "vomit.left", "vomit.right"}) {
            // Each controller is named after its pose and points at the hero animation "tiber." +
            // pose.
            controllers.push_back(
                {{"name.id", pose}, {"resource.ref.id", std::string("tiber.") + pose}});
        }
        WriteJson(folder / "player.json",
                  {{"animator", {{"name.id", "player.animator"}, {"controllers", controllers}}}});
    }
    WriteJson(folder / "hit.json",
              {{"animator",
                {{"name.id", "hit.animator"},
                 {"controllers",
                  json::array({{{"name.id", "hit"}, {"resource.ref.id", "bullet.hit"}}})}}}});
}

void WriteHud(const fs::path& folder) {
    // The layout places the "hud.bar" image from WriteScreens in a top-left container of a 2 by 2
    // grid.
    WriteJson(
        folder / "main.hud.json",
        {{"ui",
          {{"name.id", "main.hud"},
           {"layer",
            {{"grid.definition", Size(2, 2)},
             {"containers",
              json::array({{{"anchor", "top.left"},
                            {"margin", {{"horizontal.g", 0}, {"vertical.g", 88}}},
                            {"direction", "horizontal"},
                            {"objects", json::array({{{"resource.ref.id", "hud.bar"}}})}}})}}}}}});
}

/// A layer of whole-pixel objects with the usual multiplier and grid; no "objects" when empty.
json SceneLayer(const std::string& name, const json& objects) {
    json layer = {{"name.id", name}, {"direction.multiplier", At(10, 10)}};
    // An empty list gives a layer with no grid and no "objects" key at all, not an empty array.
    if (!objects.empty()) {
        layer["grid.definition"] = Size(PlayTree::kCell, PlayTree::kCell);
        layer["objects"] = objects;
    }
    return layer;
}

json Placed(const std::string& resource, const Movra::Position& at) {
    return {{"resource.ref.id", resource}, {"x", at.x}, {"y", at.y}};
}

}  // namespace

// The fixed resources are written first. The map is checked only afterwards, so an uneven map
// throws after those files are already on disk.
PlayTree::PlayTree(const fs::path& treeRoot, const std::vector<std::string>& rows,
                   const std::set<std::string>& omit)
    : root(treeRoot), map(rows) {
    const fs::path assets = root / "assets";
    WriteHero(assets / "gfx/game");
    if (!omit.contains(PlayResources::kBigFont)) {
        WriteFont(assets / "gfx/font", "big.outline", "big.outline.font", 8, 11);
    }
    WriteFont(assets / "gfx/font", "terminal", "terminal.font", 6, 8);
    WriteFont(assets / "gfx/font", "fraktur", "fraktur.font", 8, 10);
    WriteTiles(assets / "gfx/game");
    WriteSprites(assets / "gfx/game");
    WriteScreens(assets / "gfx/game");
    WriteSounds(assets / "sfx");
    WriteAnimators(assets / "animators", omit);
    fs::create_directories(assets / "ui");
    // The "ui" folder is created even when the HUD is omitted, so Load still finds the folder it
    // scans.
    if (!omit.contains(PlayResources::kHud)) {
        WriteHud(assets / "ui");
    }
    fs::create_directories(assets / "scenes/prefabs");
    // settings.json goes at the root, beside "assets". The fixture makes the root the current
    // folder before loading settings and checks the pixel scale of 1.
    WriteJson(root / "settings.json", {{"language", "English"},
                                       {"pixel_scale", 1},
                                       {"fullscreen", false},
                                       {"intro_enabled", false},
                                       {"music_volume", 0},
                                       {"sound_fx_volume", 0}});

    // The first row fixes the column count. An empty map gives 0 columns and 0 rows, and so a
    // scene with zero-sized zones.
    const int columns = map.empty() ? 0 : static_cast<int>(map.front().size());
    const int height = static_cast<int>(map.size());
    json empty = json::array();
    json solids = json::array();
    json lifts = json::array();
    json items = json::array();
    json playfield = json::array();
    json foreground = json::array();
    for (int row = 0; row < height; ++row) {
        // Every row must be as long as the first; the scene's grids assume a rectangle.
        if (static_cast<int>(map[row].size()) != columns) {
            throw std::invalid_argument("map rows differ in length");
        }
        json emptyRow = json::array();
        json solidRow = json::array();
        for (int column = 0; column < columns; ++column) {
            const char c = map[row][column];
            // For a 'D' at column 2, row 5, cell is (40, 100) and tall is (40, 80). The
            // 40-pixel-high door then spans y 80 to 120 and stands on the cell's bottom.
            const Movra::Position cell = CellOrigin(column, row);
            // Things two cells high stand on the cell's bottom.
            const Movra::Position tall(cell.x, cell.y - kCell);
            // The black background grid has -1 in every cell.
            emptyRow.push_back(-1);
            // Only '#', '=' and '-' put a tile in the solid grid; every other character leaves -1
            // there.
            solidRow.push_back(c == '#'   ? kStoneTile
                               : c == '=' ? kGroundTile
                               : c == '-' ? kPlatformTile
                                          : -1);
            // Each character lands in at most one list, checked in this order: items, tall
            // objects, lifts, then 'o', 'f', 'R' and '@'.
            const std::map<char, std::string> itemNames = {
                {'K', "item.key"},  {'M', "item.meat"}, {'C', "item.coffee"},  {'P', "item.plan"},
                {'T', "item.text"}, {'S', "switch.on"}, {'J', "goal.joystick"}};
            const std::map<char, std::string> tallNames = {
                {'D', "door.steel"}, {'<', "sensor.left.armed"}, {'>', "sensor.right.armed"}};
            const std::map<char, std::string> liftNames = {
                {'U', "lift.up"}, {'V', "lift.down"}, {'B', "lift.both"}};
            if (const auto it = itemNames.find(c); it != itemNames.end()) {
                items.push_back(Placed(it->second, cell));
            } else if (const auto tallIt = tallNames.find(c); tallIt != tallNames.end()) {
                items.push_back(Placed(tallIt->second, tall));
            } else if (const auto liftIt = liftNames.find(c); liftIt != liftNames.end()) {
                lifts.push_back(Placed(liftIt->second, cell));
            } else if (c == 'o') {
                playfield.push_back(Placed("decor.crate", cell));
            } else if (c == 'f') {
                foreground.push_back(Placed("decor.fog", cell));
            } else if (c == 'R') {
                foreground.push_back(Placed("robot.walk", cell));
            } else if (c == '@') {
                // The hero is anchored at his top, so y = cell bottom - 36. For '@' at column 3,
                // row 7, the cell is (60, 140) and start is (70, 124), which puts his feet at 160.
                // A later '@' overwrites an earlier one.
                start = {cell.x + kCell / 2, cell.y + kCell - 36};
            }
        }
        empty.push_back(emptyRow);
        solids.push_back(solidRow);
    }
    // Without the bunker, start is still worked out and every other file is written, but no scene
    // file exists.
    if (omit.contains(PlayResources::kBunker)) {
        return;
    }
    const json zone = MapZone(columns, height);
    // The move zone and the camera's limit zone both span the whole map in cells. The inner move
    // zone is a fixed 60 by 70 pixel box at (130, 50). Layers run background black, solids, lifts,
    // items, playfield and foreground, which is the order PlaySnapshot's layerSizes counts them.
    const json scene = {
        {"name", "generated bunker"},
        {"scene",
         {{"name.id", "secret.bunker"},
          {"move.zone",
           {{"grid.definition", Size(kCell, kCell)}, {"offset", At(0, 0)}, {"size", zone["size"]}}},
          {"camera",
           {{"grid.definition", Size(kCell, kCell)},
            {"zero.position", At(0, 0)},
            {"position", At(0, 0)},
            {"limit.zone", zone},
            {"inner.move.zone", {{"offset", At(130, 50)}, {"size", Size(60, 70)}}}}},
          {"player.init.position", At(start.x, start.y)},
          {"backgrounds", json::array({SceneLayer("background:black.and.others",
                                                  json::array({{{"resource.ref.id", "bunker.tiles"},
                                                                {"x", 0},
                                                                {"y", 0},
                                                                {"data", empty}}})),
                                       SceneLayer("background:ground.stones.platforms",
                                                  json::array({{{"resource.ref.id", "bunker.tiles"},
                                                                {"x", 0},
                                                                {"y", 0},
                                                                {"data", solids}}})),
                                       SceneLayer("background:lifts", lifts),
                                       SceneLayer("background:items", items)})},
          {"playfield", SceneLayer("playfield", playfield)},
          {"foregrounds", json::array({SceneLayer("foreground:robots", foreground)})}}}};
    WriteJson(assets / "scenes/secret.bunker.json", scene);
}

// Loads graphics and sounds into the catalogue first, then the scenes, animators and UI layouts,
// and finally registers the game's texts.
void PlayTree::Load(const SDL2::RendererScope& renderer) const {
    const fs::path assets = root / "assets";
    Movra::Resources::AssetPaths paths;
    paths.sampleFolders = {(assets / "sfx").string()};
    paths.graphicsFolders = {(assets / "gfx/font").string(), (assets / "gfx/game").string()};
    Movra::Resources::ResourceManager::Instance().LoadAssets(renderer, paths, {}, {}, false);

    auto& scenes = SceneManager::Instance();
    // Replaces the whole name-id table with the bunker alone, before the playable-scene check and
    // the scene load.
    scenes.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
    RequirePlayableScenes(scenes);
    scenes.LoadAssets({(assets / "scenes/prefabs").string()}, {(assets / "scenes").string()});
    Movra::Animators::AnimatorManager::Instance().LoadAssets({(assets / "animators").string()});
    Movra::UI::Manager::Instance().LoadAssets({(assets / "ui").string()});
    RegisterGameTexts();
}

// Scans rows top to bottom and each row left to right. It returns cell origins, not the raised
// positions used for tall objects; for 'D' at (2, 5) it gives (40, 100).
std::vector<Movra::Position> PlayTree::Cells(char c) const {
    std::vector<Movra::Position> found;
    for (int row = 0; row < static_cast<int>(map.size()); ++row) {
        for (int column = 0; column < static_cast<int>(map[row].size()); ++column) {
            if (map[row][column] == c) {
                found.push_back(CellOrigin(column, row));
            }
        }
    }
    return found;
}

}  // namespace TestSupport
