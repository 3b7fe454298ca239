#pragma once

#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

/// The hero's states.
enum class PlayerState : int {
    Idle = 0,
    GoLeft = 1,
    GoRight = 2,
    Jump = 3,
    JumpLeft = 4,
    JumpRight = 5,
    Fall = 6,
    FallLeft = 7,
    FallRight = 8,
    Smoke = 9,
    HitLeft = 10,
    HitRight = 11,
    OnLift = 12,
    Vomit = 13,
};

/// What happened to the hero, as the frame loop, the collision step and the interactions see it.
enum class PlayerTrigger : int {
    JumpStarted = 0,
    NoJumpArc = 1,
    MoveLeft = 2,
    MoveRight = 3,
    MoveDown = 4,
    IdleTimeout = 5,
    NoMovement = 6,
    SensorLeft = 7,
    SensorRight = 8,
    BoardLift = 9,
    NoLiftRide = 10,
    Overeaten = 11,
    CountdownOver = 12,
    IdleTimerRunning = 13,
};

/// The machine's variables.
enum class VariableName : int {
    OnLiftPlatform = 0,
};

using VariableType = std::variant<int, bool>;

/// How a condition compares its variable; any other code is refused when evaluated.
enum class ConditionOperator : int {
    Equal = 2,
    NotEqual = 3,
};

/// A test on one of the machine's variables that a transition needs to pass.
struct PlayerStateCondition {
    VariableName name;
    ConditionOperator comparison;
    VariableType value;
};

/// Where a trigger leads, when all its conditions hold.
struct PlayerStateTransition {
    std::vector<PlayerStateCondition> conditions;
    PlayerState target;
};

/// The hero's state, changed only by triggers through one fixed table shared by every machine.
class PlayerStateMachine {
  public:
    using TransitionTable = std::map<PlayerState, std::map<PlayerTrigger, PlayerStateTransition>>;

    /// Starts in state with OnLiftPlatform false.
    explicit PlayerStateMachine(PlayerState initial);

    /// The table, built on first use so that no other static object can see it unbuilt.
    static const TransitionTable& transitionTable();

    /// Moves to the trigger's target when the state has a row for it and its conditions hold.
    void Fire(PlayerTrigger trigger);
    /// Whether Fire would change to the trigger's target now.
    bool CanFire(PlayerTrigger trigger) const;
    /// Whether the state is one of states; false for an empty list.
    bool IsStateIn(std::initializer_list<PlayerState> states) const;

    /// Replaces a variable's value; an unknown name throws std::out_of_range, another
    /// alternative than the stored one std::invalid_argument.
    void setVariable(VariableName name, const VariableType& value);
    /// Evaluates one condition against the variables.
    bool CheckCondition(const PlayerStateCondition& condition) const;

    PlayerState state;
    std::map<VariableName, VariableType> variables;

  private:
    /// The transition Fire would take now, or nullptr.
    const PlayerStateTransition* AllowedTransition(PlayerTrigger trigger) const;
};
