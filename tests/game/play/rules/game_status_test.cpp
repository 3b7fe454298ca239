/*
 * Checks GameStatus: how food and drink drain over game time, the faster drain on robot contact,
 * the dying countdown, the rifle's switch-off timer, refills, part collection and the global
 * variables it publishes. Every test reads time from a clock on a manual time source, so AdvanceTo
 * sets each step of time exactly. The rifle state is mirrored into the global variables store, and
 * the tests read that store directly.
 */
#include "game/play/rules/game_status.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scenes/variables/global_variables.hpp"
#include "game/play/world/content_check.hpp"
#include "support/manual_time.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::GlobalVariableValue;

/// Game time stepped by hand from t, well above 0, and the single variables store.
class GameStatusTest : public ::testing::Test {
  protected:
    static constexpr std::uint64_t t = 5000;

    void SetUp() override { AdvanceTo(t); }
    // The step is the target less the clock's current ticks, so a target must not lie before the
    // current game time.
    void AdvanceTo(std::uint64_t gameTime) { time.Advance(gameTime - clock.GetTicks()); }

    GameStatus Make() { return GameStatus(2000, 3000, clock); }

    static const Movra::GlobalVariablesCore::Table& Variables() {
        return Movra::GlobalVariables::Instance().variables;
    }

    TestSupport::ManualTime time{300};
    SDL2::GameClockCore clock{time};
};

TEST_F(GameStatusTest, PublishesTheVariablesThatLoadingChecksScenesAgainst) {
    const GameStatus status = Make();
    // Each name with a value of the same type: a scene that loads never fails as it starts.
    ASSERT_EQ(Variables().size(), PublishedVariables().size());
    for (const auto& [name, value] : PublishedVariables()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Variables().contains(name));
        EXPECT_EQ(Variables().at(name).index(), value.index());
    }
}

TEST_F(GameStatusTest, StartsFullWithEveryFieldSetAndResetsTheVariables) {
    // The stale values and the unpublished door.open show that construction replaces the whole
    // table, not just the published entries.
    Movra::GlobalVariables::Instance().variables = {
        {"rifle.status", 2}, {"riding.lift", true}, {"door.open", std::string("east")}};

    const GameStatus status = Make();

    EXPECT_EQ(status.foodWarningLevel, 20);
    EXPECT_EQ(status.drinkWarningLevel, 20);
    EXPECT_EQ(status.rifleOffDuration, 20000u);
    EXPECT_EQ(status.food, 99);
    EXPECT_EQ(status.drink, 99);
    EXPECT_EQ(status.keys, 0);
    EXPECT_EQ(status.planPartsCount, 0);
    EXPECT_EQ(status.textPartsCount, 0);
    EXPECT_EQ(status.dyingCountdown, 100);
    EXPECT_EQ(status.foodTimestamp, t);
    EXPECT_EQ(status.drinkTimestamp, t);
    EXPECT_EQ(status.dyingTimestamp, 0u);
    EXPECT_EQ(status.foodPeriod, 2000u);
    EXPECT_EQ(status.drinkPeriod, 3000u);
    EXPECT_EQ(status.planParts, std::vector<bool>(9, false));
    EXPECT_EQ(status.textParts, std::vector<bool>(12, false));
    EXPECT_EQ(status.rifleStatus, RifleStatus::Armed);
    EXPECT_EQ(status.rifleOnAgainAt, 0u);
    EXPECT_FALSE(status.finished);

    // Armed is published as 1, and door.open is gone.
    const Movra::GlobalVariablesCore::Table expected = {{"rifle.status", 1},
                                                        {"riding.lift", false}};
    EXPECT_EQ(Variables(), expected);
}

TEST_F(GameStatusTest, PeriodsBelowTwentyMillisecondsAreRejected) {
    Movra::GlobalVariables::Instance().variables = {{"rifle.status", 2}};
    const std::string signature = "GameStatus::GameStatus(Uint64, Uint64)";
    // Each period is checked against 20, food first, and the message names the field and its
    // value.
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([&] { GameStatus(19, 3000); }),
              signature + " invalid foodPeriod (19), required >= 20");
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([&] { GameStatus(2000, 0); }),
              signature + " invalid drinkPeriod (0), required >= 20");
    // A rejected record leaves the store as it was.
    EXPECT_EQ(Variables().size(), 1u);

    // The shortest period drains a robot's victim by a unit every millisecond.
    GameStatus fastest(20, 20, clock);
    // Robot contact drains at a twentieth of the period, here 1 ms, so 5 ms cost five units of
    // each.
    AdvanceTo(t + 5);
    fastest.DrainOnRobotContact();
    EXPECT_EQ(fastest.food, 94);
    EXPECT_EQ(fastest.drink, 94);
}

TEST_F(GameStatusTest, FoodAndDrinkDrainOneUnitPerWholePeriod) {
    // Building at t + 123 and resetting at t + 1000 shows that ResetTimers moves both timestamps
    // to the current time, from which the checks count.
    AdvanceTo(t + 123);
    GameStatus status = Make();
    AdvanceTo(t + 1000);
    status.ResetTimers();
    const std::uint64_t start = t + 1000;
    struct Check {
        std::uint64_t at;
        int food;
        int drink;
    };
    const std::vector<Check> checks = {{2000, 99, 99}, {2016, 98, 99},  {3000, 98, 99},
                                       {3008, 98, 98}, {10000, 95, 96}, {10016, 94, 96}};
    std::size_t next = 0;
    // Updates run every 16 ms and at each check time. At exactly 2000 ms food still holds 99 and
    // only loses its unit on the next update, so a unit goes once more than a whole period has
    // passed. By 10000 ms food has lost four units and drink three.
    for (std::uint64_t elapsed = 16; next < checks.size(); ++elapsed) {
        if (elapsed % 16 != 0 && elapsed != checks[next].at) {
            continue;
        }
        AdvanceTo(start + elapsed);
        status.Update();
        if (elapsed == checks[next].at) {
            SCOPED_TRACE(elapsed);
            EXPECT_EQ(status.food, checks[next].food);
            EXPECT_EQ(status.drink, checks[next].drink);
            ++next;
        }
    }
}

TEST_F(GameStatusTest, RobotContactDrainsTwentyTimesFasterFromTheSameTimestamps) {
    GameStatus status = Make();
    status.ResetTimers();
    AdvanceTo(t + 1950);
    // Food's step is 2000 / 20 = 100 ms and drink's is 3000 / 20 = 150 ms, so 1950 ms cost 19 and
    // 13 units.
    status.DrainOnRobotContact();
    EXPECT_EQ(status.food, 99 - 19);
    EXPECT_EQ(status.drink, 99 - 13);
    // The part of a step already run is kept.
    EXPECT_EQ(status.foodTimestamp, t + 1900);
    EXPECT_EQ(status.drinkTimestamp, t + 1950);

    // A long contact empties the levels but never takes them below 0.
    AdvanceTo(t + 60000);
    status.DrainOnRobotContact();
    EXPECT_EQ(status.food, 0);
    EXPECT_EQ(status.drink, 0);
}

TEST_F(GameStatusTest, DyingEmptiesFoodAndDrinkOneSecondAfterTheFirstCall) {
    GameStatus status = Make();
    for (std::uint64_t elapsed = 0; elapsed <= 1024; elapsed += 16) {
        SCOPED_TRACE(elapsed);
        AdvanceTo(t + elapsed);
        status.UpdateDying();
        // The countdown runs from the first call. The timestamp moves in 10 ms steps and each step
        // takes one off, so at 992 ms the countdown is 1. At 1008 ms it reaches 0, and food and
        // drink empty.
        EXPECT_EQ(status.dyingTimestamp, t + elapsed - elapsed % 10);
        const bool dead = elapsed >= 1008;
        EXPECT_EQ(status.dyingCountdown, dead ? 0 : 100 - static_cast<int>(elapsed / 10));
        EXPECT_EQ(status.food, dead ? 0 : 99);
        EXPECT_EQ(status.drink, dead ? 0 : 99);
    }
}

TEST_F(GameStatusTest, ASwitchedOffRifleIsArmedAgainAfterTwentySeconds) {
    GameStatus status = Make();
    AdvanceTo(t + 700);
    status.SwitchRifleOff();
    EXPECT_EQ(status.rifleStatus, RifleStatus::Off);
    EXPECT_EQ(status.rifleOnAgainAt, t + 700 + 20000);
    EXPECT_EQ(Variables().at("rifle.status"), GlobalVariableValue(0));

    AdvanceTo(t + 700 + 20000);
    status.Update();
    // At exactly rifleOnAgainAt the rifle is still off; only a later update arms it again.
    EXPECT_EQ(status.rifleStatus, RifleStatus::Off);
    EXPECT_EQ(Variables().at("rifle.status"), GlobalVariableValue(0));

    AdvanceTo(t + 700 + 20001);
    status.Update();
    EXPECT_EQ(status.rifleStatus, RifleStatus::Armed);
    EXPECT_EQ(Variables().at("rifle.status"), GlobalVariableValue(1));

    status.FireRifle();
    EXPECT_EQ(status.rifleStatus, RifleStatus::Fired);
    EXPECT_EQ(Variables().at("rifle.status"), GlobalVariableValue(2));
    AdvanceTo(t + 100000);
    // Update does not re-arm a fired rifle, even about 95 s after it fired.
    status.Update();
    EXPECT_EQ(status.rifleStatus, RifleStatus::Fired);
}

TEST_F(GameStatusTest, EatingAndDrinkingRefillAndRestartTheirDrain) {
    struct Meal {
        int before;
        bool overeaten;
    };
    // Eat always refills to 99 and restarts the food drain. It reports overeating when food was
    // above 50 before, as with 51 and 99.
    for (const Meal& meal : {Meal{50, false}, Meal{51, true}, Meal{0, false}, Meal{99, true}}) {
        SCOPED_TRACE(meal.before);
        GameStatus status = Make();
        status.food = meal.before;
        // Moving time on by 250 ms before the refill makes the restarted timestamp differ from the
        // one set at construction.
        AdvanceTo(clock.GetTicks() + 250);
        EXPECT_EQ(status.Eat(), meal.overeaten);
        EXPECT_EQ(status.food, 99);
        EXPECT_EQ(status.foodTimestamp, clock.GetTicks());
    }
    struct Cup {
        int before;
        int after;
    };
    // A drink adds 50 and caps at 99: 40 becomes 90, 0 becomes 50, and 49 or 60 reach 99.
    for (const Cup& cup : {Cup{60, 99}, Cup{40, 90}, Cup{0, 50}, Cup{49, 99}}) {
        SCOPED_TRACE(cup.before);
        GameStatus status = Make();
        status.drink = cup.before;
        AdvanceTo(clock.GetTicks() + 250);
        status.Drink();
        EXPECT_EQ(status.drink, cup.after);
        EXPECT_EQ(status.drinkTimestamp, clock.GetTicks());
    }
}

TEST_F(GameStatusTest, CollectingMarksEveryPartOnceAndThenNothing) {
    struct Kind {
        const char* name;
        void (GameStatus::*collect)();
        std::vector<bool> GameStatus::*flags;
        int GameStatus::*count;
    };
    // Member pointers let the same checks run for the 9 plan parts and the 12 text parts.
    const Kind kinds[] = {
        {"plan", &GameStatus::CollectPlanPart, &GameStatus::planParts, &GameStatus::planPartsCount},
        {"text", &GameStatus::CollectTextPart, &GameStatus::textParts, &GameStatus::textPartsCount},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        GameStatus status = Make();
        const int parts = static_cast<int>((status.*kind.flags).size());
        for (int collected = 1; collected <= parts; ++collected) {
            (status.*kind.collect)();
            EXPECT_EQ(status.*kind.count, collected);
        }
        EXPECT_EQ(status.*kind.flags, std::vector<bool>(parts, true));

        // With every part marked, a further pick-up returns at once and draws no number.
        std::srand(11);
        // After this one draw, the seed is set to 11 again, so the final rand() returns nextDraw
        // only if collecting drew no number.
        const int nextDraw = std::rand();
        std::srand(11);
        (status.*kind.collect)();
        EXPECT_EQ(status.*kind.count, parts);
        EXPECT_EQ(status.*kind.flags, std::vector<bool>(parts, true));
        EXPECT_EQ(std::rand(), nextDraw);
    }
}

}  // namespace
