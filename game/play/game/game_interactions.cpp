// What the hero touches: doors, sensors and items of the background layers, robots of the
// foreground layers, each known by its collider's name.
#include <optional>
#include <span>
#include <string>

#include "game/play/game/game.hpp"
#include "game/play/world/scene_names.hpp"

namespace {

constexpr const char* kLeftSensor = ColliderName::kSensorLeft;
constexpr const char* kRightSensor = ColliderName::kSensorRight;

}  // namespace

void Game::ScanInteractions(const Movra::Position& at) {
    const Movra::Rectangle collider = HeroCollider();
    const Movra::Rectangle query(Movra::Position(Movra::Precise::ToPixels(at.x) + collider.x,
                                                 Movra::Precise::ToPixels(at.y) + collider.y),
                                 Movra::Size(collider.width, collider.height));
    // The playfield's colliders take part in no rule, so the playfield is not asked.
    scene.GetBackgroundsColliders(query, std::nullopt, backgroundColliders_);
    scene.GetForegroundsColliders(query, std::nullopt, foregroundColliders_);

    InteractWithBackground(at, backgroundColliders_.Records());
    if (debugState.godMode || liftRide.riding) {
        return;
    }
    for (const Movra::Scenes::SceneCollider& record : foregroundColliders_) {
        if (record.placed.collider.GetName() == ColliderName::kRobot) {
            status.DrainOnRobotContact();
        }
    }
}

void Game::InteractWithBackground(const Movra::Position& at,
                                  std::span<const Movra::Scenes::SceneCollider> records) {
    for (const Movra::Scenes::SceneCollider& record : records) {
        const std::string& name = record.placed.collider.GetName();
        if (name == ColliderName::kDoor) {
            // A locked door ends the handling: nothing behind it is reached in this frame.
            if (status.keys > 0) {
                sounds.PlayDoorOpening();
                --status.keys;
                RemoveTouched(record);
            }
            return;
        }
        if (name == kLeftSensor || name == kRightSensor) {
            if (!debugState.godMode) {
                HitBySensor(name, at);
            }
        } else if (input.Effective().action) {
            idleStopwatch.Restart();
            // One press acts on one record, and a snapshot taken now (the meat's) must not
            // carry the press into the frames it freezes.
            input.ConsumeAction();
            if (ActOn(record)) {
                return;
            }
        }
        // A press held from before a sensor's snapshot, or past a record that does not want
        // it, must not reach the records that follow.
        input.ConsumeAction();
    }
}

void Game::HitBySensor(const std::string& name, const Movra::Position& at) {
    // A sensor fires the rifle once: a hero who stays on it (vomiting, he cannot be pushed
    // away) would otherwise restart the shot every frame.
    if (status.rifleStatus != RifleStatus::Fired) {
        sounds.PlayRifleFiring();
        status.FireRifle();
    }
    Fire(name == kLeftSensor ? PlayerTrigger::SensorLeft : PlayerTrigger::SensorRight);
    knockBack.StartForState(stateMachine.state, {at.x, at.y});
    input.TakeSnapshot();
}

bool Game::ActOn(const Movra::Scenes::SceneCollider& record) {
    const std::string& name = record.placed.collider.GetName();
    if (name == ColliderName::kPlanPart || name == ColliderName::kTextPart) {
        if (name == ColliderName::kPlanPart) {
            status.CollectPlanPart();
        } else {
            status.CollectTextPart();
        }
        RemoveTouched(record);
        RunPlanPreview();
        return true;
    }
    if (name == ColliderName::kKey) {
        sounds.PlayKeyCollecting();
        ++status.keys;
        RemoveTouched(record);
        return true;
    }
    if (name == ColliderName::kRifleSwitcher) {
        if (status.rifleStatus == RifleStatus::Armed) {
            status.SwitchRifleOff();
        }
        return true;
    }
    if (name == ColliderName::kJoystick) {
        if ((status.planPartsCount == GameStatus::kPlanParts &&
             status.textPartsCount == GameStatus::kTextParts) ||
            debugState.godMode) {
            sounds.PlayFinish();
            status.finished = true;
        }
        return false;
    }
    if (!stateMachine.IsStateIn(
            {PlayerState::Idle, PlayerState::GoLeft, PlayerState::GoRight, PlayerState::Smoke})) {
        return false;
    }
    if (name == ColliderName::kMeat) {
        sounds.PlayEating();
        if (status.Eat()) {
            Fire(PlayerTrigger::Overeaten);
            vomitCountdown.Start(true);
            input.TakeSnapshot();
        }
        RemoveTouched(record);
        return true;
    }
    if (name == ColliderName::kCoffee) {
        sounds.PlayDrinking();
        status.Drink();
        RemoveTouched(record);
        return true;
    }
    return false;
}

void Game::RemoveTouched(const Movra::Scenes::SceneCollider& record) {
    // The indexes come from this frame's query and the handling stops after every removal,
    // so they are current; the layer checks them all the same.
    scene.layers.at(record.layerIndex).RemoveObject(record.objectIndex);
}
