#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/time/game_clock.hpp"

/// The bunker's rifle. Scenes switch their pictures on the integer of "rifle.status", so the
/// values are fixed.
enum class RifleStatus : int {
    /// Switched off; armed again once its time off is over.
    Off = 0,
    Armed = 1,
    /// The hero has set off a sensor.
    Fired = 2,
};

/// The hero's record for one game: food and drink draining over game time, keys, collected
/// plan and text parts, the dying countdown and the bunker's rifle, whose state it publishes
/// as the global variable "rifle.status".
class GameStatus {
  public:
    static constexpr int kPlanParts = 9;
    static constexpr int kTextParts = 12;

    /// Food and drink fall by one every foodPeriod and drinkPeriod ms of the single game clock.
    /// Resets the global variables to exactly "rifle.status" 1 and "riding.lift" false. A period
    /// below 20 ms throws std::invalid_argument: a robot's drain steps a twentieth of it.
    GameStatus(std::uint64_t foodPeriod, std::uint64_t drinkPeriod);
    /// The same on the given clock.
    GameStatus(std::uint64_t foodPeriod, std::uint64_t drinkPeriod, SDL2::GameClockCore& clock);

    /// Counts the drains from now on.
    void ResetTimers();
    /// The ordinary drain, and the rifle armed again once its time off is over.
    void Update();
    /// The drain while a robot touches the hero: twenty times as fast, from the same timestamps.
    void DrainOnRobotContact();
    /// Advances the dying countdown, begun at the first call; at its end food and drink are 0.
    void UpdateDying();
    /// Fills the food up; true when it was 51 or more before (the hero overeats).
    bool Eat();
    /// Adds 50 to the drink, up to 99.
    void Drink();
    /// Marks one more plan part, at a pseudo-random free place; nothing when all are marked.
    void CollectPlanPart();
    /// The same for the text parts.
    void CollectTextPart();
    /// The hero has set off a sensor: the rifle fired, published.
    void FireRifle();
    /// The rifle off, published, for rifleOffDuration from now.
    void SwitchRifleOff();

    int foodWarningLevel = 20;
    int drinkWarningLevel = 20;
    std::uint64_t rifleOffDuration = 20000;
    int food = 99;
    int drink = 99;
    int keys = 0;
    int planPartsCount = 0;
    int textPartsCount = 0;
    /// Steps of 10 ms left before a dying hero is dead.
    int dyingCountdown = 100;
    std::uint64_t foodTimestamp;
    std::uint64_t drinkTimestamp;
    /// Start of the dying countdown's current step; 0 until the countdown begins.
    std::uint64_t dyingTimestamp = 0;
    std::uint64_t foodPeriod;
    std::uint64_t drinkPeriod;
    std::vector<bool> planParts = std::vector<bool>(kPlanParts, false);
    std::vector<bool> textParts = std::vector<bool>(kTextParts, false);
    RifleStatus rifleStatus = RifleStatus::Armed;
    /// When a switched-off rifle is armed again.
    std::uint64_t rifleOnAgainAt = 0;
    /// The hero has reached the goal.
    bool finished = false;

  private:
    void PublishRifleStatus() const;

    SDL2::GameClockCore* clock_;
};
