// The limits of the hero's movement through the real frame step: the same limits the level
// checker's movement model holds to (tools/assetgen/reach.py, tested in
// tools/assetgen/tests/test_scene.py, MovementModel). What the model lets the player do the game
// must allow, and what it refuses the game must refuse, or a level proven winnable could still
// be lost.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/play_fixture.hpp"

namespace {

using Movra::Position;

/// A cell of the 20-pixel grid: column and row.
struct Cell {
    int column;
    int row;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "(" << cell.column << ", " << cell.row << ")";
}

constexpr int kCell = TestSupport::PlayTree::kCell;
/// From the hero's anchor (his top centre) to the pixel row under his feet.
constexpr int kFeet = 36;

/// A closed room with its floor in the last row; the hero stands in column 3 of row 8.
std::vector<std::string> Room() {
    std::vector<std::string> map(10, "#..............#");
    map.front() = std::string(16, '#');
    map.back() = std::string(16, '=');
    map[8][3] = '@';
    return map;
}

/// The room with a floor in row 7, the hero on it in column 3, and a pit two cells deep from
/// column 4, gap cells wide.
std::vector<std::string> Gap(int gap) {
    std::vector<std::string> map = Room();
    map[8] = "################";
    map[7] = "================";
    map[8].replace(4, gap, std::string(gap, '.'));
    map[7].replace(4, gap, std::string(gap, '.'));
    map[6][3] = '@';
    return map;
}

/// The room with the cells given set to c.
std::vector<std::string> Room(char c, const std::vector<Cell>& cells) {
    std::vector<std::string> map = Room();
    for (const Cell& cell : cells) {
        map[cell.row][cell.column] = c;
    }
    return map;
}

class MovementLimitsTest : public TestSupport::PlayTest {
  protected:
    /// The cell the hero stands in: the one that holds his feet.
    static Cell StandingCell(const Game& game) {
        const Position at = Pixels(game);
        return {at.x / kCell, (at.y + kFeet - 1) / kCell};
    }

    /// A tap of key with sideways held: both down for one frame, then both up.
    static void Tap(Game& game, SDL_Keycode key, SDL_Keycode sideways) {
        if (sideways != SDLK_UNKNOWN) {
            Press(game, sideways);
        }
        Press(game, key);
        game.Frame();
        Release(game, key);
        if (sideways != SDLK_UNKNOWN) {
            Release(game, sideways);
        }
    }
};

constexpr SDL_Keycode kRight = SDLK_RIGHT;
/// No key held sideways: a jump straight up.
constexpr SDL_Keycode kUp = SDLK_UNKNOWN;

struct JumpCase {
    const char* name;
    std::vector<std::string> map;
    /// The column he jumps from, in the row he starts in.
    int column;
    /// The key held sideways with the jump.
    SDL_Keycode sideways;
    /// Where he stands still after the jump.
    Cell lands;
};

// Every jump starts from the middle of a cell (x % 20 == 10), where the model places the hero.
TEST_F(MovementLimitsTest, JumpsReachWhatTheModelReachesAndNoMore) {
    const std::vector<JumpCase> cases = {
        {"a step of one cell is climbed", Room('#', {{4, 8}, {5, 8}}), 3, kRight, {5, 7}},
        {"so is one a cell away", Room('#', {{5, 8}, {6, 8}}), 3, kRight, {5, 7}},
        {"a step of two is not", Room('#', {{4, 8}, {5, 8}, {4, 7}, {5, 7}}), 3, kRight, {3, 8}},
        {"a gap of two cells is crossed", Gap(2), 3, kRight, {6, 6}},
        {"a gap of three cells is not", Gap(3), 3, kRight, {6, 8}},
        {"a platform one cell up is reached", Room('-', {{5, 8}, {6, 8}, {7, 8}}), 6, kUp, {6, 7}},
        {"a platform two cells up is not", Room('-', {{5, 7}, {6, 7}, {7, 7}}), 6, kUp, {6, 8}},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.map);
        auto game = Start();
        Settle(*game);
        game->position.x = (c.column * kCell + kCell / 2) * 1000;
        Settle(*game);
        Tap(*game, SDLK_UP, c.sideways);
        ASSERT_TRUE(game->jumpArc->active);
        Settle(*game);
        EXPECT_EQ(StandingCell(*game), c.lands);
    }
}

// Two shafts: a down-only lift over an up-only one in column 6, and two that go both ways in
// column 10. Each station's platform is the landing of the ride from the other, 80 pixels away.
TEST_F(MovementLimitsTest, ARideEndsExactly80PixelsAwayOnTheOtherStation) {
    std::vector<std::string> map = Room();
    map[8][3] = '.';
    map[5] = "#=====V===B====#";
    map[9][6] = 'U';
    map[9][10] = 'B';
    map[4][6] = '@';
    Build(map);
    auto game = Start();
    Settle(*game);

    struct Ride {
        const char* name;
        int column;
        SDL_Keycode key;
        int rise;
    };
    const std::vector<Ride> rides = {
        {"down-only lift, down", 6, SDLK_DOWN, -80},
        {"up-only lift, up", 6, SDLK_UP, 80},
        {"two-way lift, down", 10, SDLK_DOWN, -80},
        {"two-way lift, up", 10, SDLK_UP, 80},
    };
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.name);
        game->position.x = (ride.column * kCell + kCell / 2) * 1000;
        Settle(*game);
        const Position before = game->position;
        Tap(*game, ride.key, SDLK_UNKNOWN);
        ASSERT_TRUE(game->liftRide.riding);
        Settle(*game);
        EXPECT_EQ(game->position, Position(before.x, before.y - ride.rise * 1000));
        // He stays there: the station holds him.
        Frames(*game, 30);
        EXPECT_EQ(game->position, Position(before.x, before.y - ride.rise * 1000));
    }
}

}  // namespace
