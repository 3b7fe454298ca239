/*
 * Checks PlayerStateMachine against the hero's rules, written out in the test as a table. Every
 * pairing of the 14 states, 14 triggers and both lift-platform flags must give the same CanFire
 * answer and Fire result as those rows. Further tests check that the shared transition table is
 * one object usable during static initialisation, and that a machine starts with only
 * OnLiftPlatform set to false. They also check how setVariable and CheckCondition treat mismatched
 * types, unknown names and unsupported operators.
 */
#include "game/play/rules/player_state_machine.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/thrown.hpp"

namespace {

using S = PlayerState;
using T = PlayerTrigger;

// The loops cast every value below these counts into the enums, so the counts must match the
// numbers of states and triggers.
constexpr int kStates = 14;
constexpr int kTriggers = 14;

/// Fires a trigger while static objects are still being built, as any other translation unit's
/// static could; the table must already be usable then.
const PlayerState kStateAfterStaticFire = [] {
    // From Idle, MoveLeft leads to GoLeft; a later test expects that result, which needs the table
    // ready during static initialisation.
    PlayerStateMachine machine(S::Idle);
    machine.Fire(T::MoveLeft);
    return machine.state;
}();

struct Row {
    S from;
    T trigger;
    S to;
    // When true, the row applies only while OnLiftPlatform is true; with the flag off, the trigger
    // is ignored from that state.
    bool needsLiftPlatform;
};

/// The hero's rules, written out once more as the oracle of the machine's table.
const std::vector<Row> kRows = {
    {S::Idle, T::JumpStarted, S::Jump, false},
    {S::Idle, T::MoveLeft, S::GoLeft, false},
    {S::Idle, T::MoveRight, S::GoRight, false},
    {S::Idle, T::MoveDown, S::Fall, false},
    {S::Idle, T::IdleTimeout, S::Smoke, false},
    {S::Idle, T::SensorLeft, S::HitLeft, false},
    {S::Idle, T::SensorRight, S::HitRight, false},
    {S::Idle, T::BoardLift, S::OnLift, true},
    {S::Idle, T::Overeaten, S::Vomit, false},
    {S::GoLeft, T::JumpStarted, S::JumpLeft, false},
    {S::GoLeft, T::MoveRight, S::GoRight, false},
    {S::GoLeft, T::MoveDown, S::FallLeft, false},
    {S::GoLeft, T::NoMovement, S::Idle, false},
    {S::GoLeft, T::SensorLeft, S::HitLeft, false},
    {S::GoLeft, T::SensorRight, S::HitRight, false},
    {S::GoLeft, T::Overeaten, S::Vomit, false},
    {S::GoRight, T::JumpStarted, S::JumpRight, false},
    {S::GoRight, T::MoveLeft, S::GoLeft, false},
    {S::GoRight, T::MoveDown, S::FallRight, false},
    {S::GoRight, T::NoMovement, S::Idle, false},
    {S::GoRight, T::SensorLeft, S::HitLeft, false},
    {S::GoRight, T::SensorRight, S::HitRight, false},
    {S::GoRight, T::Overeaten, S::Vomit, false},
    {S::Jump, T::NoJumpArc, S::Fall, false},
    {S::Jump, T::SensorLeft, S::HitLeft, false},
    {S::Jump, T::SensorRight, S::HitRight, false},
    {S::JumpLeft, T::NoJumpArc, S::FallLeft, false},
    {S::JumpLeft, T::SensorLeft, S::HitLeft, false},
    {S::JumpLeft, T::SensorRight, S::HitRight, false},
    {S::JumpRight, T::NoJumpArc, S::FallRight, false},
    {S::JumpRight, T::SensorLeft, S::HitLeft, false},
    {S::JumpRight, T::SensorRight, S::HitRight, false},
    {S::Fall, T::NoMovement, S::Idle, false},
    {S::Fall, T::SensorLeft, S::HitLeft, false},
    {S::Fall, T::SensorRight, S::HitRight, false},
    {S::FallLeft, T::NoMovement, S::Idle, false},
    {S::FallLeft, T::SensorLeft, S::HitLeft, false},
    {S::FallLeft, T::SensorRight, S::HitRight, false},
    {S::FallRight, T::NoMovement, S::Idle, false},
    {S::FallRight, T::SensorLeft, S::HitLeft, false},
    {S::FallRight, T::SensorRight, S::HitRight, false},
    {S::Smoke, T::MoveLeft, S::GoLeft, false},
    {S::Smoke, T::MoveRight, S::GoRight, false},
    {S::Smoke, T::SensorLeft, S::HitLeft, false},
    {S::Smoke, T::SensorRight, S::HitRight, false},
    {S::Smoke, T::BoardLift, S::OnLift, true},
    {S::Smoke, T::Overeaten, S::Vomit, false},
    {S::Smoke, T::IdleTimerRunning, S::Idle, false},
    {S::OnLift, T::SensorLeft, S::HitLeft, false},
    {S::OnLift, T::SensorRight, S::HitRight, false},
    {S::OnLift, T::NoLiftRide, S::Idle, false},
    {S::Vomit, T::CountdownOver, S::Idle, false},
};

/// Where the oracle says trigger leads from state, or nothing when it is ignored.
std::optional<S> ExpectedTarget(S state, T trigger, bool onLiftPlatform) {
    // The first matching row decides. A guarded row with the flag off means the trigger is
    // ignored, and the search does not go on to later rows.
    for (const Row& row : kRows) {
        if (row.from == state && row.trigger == trigger) {
            if (row.needsLiftPlatform && !onLiftPlatform) {
                return std::nullopt;
            }
            return row.to;
        }
    }
    return std::nullopt;
}

TEST(PlayerStateMachineTest, EveryStateTriggerAndLiftFlagFollowsTheTable) {
    // ASSERT stops the test if the table no longer has its 52 rows, before any comparison runs.
    ASSERT_EQ(kRows.size(), 52u);
    for (int s = 0; s < kStates; ++s) {
        // 14 x 14 x 2 = 392 cases, each on a new machine, so no earlier Fire can affect the next
        // case.
        for (int t = 0; t < kTriggers; ++t) {
            for (const bool onLiftPlatform : {false, true}) {
                const S state = static_cast<S>(s);
                const T trigger = static_cast<T>(t);
                SCOPED_TRACE("state " + std::to_string(s) + ", trigger " + std::to_string(t) +
                             ", on lift platform " + std::to_string(onLiftPlatform));
                PlayerStateMachine machine(state);
                // The flag is set before asking, so guarded rows such as Idle with BoardLift are
                // tested both refused and taken.
                machine.setVariable(VariableName::OnLiftPlatform, onLiftPlatform);
                const std::optional<S> target = ExpectedTarget(state, trigger, onLiftPlatform);

                EXPECT_EQ(machine.CanFire(trigger), target.has_value());
                EXPECT_EQ(machine.state, state) << "CanFire must change nothing";
                machine.Fire(trigger);
                // An ignored trigger leaves the state as it was, so value_or(state) gives the
                // expected result.
                EXPECT_EQ(machine.state, target.value_or(state));

                // HitLeft and HitRight have no rows, so no trigger leaves them; Vomit leaves only
                // on CountdownOver.
                if (state == S::HitLeft || state == S::HitRight) {
                    EXPECT_EQ(machine.state, state);
                }
                if (state == S::Vomit && trigger != T::CountdownOver) {
                    EXPECT_EQ(machine.state, S::Vomit);
                }
            }
        }
    }
}

TEST(PlayerStateMachineTest, TheTableIsOneObjectReadyBeforeMain) {
    EXPECT_EQ(kStateAfterStaticFire, S::GoLeft);
    const PlayerStateMachine::TransitionTable& table = PlayerStateMachine::transitionTable();
    // Two calls return the same address, so the table is one shared object.
    EXPECT_EQ(&table, &PlayerStateMachine::transitionTable());
    // The rows use 12 of the 14 states as keys, with the two hit states absent, and hold 52
    // transitions in all, matching the table written above.
    EXPECT_EQ(table.size(), 12u);
    EXPECT_EQ(table.count(S::HitLeft), 0u);
    EXPECT_EQ(table.count(S::HitRight), 0u);
    std::size_t rows = 0;
    for (const auto& entry : table) {
        rows += entry.second.size();
    }
    EXPECT_EQ(rows, 52u);
}

TEST(PlayerStateMachineTest, StartsInTheGivenStateOffTheLiftPlatform) {
    const PlayerStateMachine machine(S::Smoke);
    EXPECT_EQ(machine.state, S::Smoke);
    // The map holds OnLiftPlatform alone, which is why other names reach map::at and throw
    // out_of_range in the tests below.
    const std::map<VariableName, VariableType> expected = {{VariableName::OnLiftPlatform, false}};
    EXPECT_EQ(machine.variables, expected);
}

TEST(PlayerStateMachineTest, IsStateInLooksOnlyAtTheList) {
    const PlayerStateMachine machine(S::GoRight);
    // An empty list holds no state, so the answer is false.
    EXPECT_FALSE(machine.IsStateIn({}));
    EXPECT_FALSE(machine.IsStateIn({S::OnLift, S::Vomit}));
    EXPECT_TRUE(machine.IsStateIn({S::GoLeft, S::GoRight}));
    EXPECT_TRUE(machine.IsStateIn({S::Idle, S::GoLeft, S::GoRight, S::Smoke}));
}

TEST(PlayerStateMachineTest, SetVariableKeepsTheVariablesType) {
    PlayerStateMachine machine(S::Idle);
    // An int passed where the stored value is a bool is refused, and the stored false stays.
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { machine.setVariable(VariableName::OnLiftPlatform, 1); }),
              "void PlayerStateMachine::setVariable(VariableName, const VariableType&) "
              "different/invalid types of new value and current variable value");
    EXPECT_EQ(machine.variables.at(VariableName::OnLiftPlatform), VariableType(false));

    // Name 1 is not in the map, so the lookup throws the standard library's out_of_range with its
    // map::at message.
    EXPECT_EQ(TestSupport::ThrownMessage<std::out_of_range>(
                  [&] { machine.setVariable(static_cast<VariableName>(1), true); }),
              "map::at");

    machine.setVariable(VariableName::OnLiftPlatform, true);
    EXPECT_EQ(machine.variables.at(VariableName::OnLiftPlatform), VariableType(true));
}

TEST(PlayerStateMachineTest, CheckConditionComparesBoolsAndIntsAndRefusesTheRest) {
    const std::string signature =
        "bool PlayerStateMachine::CheckCondition(const PlayerStateCondition&) const";
    // code builds operators from raw values; the values 5 and 0 used below are refused as
    // unsupported.
    const auto code = [](int value) { return static_cast<ConditionOperator>(value); };
    const ConditionOperator equal = ConditionOperator::Equal;
    const ConditionOperator notEqual = ConditionOperator::NotEqual;
    struct Case {
        VariableType stored;
        PlayerStateCondition condition;
        std::string outcome;
    };
    const VariableName lift = VariableName::OnLiftPlatform;
    // A bool compared against an int, either way round, throws invalid_argument with setVariable's
    // wording. An unknown name such as 7 fails the lookup with out_of_range.
    const Case cases[] = {
        {false, {lift, equal, true}, "false"},
        {true, {lift, equal, true}, "true"},
        {true, {lift, notEqual, true}, "false"},
        {false, {lift, notEqual, true}, "true"},
        {true, {lift, code(5), true}, "runtime_error: unsupported comparison for bool type"},
        {true, {lift, equal, 1}, "invalid_argument: different/invalid types"},
        {3, {lift, equal, true}, "invalid_argument: different/invalid types"},
        {3, {lift, equal, 3}, "true"},
        {3, {lift, equal, 4}, "false"},
        {3, {lift, notEqual, 4}, "true"},
        {3, {lift, notEqual, 3}, "false"},
        {3, {lift, code(0), 3}, "runtime_error: unsupported comparison for int type"},
        {3, {static_cast<VariableName>(7), equal, 3}, "out_of_range: map::at"},
    };
    for (const Case& test : cases) {
        PlayerStateMachine machine(S::Idle);
        // Writing the map directly puts an int into the OnLiftPlatform slot, which setVariable
        // would refuse; this is how int comparisons get tested.
        machine.variables[lift] = test.stored;
        SCOPED_TRACE(test.outcome);
        std::string outcome;
        try {
            outcome = machine.CheckCondition(test.condition) ? "true" : "false";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(
                std::string(e.what()),
                signature + " different/invalid types of new value and current variable value");
            outcome = "invalid_argument: different/invalid types";
        } catch (const std::out_of_range& e) {
            outcome = std::string("out_of_range: ") + e.what();
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // A runtime_error message must begin with the signature and a space, and only the rest
            // is compared as the outcome.
            ASSERT_EQ(message.rfind(signature + " ", 0), 0u) << message;
            outcome = "runtime_error: " + message.substr(signature.size() + 1);
        }
        EXPECT_EQ(outcome, test.outcome);
    }
}

}  // namespace
