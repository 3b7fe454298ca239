/*
 * Tests Game built over a small room. They cover how construction fails for each missing resource,
 * the draw order of hero and objects, the mini map's mark, Run's cursor handling and its end on
 * the window's close, and Run's use of the time source for every delay and wait. They also check
 * that winning wins over losing in the same frame. FrameProbeScope callbacks see the game once per
 * played frame, which is what most tests sample.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/screens/game_finished.hpp"
#include "game/screens/game_over.hpp"
#include "support/play_fixture.hpp"
#include "support/screen_start_hook.hpp"
#include "support/stream_capture.hpp"

namespace {

using Movra::Position;
using TestSupport::PlaySnapshot;

// A copy or a move would leave those addresses pointing into the old object, so both are ruled out
// at compile time.
static_assert(!std::is_copy_constructible_v<Game> && !std::is_move_constructible_v<Game>,
              "members hold the scene copy and the screen's input manager by address");

// A room of 32 by 10 cells: '#' are walls, '=' the floor row, and '@' the hero's start cell, in
// the air over the floor.
const std::vector<std::string> kRoom = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#...@..........................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "================================",
};

class GameTest : public TestSupport::PlayTest {};

/// A resource left out of the tree, and how the game's construction fails for it.
struct MissingResource {
    const char* resource;
    // Compared with typeid of the caught exception, so only the exact dynamic type passes, not a
    // base class.
    const std::type_info& type;
    /// The exception's text, or its end.
    const char* message;
    /// What the construction writes on standard error.
    const char* line;
};

TEST_F(GameTest, EachMissingResourceFailsTheConstruction) {
    const MissingResource cases[] = {
        {TestSupport::PlayResources::kBigFont, typeid(std::invalid_argument),
         " undefined name.id=big.outline.font", ""},
        {TestSupport::PlayResources::kHud, typeid(std::out_of_range), "map::at", ""},
        {TestSupport::PlayResources::kPlayerAnimator, typeid(std::out_of_range), "map::at",
         "exception out_of_range at(player.animator)\n"},
        {TestSupport::PlayResources::kBunker, typeid(std::runtime_error),
         "exception at(SECRET_BUNKER_OF_THE_THIRD_REICH)",
         "exception at(SECRET_BUNKER_OF_THE_THIRD_REICH)\n"},
    };
    for (const MissingResource& missing : cases) {
        SCOPED_TRACE(missing.resource);
        // The second argument names the resources left out of the tree for this case.
        Build(kRoom, {missing.resource});
        // Started before the construction, so the capture holds only what the failing constructor
        // writes.
        TestSupport::StreamCapture errors(std::cerr);
        try {
            Game game(*renderer);
            ADD_FAILURE() << "the game was made";
        } catch (const std::exception& e) {
            EXPECT_EQ(typeid(e), missing.type);
            const std::string text = e.what();
            const std::string end = missing.message;
            // The size check comes first so that compare never gets a start position below zero
            // when what() is shorter than the expected end.
            EXPECT_TRUE(text.size() >= end.size() &&
                        text.compare(text.size() - end.size(), end.size(), end) == 0)
                << text;
        }
        // Checked after the try as well, so a construction that wrongly succeeded must also have
        // written nothing extra.
        EXPECT_EQ(errors.Text(), missing.line);
    }
}

TEST_F(GameTest, TheHeroIsDrawnOverThePlayfieldAndUnderTheForeground) {
    std::vector<std::string> map = kRoom;
    map[4][4] = '.';
    // Puts a playfield object 'o' left of the hero and a foreground object 'f' right of him, in
    // the floor-level row.
    map[8].replace(3, 3, "o@f");
    Build(map);
    std::vector<std::uint32_t> seen;
    const TestSupport::FrameProbeScope probe([&](Game& game) {
        const PlaySnapshot now = PlaySnapshot::Of(game);
        // The frame spans 12 pixels left and 11 right of his x, 36 down from his y, 2 pixels
        // into each neighbour cell.
        const Position at = now.screenPosition;
        // The samples trace the draw order: 10 and 20 down at x-12 are inside his frame and show
        // the hero; x-13 is just outside and shows the playfield object; x+11 is inside but
        // covered by the foreground, as is x+12.
        seen = {Rgb(at.x, at.y + 10), Rgb(at.x - 12, at.y + 20), Rgb(at.x - 13, at.y + 20),
                Rgb(at.x + 11, at.y + 20), Rgb(at.x + 12, at.y + 20)};
    });
    auto game = Start();
    game->Frame();
    const std::uint32_t hero = TestSupport::PlayColours::kHero & kRgb;
    const std::uint32_t playfield = TestSupport::PlayColours::kPlayfieldObject & kRgb;
    const std::uint32_t foreground = TestSupport::PlayColours::kForegroundObject & kRgb;
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{hero, hero, playfield, foreground, foreground}));
}

TEST_F(GameTest, TheMiniMapFramesTheMapAndMarksTheHerosCell) {
    // He starts on the floor, so the first frames move him not at all.
    std::vector<std::string> map = kRoom;
    map[4][4] = '.';
    map[8][9] = '@';
    Build(map);
    std::vector<Position> cells;
    std::vector<std::vector<std::uint32_t>> pixels;
    const TestSupport::FrameProbeScope probe([&](Game& game) {
        // Positions are in thousandths of a pixel and cells are 20 pixels, so for example x 185000
        // falls in cell 9.
        const Position cell(game.position.x / 20000, game.position.y / 20000);
        cells.push_back(cell);
        // The map, 32 by 10 cells, fits the 32 by 20 window: the mark, two pixels high, sits
        // on the cell itself.
        pixels.push_back({Rgb(2, 176), Rgb(3 + cell.x, 177 + cell.y), Rgb(3 + cell.x, 178 + cell.y),
                          Rgb(3 + cell.x, 179 + cell.y)});
    });
    auto game = Start();
    Frames(*game, 2);
    Press(*game, SDLK_LEFT);
    Frames(*game, 30);
    // Walking left for 30 frames must carry him from his start cell 9 into cell 8, on the same row
    // 7.
    EXPECT_EQ(cells.front(), Position(9, 7));
    EXPECT_EQ(cells.back(), Position(8, 7));
    // The first two frames and the last are sampled: red at rows 177 and 178 plus the cell's row
    // and not at 179 shows a mark two pixels high.
    for (std::size_t frame : {std::size_t{0}, std::size_t{1}, cells.size() - 1}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(pixels[frame][0], 0x808080U);
        EXPECT_EQ(pixels[frame][1], 0xFF0000U);
        EXPECT_EQ(pixels[frame][2], 0xFF0000U);
        EXPECT_NE(pixels[frame][3], 0xFF0000U);
    }
}

TEST_F(GameTest, RunHidesTheCursorAndEndsWithTheWindowsClose) {
    Build(kRoom);
    SDL_ShowCursor(SDL_ENABLE);
    int frames = 0;
    int cursor = -1;
    const TestSupport::FrameProbeScope probe([&](Game& /*game*/) {
        // SDL_QUERY reads the cursor's state without changing it, so the probe sees what Run set
        // for its frames.
        cursor = SDL_ShowCursor(SDL_QUERY);
        // The quit pushed in the fifth frame must end Run before a sixth frame is played.
        if (++frames == 5) {
            TestSupport::PushQuit();
        }
    });
    Game game(*renderer);
    game.Run();
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(cursor, SDL_DISABLE);
    // Run gives the cursor back as shown once it returns.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(GameTest, AMinuteOfPlaySleepsAndWaitsOnlyThroughTheTimeSource) {
    Build(kRoom);
    constexpr int kFrames = 3750;  // 60 s at 16 ms
    int frames = 0;
    const TestSupport::FrameProbeScope probe([&](Game& /*game*/) {
        if (++frames == kFrames) {
            TestSupport::PushQuit();
        }
    });
    // Cleared so that the records hold only this Run's calls.
    Time().delays.clear();
    Time().waits.clear();
    const std::uint64_t gameStart = SDL2::GameClockCore::Instance().GetTicks();
    const std::uint64_t realStart = SDL2::TimeSource::System().GetTicks64();
    Game game(*renderer);
    game.Run();
    const std::uint64_t realTime = SDL2::TimeSource::System().GetTicks64() - realStart;

    // One entry more than the probe's frames, with the first 100 ms. Their sum, 100 + 16 × 3750 =
    // 60100 ms, is also the game clock's advance checked below.
    std::vector<std::uint32_t> delays(kFrames + 1, 16);
    delays.front() = 100;
    EXPECT_EQ(Time().delays, delays);
    EXPECT_EQ(Time().waits, std::vector<int>(kFrames + 1, 10));
    EXPECT_EQ(SDL2::GameClockCore::Instance().GetTicks() - gameStart, 100U + 16U * kFrames);
    // Had any of the minute been slept for real, it would have taken at least the minute.
    EXPECT_LT(realTime, 60000U);
}

TEST_F(GameTest, AGameWonInTheFrameItIsLostCountsAsWon) {
    Build(kRoom);
    int finished = 0;
    int over = 0;
    const TestSupport::ScreenStartHookScope hook([&](const Movra::Screens::ScreenBase& screen) {
        // Each end screen gets a space tap fed in so it closes and Frame can return its result.
        if (dynamic_cast<const Screens::GameFinished*>(&screen) != nullptr) {
            ++finished;
            TestSupport::FeedBatches(Time(), TestSupport::Taps({SDLK_SPACE}));
        }
        if (dynamic_cast<const Screens::GameOver*>(&screen) != nullptr) {
            ++over;
            TestSupport::FeedBatches(Time(), TestSupport::Taps({SDLK_SPACE}));
        }
    });
    auto game = Start();
    // Finished and starved at once: the result must be Won and only the finished screen may start.
    game->status.finished = true;
    game->status.food = 0;
    EXPECT_EQ(game->Frame(), Game::FrameResult::Won);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(over, 0);

    auto lost = Start();
    // Drink at 0 alone loses the game, shows the game-over screen and starts the death sound.
    lost->status.drink = 0;
    EXPECT_EQ(lost->Frame(), Game::FrameResult::Lost);
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(lost->sounds.death.IsPlaying());
}

}  // namespace
