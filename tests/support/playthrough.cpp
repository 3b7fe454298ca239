/*
 * Drives a Game without a window from a text route, one step per line, pressing and releasing keys
 * through pushed SDL events and playing frames until what each step waits for shows, then checking
 * the hero's cell, state or status and logging each checkpoint. Run strips '#' comments and hands
 * each line to Step, which handles the runner's own verbs, sends lines that begin with a number to
 * RouteStep and the rest to PlayerStep with its walk, jump and wait helpers. Those helpers are
 * built on Until (a cap in frames) and on HoldUntil and WaitUntil (caps in game time, plus a
 * player's reaction delay), and these three play the game only through Frame. Frame updates the
 * robot watch and the public summary; once a frame ends the game it plays no more, so the loops
 * that wait on it stop. The first failing step ends Run, which returns that step's text with the
 * frame, position and state.
 */
#include "support/playthrough.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "game/screens/game_finished.hpp"
#include "game/screens/game_over.hpp"
#include "game/screens/plan_preview.hpp"
#include "support/play_events.hpp"
#include "support/screen_start_hook.hpp"

namespace TestSupport {

namespace {

/// Frames that outlast the jump's 200 ms wait after a landing.
constexpr int kJumpCooldownFrames = 13;
/// Frames in which anything the runner waits for short of a walk must happen: a jump, a ride,
/// a fall down a shaft or the vomiting are over in far fewer.
constexpr int kSettleFrames = 600;
/// A tap of a key, as short as a player's.
constexpr std::uint64_t kTapMs = 100;
/// The shortest time from seeing something to acting on it.
constexpr std::uint64_t kReactionMs = 150;
/// How long a player keeps the jump keys down waiting for a jump to start: its pause after a
/// landing is 200 ms.
constexpr std::uint64_t kJumpPressMs = 300;
/// Game time within which what a player walks or waits for must show.
constexpr std::uint64_t kWalkCapMs = 20000;
// Game time within which what a player stands and waits for must show; it caps every WaitUntil
// here and the whole of FollowRobot.
constexpr std::uint64_t kWaitCapMs = 30000;

// Indexed by PlayerState's numeric value, so the order must match the enum's; "state=NAME"
// conditions and failure texts use these names.
const std::array<const char*, 14> kStateNames = {
    "Idle",     "GoLeft",    "GoRight", "Jump",    "JumpLeft", "JumpRight", "Fall",
    "FallLeft", "FallRight", "Smoke",   "HitLeft", "HitRight", "OnLift",    "Vomit"};

// std::array::at throws std::out_of_range for a state numbered 14 or more, and Run turns that into
// the step's failure.
const char* StateName(PlayerState state) {
    return kStateNames.at(static_cast<std::size_t>(state));
}

// Splits on any whitespace; a blank or all-space line gives an empty vector, which is how Run
// skips it.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Accepts digits, '.' and '-' in any order, so "12.5" and also "--" pass; it only tells
// route-planner lines, which begin with their SECONDS, from lines that begin with a verb.
bool IsNumber(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789.-") == std::string::npos;
}

// std::stoi throws on no digits or on overflow, and the length check rejects a trailing part:
// "3.5" reads 3 using one of three characters and throws.
int Number(const std::string& word) {
    std::size_t used = 0;
    const int value = std::stoi(word, &used);
    if (used != word.size()) {
        throw std::invalid_argument("not a whole number: " + word);
    }
    return value;
}

// "action" is left Ctrl, the same key Act and the take and switch steps press.
SDL_Keycode KeyNamed(const std::string& name) {
    static const std::map<std::string, SDL_Keycode> keys = {{"left", SDLK_LEFT},
                                                            {"right", SDLK_RIGHT},
                                                            {"up", SDLK_UP},
                                                            {"down", SDLK_DOWN},
                                                            {"action", SDLK_LCTRL}};
    const auto it = keys.find(name);
    if (it == keys.end()) {
        throw std::invalid_argument("unknown key: " + name);
    }
    return it->second;
}

/// The conditions that he stands in the cell whose centre is x, y, or up to spare cells to
/// either side of it (his anchor's y is exact).
std::vector<std::string> InCell(int x, int y, int spare) {
    // A cell is 20 px wide: x=50 with spare 0 gives half 10, so 40..59; with spare 1 half is 30,
    // so 20..79, three cells.
    const int half = 10 + 20 * spare;
    return {"standing", "x>=" + std::to_string(x - half), "x<=" + std::to_string(x + half - 1),
            "y=" + std::to_string(y)};
}

}  // namespace

// startTime_ is read from the game clock here, so summary.gameTime counts from the runner's start,
// not the game's.
Playthrough::Playthrough(Game& game, ManualTime& time, std::ostream& log)
    : game_(game),
      time_(time),
      robots_(game),
      log_(log),
      startTime_(SDL2::GameClockCore::Instance().GetTicks()) {
    // The watch is brought up to date once before any frame, as Frame does after each one.
    robots_.Update();
}

std::string Playthrough::Run(std::istream& route) {
    // Screens that start during the run are closed by feeding a key batch to the manual time
    // source: Return for the plan preview, Space for game-finished or game-over; the hook is held
    // by closer for the length of Run.
    const ScreenStartHookScope closer([this](const Movra::Screens::ScreenBase& screen) {
        if (dynamic_cast<const PlanPreview*>(&screen) != nullptr) {
            FeedBatches(time_, Taps({SDLK_RETURN}));
        } else if (dynamic_cast<const Screens::GameFinished*>(&screen) != nullptr ||
                   dynamic_cast<const Screens::GameOver*>(&screen) != nullptr) {
            FeedBatches(time_, Taps({SDLK_SPACE}));
        }
    });
    for (std::string line; std::getline(route, line);) {
        // With no '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        // Blank and comment-only lines are skipped before step_ counts, so step numbers count real
        // steps only.
        if (Words(line).empty()) {
            continue;
        }
        // step_ also seeds Reaction, so each step gets its own reaction time.
        ++step_;
        // Words found a non-blank word, so a non-space character exists and find_first_not_of
        // cannot return npos here.
        line_ = line.substr(line.find_first_not_of(' '));
        std::string failure;
        // Parse errors (unknown verb, bad number, .at past the end) throw and become the step's
        // failure text instead of ending the test.
        try {
            failure = Step(line_);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // The first failure ends the run; the rest of route is left unread.
        if (!failure.empty()) {
            std::ostringstream text;
            text << "step " << step_ << " (\"" << line_ << "\"): " << failure << "; " << Where();
            return text.str();
        }
    }
    // Empty means every step passed.
    return {};
}

std::string Playthrough::Step(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    // Run never passes a blank line, so front() exists.
    if (IsNumber(words.front())) {
        return RouteStep(words);
    }
    const std::string& verb = words.front();
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (verb == "hold" || verb == "release") {
        for (const std::string& key : rest) {
            // Each key event is pushed and processed at once; no frame is played, so "hold" only
            // takes effect from the next step that plays frames.
            Key(KeyNamed(key), verb == "hold");
        }
        return {};
    }
    if (verb == "frames") {
        // Stops early with a failure if the game ends; N of zero or less plays nothing.
        for (int i = Number(rest.at(0)); i > 0; --i) {
            if (!Frame()) {
                return "the game ended";
            }
        }
        return {};
    }
    // The last two words are "within N" and the conditions are all words between: "until standing
    // x>=40 within 600" waits for both, at most 600 frames.
    if (verb == "until" && rest.size() >= 2 && rest[rest.size() - 2] == "within") {
        return Until({rest.begin(), rest.end() - 2}, Number(rest.back()));
    }
    if (verb == "check") {
        return Check(rest, line);
    }
    // PlayerStep throws on an unknown verb; the line is logged only when the step passed.
    std::string failure = PlayerStep(words);
    if (failure.empty()) {
        Log(line);
    }
    return failure;
}

std::string Playthrough::RouteStep(const std::vector<std::string>& words) {
    // Words are SECONDS ROOM STEP ... X Y: in "12.4 3 jump left 50 140" the verb is jump, the way
    // is left, x 50 and y 140.
    const std::string& verb = words.at(2);
    const int x = Number(words.at(words.size() - 2));
    const int y = Number(words.back());
    // Positions are kept in thousandths of a pixel; dividing gives whole pixels, truncated toward
    // zero.
    const int at = game_.position.x / 1000;
    std::string failure;
    if (verb == "start") {
        failure = Until({"standing"}, kSettleFrames);
    } else if (verb == "walk") {
        failure = WalkTo(x);
    } else if (verb == "jump") {
        const std::string& way = words.at(3);
        // The model jumps from the middle of his cell, and a jump's reach is short enough
        // that a few pixels decide the cell he lands in.
        if (lastX_.has_value() && *lastX_ != at) {
            failure = WalkTo(*lastX_);
            if (!failure.empty()) {
                return failure;
            }
        }
        // The results are ignored: these frames only let the jump's pause after a landing run out.
        for (int i = 0; i < kJumpCooldownFrames; ++i) {
            Frame();
        }
        const SDL_Keycode side = way == "left" ? SDLK_LEFT : SDLK_RIGHT;
        // Keys go down for a single frame, so the jump has to begin in that frame or the step
        // fails below.
        Key(SDLK_UP, true);
        if (way != "up") {
            Key(side, true);
        }
        Frame();
        Key(SDLK_UP, false);
        if (way != "up") {
            Key(side, false);
        }
        if (!game_.jumpArc->active) {
            return "the jump did not start";
        }
        failure = Until({"standing"}, kSettleFrames);
    } else if (verb == "ride") {
        const bool up = words.at(3) == "up";
        // std::get throws if the variable holds no bool and at throws if it is missing; Run
        // reports either.
        if (!std::get<bool>(game_.stateMachine.variables.at(VariableName::OnLiftPlatform))) {
            return "he stands on no lift";
        }
        Key(up ? SDLK_UP : SDLK_DOWN, true);
        Frame();
        Key(up ? SDLK_UP : SDLK_DOWN, false);
        if (!game_.liftRide.riding) {
            return "the ride did not start";
        }
        // The conditional picks which counter to increment.
        ++(up ? summary.ridesUp : summary.ridesDown);
        failure = Until({"standing"}, kSettleFrames);
    } else if (verb == "switch") {
        Act();
        if (game_.status.rifleStatus != RifleStatus::Off) {
            return "the rifle is still armed";
        }
        ++summary.switches;
    } else if (verb == "take") {
        const std::string& kind = words.at(3);
        // A copy of the status, so Taken can compare counts from before the action frame.
        const GameStatus before = game_.status;
        Act();
        if (!Taken(kind, before)) {
            return "no " + kind + " taken";
        }
        summary.meals += kind == "meat" ? 1 : 0;
        summary.drinks += kind == "coffee" ? 1 : 0;
        // Taking the joystick wins, after which Frame plays nothing, so waiting for him to stand
        // could only fail.
        if (kind != "joystick") {
            failure = Until({"standing"}, kSettleFrames);
        }
    } else {
        throw std::invalid_argument("unknown route step");
    }
    if (!failure.empty()) {
        return failure;
    }
    // Recorded only after a step that passed, for the next jump's walk back to its cell centre.
    lastX_ = x;
    // After a win no more frames play, so the cell checkpoint is skipped and the step is logged as
    // passed.
    if (summary.result == Game::FrameResult::Won) {
        Log(line_);
        return {};
    }
    // The model lands a jump in whole cells; the real arc may carry him a cell further or
    // stop him a cell short on the same floor.
    return Check(InCell(x, y, verb == "jump" ? 1 : 0), line_);
}

// Keys and parts must rise by exactly one, coffee must raise drink at all, meat must leave food at
// 99, and the joystick counts as taken when the game is won; an unknown kind is never taken.
bool Playthrough::Taken(const std::string& kind, const GameStatus& before) const {
    const GameStatus& now = game_.status;
    return kind == "key"         ? now.keys == before.keys + 1
           : kind == "plan.part" ? now.planPartsCount == before.planPartsCount + 1
           : kind == "text.part" ? now.textPartsCount == before.textPartsCount + 1
           : kind == "meat"      ? now.food == 99
           : kind == "coffee"    ? now.drink > before.drink
           : kind == "joystick"  ? summary.result == Game::FrameResult::Won
                                 : false;
}

// x is a target in pixels; the key is held until his x passes it, with a cap of two frames per
// pixel plus kSettleFrames: from 40 to 100 that is 60*2+600 = 720 frames.
std::string Playthrough::WalkTo(int x) {
    const int at = game_.position.x / 1000;
    std::string failure;
    if (x != at) {
        const bool right = x > at;
        const SDL_Keycode key = right ? SDLK_RIGHT : SDLK_LEFT;
        Key(key, true);
        failure = Until({(right ? "x>=" : "x<=") + std::to_string(x)},
                        std::abs(x - at) * 2 + kSettleFrames);
        // The key is let go on failure too, so it never stays down into the next step.
        Key(key, false);
    }
    // He may slide past x after the key is let go; only standing is awaited afterwards.
    return failure.empty() ? Until({"standing"}, kSettleFrames) : failure;
}

std::string Playthrough::PlayerStep(const std::vector<std::string>& words) {
    const std::string& verb = words.front();
    if (verb == "walk") {
        return PlayerWalk(words);
    }
    if (verb == "jump") {
        return PlayerJump(words);
    }
    if (verb == "wait") {
        return PlayerWait(words);
    }
    if (verb == "ride") {
        // A ride is only tried while the arrow shows, as a player would see it.
        if (!ArrowShows()) {
            return "no lift arrow over him";
        }
        const bool up = words.at(1) == "up";
        // No reaction delay: the key is let go as soon as the ride starts, after at least a 100 ms
        // tap, and the ride must start within those 100 ms.
        const std::string failure = HoldUntil(
            {up ? SDLK_UP : SDLK_DOWN}, [&] { return game_.liftRide.riding; }, kTapMs,
            "the ride starting", false);
        if (!failure.empty()) {
            return failure;
        }
        ++(up ? summary.ridesUp : summary.ridesDown);
        return Until({"standing"}, kSettleFrames);
    }
    if (verb == "take" || verb == "switch") {
        const std::string kind = verb == "take" ? words.at(1) : "switch";
        // The status before the press, for Taken's comparison.
        const GameStatus before = game_.status;
        const std::string failure = HoldUntil(
            {SDLK_LCTRL},
            [&] {
                return kind == "switch" ? game_.status.rifleStatus == RifleStatus::Off
                                        : Taken(kind, before);
            },
            kTapMs, kind == "switch" ? "the rifle turned off" : kind + " taken", false);
        // A win from the joystick passes the step without counters or waiting to stand, as no
        // frames can play after it.
        if (!failure.empty() || summary.result == Game::FrameResult::Won) {
            return failure;
        }
        summary.switches += kind == "switch" ? 1 : 0;
        summary.meals += kind == "meat" ? 1 : 0;
        summary.drinks += kind == "coffee" ? 1 : 0;
        return Until({"standing"}, kSettleFrames);
    }
    throw std::invalid_argument("unknown step");
}

std::string Playthrough::PlayerWalk(const std::vector<std::string>& words) {
    const SDL_Keycode side = KeyNamed(words.at(1));
    // The third word, or empty for a two-word walk.
    const std::string how = words.size() > 2 ? words.at(2) : "";
    if (words.size() == 4 && words.at(3) == "s") {
        // Rounded to whole ms: "1.5" gives 1500 and passes, "1.25" gives 1250 and throws; a
        // non-number makes std::stod throw.
        const auto ms = static_cast<std::uint64_t>(std::stod(how) * 1000 + 0.5);
        if (ms % 100 != 0) {
            throw std::invalid_argument("not a whole number of tenths: " + how);
        }
        const std::uint64_t from = Now();
        // The cue is met once the hold reaches ms, the same value as the cap, so a plain walk of
        // that length never times out; without the reaction delay the key is let go then.
        return HoldUntil(
            {side}, [&] { return Now() - from >= ms; }, ms, "the time", false);
    }
    // The fourth word, except for "to" and "after" forms, whose fourth word is "the": "walk right
    // until stopped" gives "stopped", "walk left to the meat" gives "".
    const std::string rest = words.size() > 3 && how != "to" && how != "after" ? words.at(3) : "";
    if (how == "until" && rest == "stopped") {
        bool moved = false;
        return HoldUntil(
            {side},
            [&] {
                // moved latches the first frame with movement, so the frames before he starts
                // moving, whose move is also zero, do not count as a stop.
                const bool still = game_.resolvedMove == Movra::Position(0, 0);
                moved = moved || !still;
                return moved && still;
            },
            kWalkCapMs, "a stop");
    }
    // Matches "walk left until the arrow shows": six words with "arrow" fifth.
    if (how == "until" && rest == "the" && words.size() == 6 && words.at(4) == "arrow") {
        return HoldUntil(
            {side}, [&] { return ArrowShows(); }, kWalkCapMs, "the arrow");
    }
    if (how == "off" && rest == "the") {
        // The first frame whose resolved move has a positive y is taken as the fall starting; the
        // key stays down a reaction time past it.
        const std::string failure = HoldUntil(
            {side}, [&] { return game_.resolvedMove.y > 0; }, kWalkCapMs, "the edge");
        return failure.empty() ? Until({"standing"}, kSettleFrames) : failure;
    }
    // Matches "walk right after the robot until it turns back": nine words, "robot" fifth, "back"
    // last.
    if (how == "after" && words.size() == 9 && words.at(4) == "robot" && words.at(8) == "back") {
        return FollowRobot(side);
    }
    // Matches "walk left to the meat": five words, "the" fourth, the kind last.
    if (how == "to" && rest.empty() && words.size() == 5 && words.at(3) == "the") {
        const std::string& kind = words.at(4);
        return HoldUntil(
            {side}, [&] { return ItemUnder(kind); }, kWalkCapMs, "the " + kind);
    }
    throw std::invalid_argument("unknown walk");
}

std::string Playthrough::FollowRobot(SDL_Keycode side) {
    // Three cells behind it: near enough to jump it soon after it turns, far enough that a
    // player who sees it turn while he still walks stops before it is too near to jump.
    constexpr int kBehind = 60;
    auto coming = [&] {
        const auto robot = robots_.Nearest();
        return robot && robot->coming;
    };
    auto near = [&] {
        const auto robot = robots_.Nearest();
        return robot && robot->gap <= kBehind;
    };
    const std::uint64_t from = Now();
    // Each pass either stands still while the robot is within kBehind, until it turns or draws
    // off, or walks until it turns or comes within kBehind; both end with a reaction delay.
    while (!coming()) {
        std::string failure =
            near() ? WaitUntil([&] { return coming() || !near(); }, kWaitCapMs, "the robot")
                   : HoldUntil(
                         {side}, [&] { return coming() || near(); }, kWalkCapMs, "the robot");
        if (!failure.empty()) {
            return failure;
        }
        // The total is checked only after a pass, so the whole follow may run past kWaitCapMs by
        // up to one pass.
        if (Now() - from > kWaitCapMs) {
            return "the robot not turning back within " + std::to_string(kWaitCapMs) + " ms";
        }
    }
    return {};
}

std::string Playthrough::PlayerJump(const std::vector<std::string>& words) {
    const std::string& way = words.at(1);
    if (words.size() == 9 && words.at(2) == "when") {
        // Matches "jump left when the robot is 3 cells away": the seventh word counts 20-px cells,
        // so 3 gives 60 px.
        const int gap = Number(words.at(6)) * 20;
        const std::string failure = WaitUntil(
            [&] {
                const auto robot = robots_.Nearest();
                return robot && robot->coming && robot->gap <= gap;
            },
            kWaitCapMs, "the robot coming that near");
        if (!failure.empty()) {
            return failure;
        }
    } else if (words.size() == 2) {
        // He has just landed or stopped: a player sees it before he jumps again.
        const std::uint64_t seen = Now();
        // The reaction time varies with step_, so each step waits a different 150 to 250 ms.
        while (Now() - seen < Reaction()) {
            if (!Frame()) {
                return "the game ended";
            }
        }
    } else {
        throw std::invalid_argument("unknown jump");
    }
    // Up alone for an upward jump; up and the side key for a jump to either side.
    std::vector<SDL_Keycode> keys = {SDLK_UP};
    if (way != "up") {
        keys.push_back(KeyNamed(way));
    }
    const std::string failure = HoldUntil(
        keys, [&] { return game_.jumpArc->active; }, kJumpPressMs, "the jump starting", false);
    return failure.empty() ? Until({"standing"}, kSettleFrames) : failure;
}

std::string Playthrough::PlayerWait(const std::vector<std::string>& words) {
    if (words.size() == 3 && words.at(2) == "s") {
        // Rounded to whole ms as in walks, but with no check on tenths: "2.5" gives 2500.
        const auto ms = static_cast<std::uint64_t>(std::stod(words.at(1)) * 1000 + 0.5);
        const std::uint64_t from = Now();
        // The clock moves a frame at a time, so the wait may run a little past ms; idleTime adds
        // the time that passed.
        while (Now() - from < ms) {
            if (!Frame()) {
                return "the game ended";
            }
        }
        // A wait cut short by the game's end adds nothing.
        summary.idleTime += Now() - from;
        return {};
    }
    // Matches "wait until the robot turns away" or "... turns back": six words.
    if (words.size() == 6 && words.at(1) == "until" && words.at(3) == "robot" &&
        words.at(4) == "turns") {
        // The moment it turns: it has its whole way to walk before it turns again.
        const bool away = words.at(5) == "away";
        std::optional<bool> coming;
        return WaitUntil(
            [&] {
                const auto robot = robots_.Nearest();
                const std::optional<bool> before = coming;
                // No robot clears the direction, so a robot showing again is not mistaken for a
                // turn.
                coming = robot ? std::optional<bool>(robot->coming) : std::nullopt;
                // The first call only records a direction; a turn counts when it changes to the
                // wanted side: away needs the robot no longer coming.
                return before.has_value() && coming.has_value() && *before != *coming &&
                       *coming != away;
            },
            kWaitCapMs, away ? "the robot turning away" : "the robot turning back");
    }
    // Matches "wait until the robot passes under him to the left": ten words, the side last.
    if (words.size() == 10 && words.at(1) == "until" && words.at(3) == "robot" &&
        words.at(4) == "passes" && words.at(5) == "under" && words.at(8) == "the") {
        const int side = words.at(9) == "left" ? -1 : 1;
        bool under = false;
        return WaitUntil(
            [&] {
                const auto robot = robots_.Below();
                // under latches once the robot is seen at side 0, straight below him.
                under = under || (robot && robot->side == 0);
                // It must then be out on the named side and still moving that way.
                return under && robot && robot->side == side && robot->sense == side;
            },
            kWaitCapMs, "the robot passing under him to the " + words.at(9));
    }
    throw std::invalid_argument("unknown wait");
}

std::string Playthrough::HoldUntil(const std::vector<SDL_Keycode>& keys,
                                   const std::function<bool()>& cue, std::uint64_t capMs,
                                   const std::string& what, bool reaction) {
    for (SDL_Keycode key : keys) {
        Key(key, true);
    }
    const std::uint64_t from = Now();
    std::string failure;
    // The cue is tested before each frame, so a cue that already holds plays no frames before the
    // release phase.
    while (!cue()) {
        if (Now() - from > capMs) {
            failure = what + " not seen within " + std::to_string(capMs) + " ms";
            break;
        }
        if (!Frame()) {
            failure = "the game ended";
            break;
        }
    }
    if (failure.empty()) {
        // A key let go on a cue is let go on the first whole tenth of the hold at least 150 ms
        // after it, so 150 to 250 ms after; a hold that ends on a whole tenth of its own has
        // reached it.
        const std::uint64_t after = Now() - from;
        // With reaction, after=230 gives (230+249)/100*100 = 400 ms, 170 ms past the cue, and
        // after=0 gives 200; without it, the hold is after or 100 ms, whichever is longer.
        const std::uint64_t held =
            reaction ? (after + kReactionMs + 99) / 100 * 100 : std::max(kTapMs, after);
        // Plays frames until the hold is long enough; the game ending here is not reported, the
        // next loop that waits will find it.
        while (Now() - from < held && Frame()) {
        }
    }
    // Keys are let go on every path, failures included.
    for (SDL_Keycode key : keys) {
        Key(key, false);
    }
    return failure;
}

std::string Playthrough::WaitUntil(const std::function<bool()>& cue, std::uint64_t capMs,
                                   const std::string& what) {
    const std::uint64_t from = Now();
    // No keys are pressed or let go here; keys held by earlier "hold" steps stay down.
    while (!cue()) {
        if (Now() - from > capMs) {
            return what + " not seen within " + std::to_string(capMs) + " ms";
        }
        if (!Frame()) {
            return "the game ended";
        }
    }
    // After the cue shows, a reaction time passes before the caller acts.
    const std::uint64_t seen = Now();
    while (Now() - seen < Reaction()) {
        if (!Frame()) {
            return "the game ended";
        }
    }
    return {};
}

bool Playthrough::ItemUnder(const std::string& kind) const {
    // A switch is found by the collider name "rifle.switcher"; any other kind must match a
    // collider's name itself.
    const std::string name = kind == "switch" ? "rifle.switcher" : kind;
    const auto records = game_.scene.GetBackgroundsColliders(robots_.HeroBox(), std::nullopt);
    return std::any_of(records.begin(), records.end(), [&](const auto& record) {
        return record.placed.collider.GetName() == name;
    });
}

bool Playthrough::ArrowShows() const {
    // The arrow counts as showing only with a lift platform under him and no ride, jump or
    // knock-back under way.
    return game_.liftIndicator.onLift && game_.liftIndicator.platform.has_value() &&
           !game_.liftRide.riding && !game_.jumpArc->active && !game_.knockBack.active;
}

std::uint64_t Playthrough::Reaction() const {
    // Between 150 and 250 ms, changing from step to step as a person's does.
    return kReactionMs + static_cast<std::uint64_t>(step_ * 37 % 101);
}

std::uint64_t Playthrough::Now() const {
    return SDL2::GameClockCore::Instance().GetTicks();
}

// Counts frames, not ms; cap is the most frames played before the failure.
std::string Playthrough::Until(const std::vector<std::string>& conditions, int cap) {
    auto all = [&] {
        return std::all_of(conditions.begin(), conditions.end(),
                           [&](const std::string& c) { return Holds(c); });
    };
    // Conditions are tested before each frame, so conditions that hold already return at once with
    // no frame played.
    for (int frame = 0; !all(); ++frame) {
        if (frame == cap) {
            std::string text;
            for (const std::string& c : conditions) {
                text += (text.empty() ? "" : " ") + c;
            }
            return text + " not reached within " + std::to_string(cap) + " frames";
        }
        if (!Frame()) {
            return "the game ended before it was reached";
        }
    }
    return {};
}

// Plays no frames; names the first condition that does not hold and logs what only when all do.
std::string Playthrough::Check(const std::vector<std::string>& conditions,
                               const std::string& what) {
    for (const std::string& c : conditions) {
        if (!Holds(c)) {
            return "checkpoint " + c + " failed";
        }
    }
    Log(what);
    return {};
}

bool Playthrough::Holds(const std::string& condition) const {
    const Game& g = game_;
    if (condition == "standing") {
        // Standing means idle or smoking, no move resolved this frame, and no ride, jump or
        // knock-back active.
        return g.stateMachine.IsStateIn({PlayerState::Idle, PlayerState::Smoke}) &&
               g.resolvedMove == Movra::Position(0, 0) && !g.liftRide.riding &&
               !g.jumpArc->active && !g.knockBack.active;
    }
    if (condition == "won" || condition == "lost") {
        return summary.result ==
               (condition == "won" ? Game::FrameResult::Won : Game::FrameResult::Lost);
    }
    if (condition.rfind("state=", 0) == 0) {
        return condition.substr(6) == StateName(g.stateMachine.state);
    }
    // "x>=40" gives op 1, name "x", twoChars, sign '>' and wanted 40; "keys=2" gives sign '='
    // alone.
    const std::size_t op = condition.find_first_of("<>=");
    if (op == std::string::npos || op == 0) {
        throw std::invalid_argument("unknown condition: " + condition);
    }
    const std::string name = condition.substr(0, op);
    const bool twoChars = condition.size() > op + 1 && condition[op + 1] == '=';
    const char sign = condition[op];
    const int wanted = Number(condition.substr(op + (twoChars ? 2 : 1)));
    // Built on each call: x and y in whole pixels, rifle as its enum's number.
    const std::map<std::string, int> values = {
        {"x", g.position.x / 1000},        {"y", g.position.y / 1000},
        {"keys", g.status.keys},           {"plan", g.status.planPartsCount},
        {"text", g.status.textPartsCount}, {"rifle", static_cast<int>(g.status.rifleStatus)},
        {"food", g.status.food},           {"drink", g.status.drink}};
    const auto it = values.find(name);
    // A bare '>' or '<' is rejected: "x>40" throws, as only >= and <= exist.
    if (it == values.end() || (sign != '=' && !twoChars)) {
        throw std::invalid_argument("unknown condition: " + condition);
    }
    // '>' and '<' here stand for >= and <=.
    return sign == '>'   ? it->second >= wanted
           : sign == '<' ? it->second <= wanted
                         : it->second == wanted;
}

bool Playthrough::Frame() {
    // Once a frame has ended the game, no more frames play and every caller sees false.
    if (summary.result != Game::FrameResult::Continue) {
        return false;
    }
    summary.result = game_.Frame();
    ++summary.frames;
    robots_.Update();
    // Counts frames with a touch, so one long touch adds one per frame.
    summary.robotTouches += robots_.Touching() ? 1 : 0;
    summary.gameTime = SDL2::GameClockCore::Instance().GetTicks() - startTime_;
    // A game that ended has emptied nothing more than what it shows: food and drink at their
    // end count only while it runs.
    if (summary.result == Game::FrameResult::Continue) {
        // Game ended frames are left out, so the lowest food and drink come only from frames that
        // kept it running.
        summary.lowestFood = std::min(summary.lowestFood, game_.status.food);
        summary.lowestDrink = std::min(summary.lowestDrink, game_.status.drink);
    }
    return true;
}

// The event is pushed and processed at once, so the game's key state changes before the next frame
// without a frame being played.
void Playthrough::Key(SDL_Keycode key, bool down) {
    if (down) {
        PushKeyDown(key);
    } else {
        PushKeyUp(key);
    }
    game_.ProcessEvents();
}

// The action key is down for exactly one frame; the result says whether that frame played, and the
// callers here ignore it.
bool Playthrough::Act() {
    Key(SDLK_LCTRL, true);
    const bool played = Frame();
    Key(SDLK_LCTRL, false);
    return played;
}

// Appended to every failure from Run: the frame count, whole-pixel position and state name.
std::string Playthrough::Where() const {
    std::ostringstream text;
    text << "frame " << summary.frames << ", position (" << game_.position.x / 1000 << ", "
         << game_.position.y / 1000 << "), state " << StateName(game_.stateMachine.state);
    return text.str();
}

// One line per checkpoint: frame, game time, whole-pixel position, food, drink, keys, plan and
// text parts, then what passed.
void Playthrough::Log(const std::string& what) {
    const GameStatus& s = game_.status;
    log_ << "frame " << summary.frames << ", " << summary.gameTime << " ms, ("
         << game_.position.x / 1000 << ", " << game_.position.y / 1000 << "), food " << s.food
         << ", drink " << s.drink << ", keys " << s.keys << ", plan " << s.planPartsCount
         << ", text " << s.textPartsCount << ": " << what << "\n";
}

}  // namespace TestSupport
