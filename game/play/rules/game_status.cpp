/*
 * Tracks the hero's needs over game time. Food and drink each keep a timestamp that
 * DecreaseByElapsedSteps moves on by whole steps only, so calling Update every frame or only now
 * and then gives the same total loss. DrainOnRobotContact drains from those same timestamps with a
 * shorter step, and Eat and Drink refill and restart their timestamp. The rifle's status is copied
 * into the global variable "rifle.status" whenever it changes, and the constructor replaces the
 * whole global table.
 */
#include "game/play/rules/game_status.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/scenes/variables/global_variables.hpp"

namespace {

// Equal to kRobotDrainFactor, so the robot step, a period divided by 20, is at least 1 and the
// modulo and division below never divide by zero.
constexpr std::uint64_t kMinimumPeriod = 20;
constexpr std::uint64_t kDyingStep = 10;
constexpr int kFull = 99;
constexpr int kOvereatingLevel = 51;
constexpr int kDrinkPortion = 50;
constexpr std::uint64_t kRobotDrainFactor = 20;

std::uint64_t CheckedPeriod(std::uint64_t period, const char* name) {
    if (period < kMinimumPeriod) {
        throw std::invalid_argument(std::string("GameStatus::GameStatus(Uint64, Uint64) invalid ") +
                                    name + " (" + std::to_string(period) +
                                    "), required >= " + std::to_string(kMinimumPeriod));
    }
    return period;
}

/// Takes one unit off value for every whole step since timestamp, and moves timestamp on by
/// those steps so that the part of a step already run still counts. A value never loses a unit
/// at exactly one step, and never goes below 0.
void DecreaseByElapsedSteps(int& value, std::uint64_t& timestamp, std::uint64_t step,
                            std::uint64_t now) {
    // Example: step 1000, timestamp 0 and now 2500 give 2 steps, so the value goes from 99 to 97
    // and the timestamp to 2000, keeping the 500 ms already run.
    const std::uint64_t elapsed = now - timestamp;
    if (elapsed <= step) {
        return;
    }
    timestamp = now - elapsed % step;
    const std::uint64_t steps = elapsed / step;
    // The value <= 0 test keeps a negative value from being cast to a huge unsigned count.
    value = value <= 0 || steps >= static_cast<std::uint64_t>(value)
                ? 0
                : value - static_cast<int>(steps);
}

/// Marks a free flag chosen by rand(), probing onwards from the pick. With every flag marked
/// there is nothing to find, so nothing is drawn or changed.
void CollectPart(std::vector<bool>& flags, int& count) {
    // This check makes the probe loop below end, and it also returns early for an empty vector
    // before any modulo by its size.
    if (std::find(flags.begin(), flags.end(), false) == flags.end()) {
        return;
    }
    std::size_t index = static_cast<std::size_t>(std::rand()) % flags.size();
    while (flags[index]) {
        index = (index + 1) % flags.size();
    }
    flags[index] = true;
    ++count;
}

}  // namespace

GameStatus::GameStatus(std::uint64_t foodPeriodMs, std::uint64_t drinkPeriodMs)
    : GameStatus(foodPeriodMs, drinkPeriodMs, SDL2::GameClockCore::Instance()) {}

GameStatus::GameStatus(std::uint64_t foodPeriodMs, std::uint64_t drinkPeriodMs,
                       SDL2::GameClockCore& clock)
    : foodTimestamp(clock.GetTicks()),
      drinkTimestamp(foodTimestamp),
      foodPeriod(CheckedPeriod(foodPeriodMs, "foodPeriod")),
      drinkPeriod(CheckedPeriod(drinkPeriodMs, "drinkPeriod")),
      clock_(&clock) {
    // rifleStatus still holds its initial Armed here, so the table starts with 1.
    Movra::GlobalVariables::Instance().variables = {{"rifle.status", static_cast<int>(rifleStatus)},
                                                    {"riding.lift", false}};
}

void GameStatus::ResetTimers() {
    foodTimestamp = clock_->GetTicks();
    drinkTimestamp = foodTimestamp;
}

void GameStatus::Update() {
    const std::uint64_t now = clock_->GetTicks();
    DecreaseByElapsedSteps(food, foodTimestamp, foodPeriod, now);
    DecreaseByElapsedSteps(drink, drinkTimestamp, drinkPeriod, now);
    if (rifleStatus == RifleStatus::Off && rifleOnAgainAt < now) {
        rifleStatus = RifleStatus::Armed;
        PublishRifleStatus();
    }
}

void GameStatus::DrainOnRobotContact() {
    const std::uint64_t now = clock_->GetTicks();
    DecreaseByElapsedSteps(food, foodTimestamp, foodPeriod / kRobotDrainFactor, now);
    DecreaseByElapsedSteps(drink, drinkTimestamp, drinkPeriod / kRobotDrainFactor, now);
}

void GameStatus::UpdateDying() {
    const std::uint64_t now = clock_->GetTicks();
    // A zero timestamp means the countdown has not begun; the call that begins it takes nothing
    // off.
    if (dyingTimestamp == 0) {
        dyingTimestamp = now;
    }
    DecreaseByElapsedSteps(dyingCountdown, dyingTimestamp, kDyingStep, now);
    if (dyingCountdown == 0) {
        food = 0;
        drink = 0;
    }
}

bool GameStatus::Eat() {
    const bool overeaten = food >= kOvereatingLevel;
    food = kFull;
    foodTimestamp = clock_->GetTicks();
    return overeaten;
}

void GameStatus::Drink() {
    // Example: drink 70 becomes min(120, 99) = 99.
    drink = std::min(drink + kDrinkPortion, kFull);
    drinkTimestamp = clock_->GetTicks();
}

void GameStatus::CollectPlanPart() {
    CollectPart(planParts, planPartsCount);
}

void GameStatus::CollectTextPart() {
    CollectPart(textParts, textPartsCount);
}

void GameStatus::FireRifle() {
    rifleStatus = RifleStatus::Fired;
    PublishRifleStatus();
}

void GameStatus::SwitchRifleOff() {
    rifleStatus = RifleStatus::Off;
    PublishRifleStatus();
    rifleOnAgainAt = clock_->GetTicks() + rifleOffDuration;
}

void GameStatus::PublishRifleStatus() const {
    Movra::GlobalVariables::Instance().variables["rifle.status"] = static_cast<int>(rifleStatus);
}
