/*
 * Decides the hero's next state from a static table that maps each state to the triggers it reacts
 * to, each with optional conditions on the machine's own variables. Fire and CanFire share one
 * lookup, AllowedTransition, so CanFire answers exactly what Fire would do. A trigger without a
 * row, or with a failing condition, leaves the state unchanged. Each variable keeps the
 * alternative it was created with: setVariable and CheckCondition both throw on a mismatch instead
 * of converting.
 */
#include "game/play/rules/player_state_machine.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kSetVariable =
    "void PlayerStateMachine::setVariable(VariableName, const VariableType&)";
constexpr const char* kCheckCondition =
    "bool PlayerStateMachine::CheckCondition(const PlayerStateCondition&) const";
constexpr const char* kDifferentTypes =
    " different/invalid types of new value and current variable value";

/// Equal and NotEqual on two values of one alternative; typeName names it in the error.
template <class T>
bool Compare(ConditionOperator comparison, const T& current, const T& expected,
             const char* typeName) {
    // Only the two named operators return; any other value cast into ConditionOperator falls out
    // of the switch to the throw.
    switch (comparison) {
        case ConditionOperator::Equal:
            return current == expected;
        case ConditionOperator::NotEqual:
            return current != expected;
    }
    throw std::runtime_error(std::string(kCheckCondition) + " unsupported comparison for " +
                             typeName + " type");
}

PlayerStateMachine::TransitionTable BuildTable() {
    using S = PlayerState;
    using T = PlayerTrigger;
    // Shared by both BoardLift rows: from Idle or Smoke the hero goes OnLift only while
    // OnLiftPlatform is true.
    const std::vector<PlayerStateCondition> onLiftPlatform = {
        {VariableName::OnLiftPlatform, ConditionOperator::Equal, true}};

    PlayerStateMachine::TransitionTable table = {
        {S::Idle,
         {{T::JumpStarted, {{}, S::Jump}},
          {T::MoveLeft, {{}, S::GoLeft}},
          {T::MoveRight, {{}, S::GoRight}},
          {T::MoveDown, {{}, S::Fall}},
          {T::IdleTimeout, {{}, S::Smoke}},
          {T::BoardLift, {onLiftPlatform, S::OnLift}},
          {T::Overeaten, {{}, S::Vomit}}}},
        {S::GoLeft,
         {{T::JumpStarted, {{}, S::JumpLeft}},
          {T::MoveRight, {{}, S::GoRight}},
          {T::MoveDown, {{}, S::FallLeft}},
          {T::NoMovement, {{}, S::Idle}},
          {T::Overeaten, {{}, S::Vomit}}}},
        {S::GoRight,
         {{T::JumpStarted, {{}, S::JumpRight}},
          {T::MoveLeft, {{}, S::GoLeft}},
          {T::MoveDown, {{}, S::FallRight}},
          {T::NoMovement, {{}, S::Idle}},
          {T::Overeaten, {{}, S::Vomit}}}},
        {S::Jump, {{T::NoJumpArc, {{}, S::Fall}}}},
        {S::JumpLeft, {{T::NoJumpArc, {{}, S::FallLeft}}}},
        {S::JumpRight, {{T::NoJumpArc, {{}, S::FallRight}}}},
        {S::Fall, {{T::NoMovement, {{}, S::Idle}}}},
        {S::FallLeft, {{T::NoMovement, {{}, S::Idle}}}},
        {S::FallRight, {{T::NoMovement, {{}, S::Idle}}}},
        {S::Smoke,
         {{T::MoveLeft, {{}, S::GoLeft}},
          {T::MoveRight, {{}, S::GoRight}},
          {T::BoardLift, {onLiftPlatform, S::OnLift}},
          {T::Overeaten, {{}, S::Vomit}},
          {T::IdleTimerRunning, {{}, S::Idle}}}},
        {S::OnLift, {{T::NoLiftRide, {{}, S::Idle}}}},
        {S::Vomit, {{T::CountdownOver, {{}, S::Idle}}}},
    };
    // A security sensor hits the hero in every state but vomiting and being hit already.
    for (auto& [state, rows] : table) {
        if (state != S::Vomit) {
            // These rows are added only to states that already have an entry; HitLeft and HitRight
            // have none in the literal above, so they get no rows.
            rows.emplace(T::SensorLeft, PlayerStateTransition{{}, S::HitLeft});
            rows.emplace(T::SensorRight, PlayerStateTransition{{}, S::HitRight});
        }
    }
    return table;
}

}  // namespace

// Only OnLiftPlatform exists, as a bool, so every other name is unknown and only bool values can
// be set.
PlayerStateMachine::PlayerStateMachine(PlayerState initial)
    : state(initial), variables{{VariableName::OnLiftPlatform, false}} {}

const PlayerStateMachine::TransitionTable& PlayerStateMachine::transitionTable() {
    // A function-local static, initialised once on the first call, thread-safely under C++11 and
    // later.
    static const TransitionTable table = BuildTable();
    return table;
}

const PlayerStateTransition* PlayerStateMachine::AllowedTransition(PlayerTrigger trigger) const {
    const TransitionTable& table = transitionTable();
    const auto rows = table.find(state);
    // A state without an entry, such as HitLeft or HitRight, has no transitions, so every trigger
    // is ignored there.
    if (rows == table.end()) {
        return nullptr;
    }
    const auto row = rows->second.find(trigger);
    if (row == rows->second.end()) {
        return nullptr;
    }
    // Every condition must hold; an empty list passes. An exception from CheckCondition propagates
    // out of Fire and CanFire.
    for (const PlayerStateCondition& condition : row->second.conditions) {
        if (!CheckCondition(condition)) {
            return nullptr;
        }
    }
    return &row->second;
}

void PlayerStateMachine::Fire(PlayerTrigger trigger) {
    if (const PlayerStateTransition* transition = AllowedTransition(trigger)) {
        state = transition->target;
    }
}

bool PlayerStateMachine::CanFire(PlayerTrigger trigger) const {
    return AllowedTransition(trigger) != nullptr;
}

bool PlayerStateMachine::IsStateIn(std::initializer_list<PlayerState> states) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void PlayerStateMachine::setVariable(VariableName name, const VariableType& value) {
    VariableType& current = variables.at(name);
    // The index of a valueless variant is variant_npos, so two valueless ones match too.
    if (current.index() != value.index()) {
        throw std::invalid_argument(std::string(kSetVariable) + kDifferentTypes);
    }
    current = value;
}

bool PlayerStateMachine::CheckCondition(const PlayerStateCondition& condition) const {
    const VariableType& current = variables.at(condition.name);
    // Example: a condition on OnLiftPlatform with int 1 has index 0 against the stored bool's
    // index 1, so it throws rather than comparing false.
    if (current.index() != condition.value.index()) {
        throw std::invalid_argument(std::string(kCheckCondition) + kDifferentTypes);
    }
    // Reached only with equal indices, so here both are valueless.
    if (current.valueless_by_exception()) {
        throw std::runtime_error(std::string(kCheckCondition) + " unsupported type");
    }
    if (const bool* flag = std::get_if<bool>(&current)) {
        return Compare(condition.comparison, *flag, std::get<bool>(condition.value), "bool");
    }
    // With bool ruled out and no valueless variant left, the only alternative is int, so std::get
    // cannot throw.
    return Compare(condition.comparison, std::get<int>(current), std::get<int>(condition.value),
                   "int");
}
