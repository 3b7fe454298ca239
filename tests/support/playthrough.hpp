#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/play/game/game.hpp"
#include "support/manual_time.hpp"
#include "support/robot_watch.hpp"

namespace TestSupport {

/// Plays a game headless from a route: a text of steps, one a line ('#' starts a comment).
///
/// Steps of the runner itself:
///   hold KEY...                 presses and keeps the keys down (left, right, up, down, action)
///   release KEY...              lets them go
///   frames N                    plays N frames
///   until CONDITION... within N plays frames until every condition holds, at most N
///   check CONDITION...          a checkpoint: every condition must hold now
/// Conditions: "standing" (idle or smoking, not moving), "won", "lost", "state=NAME" (the
/// state's name, e.g. GoRight), and NAME OP NUMBER with OP one of = >= <= and NAME one of x, y
/// (the hero's pixels), keys, plan, text, rifle, food, drink.
///
/// Steps in the form the level's route planner prints them, "SECONDS ROOM STEP...", each
/// ending in a checkpoint that he stands in the cell whose centre is X, Y:
///   start X Y                   waits until he stands after the first frames
///   walk X Y                    walks left or right until his x passes X, then waits until he
///                               stands (a walk off an edge drops him to Y)
///   jump left|right|up X Y      from the middle of his cell, jumps that way and waits until he
///                               stands, in that cell or the next to either side
///   ride up|down X Y            rides the lift he stands on
///   switch X Y                  the action button on a rifle switcher: the rifle goes off
///   take KIND X Y               the action button takes the item (key, meat, coffee, plan.part,
///                               text.part; joystick wins the game)
///
/// Steps as a player takes them, written as instructions to one: every key is held for a whole
/// number of 100-ms steps, and a key let go on something seen (the lift's arrow, a wall, a robot
/// near) is let go 150 to 250 ms after it shows; a key pressed on something seen is pressed 150 to
/// 250 ms after it:
///   walk left|right S s                        holds the key S seconds (a whole number of tenths)
///   walk left|right until stopped              until a wall or step stops him
///   walk left|right until the arrow shows      until the lift's arrow shows over him
///   walk left|right off the edge               until he falls, then waits until he stands
///   walk left|right after the robot until it turns back   three cells behind it, walking and
///                                              stopping, until it turns towards him
///   walk left|right to the KIND                until the item (or switch) is under him
///   jump left|right|up                         a tap of up (with the side), until he stands
///   jump left|right when the robot is N cells away   waits for the nearest robot on his floor
///                                              to come that near, then jumps
///   wait until the robot turns away|back       the nearest robot on his floor turns so
///   wait until the robot passes under him to the left|right   from a ledge over its path: the
///                                              nearest robot below him has walked under him
///                                              and on out that side, walking on away
///   wait S s                                   stands still, the clock running
///   ride up|down                               on the arrow, a tap of up or down; the ride
///   take KIND                                  a tap of the action button takes the item
///   switch                                     a tap of the action button turns the rifle off
///
/// Screens the game opens meanwhile are closed as a player would (the plan with Return, the
/// game-finished and game-over screens with Space). Every checkpoint is logged with the frame,
/// the game time, his position, food, drink, keys and parts.
class Playthrough {
  public:
    /// What the run saw.
    struct Summary {
        int frames = 0;
        /// Game time since the runner started, in ms.
        std::uint64_t gameTime = 0;
        int lowestFood = 99;
        int lowestDrink = 99;
        int ridesUp = 0;
        int ridesDown = 0;
        int switches = 0;
        int meals = 0;
        int drinks = 0;
        /// Frames in which a robot's collider met his.
        int robotTouches = 0;
        /// Game time spent in "wait S s" steps, in ms.
        std::uint64_t idleTime = 0;
        /// How the last frame ended.
        Game::FrameResult result = Game::FrameResult::Continue;
    };

    /// A run of game, whose first frame is next, on time, logging to log.
    Playthrough(Game& game, ManualTime& time, std::ostream& log);

    /// Runs every step of route; the first failure's text (naming the step, the frame, the
    /// hero's position and state), or empty when every step passed.
    std::string Run(std::istream& route);

    Summary summary;

  private:
    /// One step; its failure or empty.
    std::string Step(const std::string& line);
    std::string RouteStep(const std::vector<std::string>& words);
    /// One of the steps a player takes; empty words.front() is not one of them.
    std::string PlayerStep(const std::vector<std::string>& words);
    std::string PlayerWalk(const std::vector<std::string>& words);
    std::string PlayerJump(const std::vector<std::string>& words);
    std::string PlayerWait(const std::vector<std::string>& words);
    /// Walks after the nearest robot three cells behind it, stopping and going on, until it
    /// turns back towards him.
    std::string FollowRobot(SDL_Keycode side);
    /// Holds keys until cue holds (at most capMs), then on until the hold has lasted a whole
    /// number of 100-ms steps and at least 150 ms since the cue (none without reaction); lets go.
    std::string HoldUntil(const std::vector<SDL_Keycode>& keys, const std::function<bool()>& cue,
                          std::uint64_t capMs, const std::string& what, bool reaction = true);
    /// Plays frames without keys until cue holds (at most capMs), then a reaction time.
    std::string WaitUntil(const std::function<bool()>& cue, std::uint64_t capMs,
                          const std::string& what);
    /// Whether the item named kind was taken since before.
    bool Taken(const std::string& kind, const GameStatus& before) const;
    /// Whether an item of kind (as "take" names it, or "switch") lies under him.
    bool ItemUnder(const std::string& kind) const;
    /// Whether the lift's arrow shows over him.
    bool ArrowShows() const;
    /// A reaction time of this step, 150 to 250 ms.
    std::uint64_t Reaction() const;
    std::uint64_t Now() const;
    /// Walks until his x passes x, then until he stands.
    std::string WalkTo(int x);
    /// Plays frames until every condition holds; the failure after cap frames.
    std::string Until(const std::vector<std::string>& conditions, int cap);
    std::string Check(const std::vector<std::string>& conditions, const std::string& what);
    /// Whether a condition holds; an unknown one throws std::invalid_argument.
    bool Holds(const std::string& condition) const;
    /// One frame, unless the game has ended; false when it has.
    bool Frame();
    void Key(SDL_Keycode key, bool down);
    /// A tap of the action button, acted on in the frame it plays.
    bool Act();
    std::string Where() const;
    void Log(const std::string& what);

    Game& game_;
    ManualTime& time_;
    RobotWatch robots_;
    std::ostream& log_;
    std::uint64_t startTime_;
    int step_ = 0;
    /// The x of the cell the last route step ended in.
    std::optional<int> lastX_;
    std::string line_;
};

}  // namespace TestSupport
