/*
 * Tests the three-page introduction screen through a front-end fixture that feeds one batch of SDL
 * events to each of the screen's waits and calls a callback at that wait, before the batch is
 * handled. The callback inspects the frame, the playing sounds and the fake clock. SetUp gives
 * each page a picture of its own colour, a looping sound and an English text, so the page on show
 * can be told by pixel colour and by which sound plays. The tests cover page turns on Return,
 * other keys and a pad button, leaving at once on Escape or a close, redrawing on expose, and
 * idling while no key comes.
 */
#include "game/screens/introduction.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "support/front_end_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Locales::Language;
using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using TestSupport::PlainEvent;
using TestSupport::WindowEvent;

// Colours are 0xRRGGBB as Rgb() reads them back; the three page colours are the RGB parts of the
// opaque ARGB fills loaded in SetUp.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLondon = 0xFF0000;
constexpr std::uint32_t kPlans = 0x00FF00;
constexpr std::uint32_t kBunker = 0x0000FF;
constexpr std::uint32_t kBrown = 0xA52A2A;
constexpr std::uint32_t kCyan = 0x00FFFF;

// The tests build each Introduction in place, and it can be neither copied nor moved.
static_assert(!std::is_copy_constructible_v<Screens::Introduction> &&
              !std::is_move_constructible_v<Screens::Introduction>);

// Listed in page order: Sounds()[i] is page i's sound, as the first test's table shows with page 0
// playing only the alarm.
const char* const kSounds[] = {"civil.alarm", "typewriting.sound", "footsteps.on.gravel"};

/// Each page's picture is a block of its own colour, 20 pixels wide, at x 25, 55 or 85; each
/// text is one line from (16, 100).
class IntroductionTest : public TestSupport::FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        LoadCornerImage("introduction.london", 20, 20, 0xFFFF0000);
        LoadCornerImage("introduction.plans", 20, 20, 0xFF00FF00);
        LoadCornerImage("introduction.bunker.entry", 20, 20, 0xFF0000FF);
        for (const char* sound : kSounds) {
            LoadLoopingSound(sound);
        }
        AddTexts({{"INTRODUCTION_LONDON", {{Language::English, "London"}}},
                  {"INTRODUCTION_PLANS", {{Language::English, "The plans"}}},
                  {"INTRODUCTION_OBJECTIVES", {{Language::English, "The bunker"}}}});
    }

    /// The picture on screen: the colour of the block of the page it belongs to, or black.
    std::uint32_t Picture() const {
        // With blocks 20 wide at x 25, 55 and 85, the x values 30, 60 and 90 fall inside one block
        // each; the first non-black one wins.
        for (const int x : {30, 60, 90}) {
            if (const std::uint32_t rgb = Rgb(x, 10); rgb != kBlack) {
                return rgb;
            }
        }
        return kBlack;
    }
    // The prompt is probed at one pixel near the bottom right corner, cyan only while it is drawn.
    bool Prompt() const { return Rgb(317, 194) == kCyan; }
    bool Clicked() const { return Playing("click.sound"); }
    /// Which of the three page sounds play.
    std::vector<bool> Sounds() const {
        return {Playing(kSounds[0]), Playing(kSounds[1]), Playing(kSounds[2])};
    }
};

TEST_F(IntroductionTest, ThreeReturnsShowThePlansThenTheBunkerThenEndWithAClickEach) {
    Screens::Introduction introduction;
    const std::uint64_t start = time.GetTicks64();
    std::vector<std::uint64_t> shownAt;
    const auto press = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    const auto release = KeyEvent(SDL_KEYUP, SDLK_RETURN);
    // The callback at pass p sees the batches before p handled: passes 0 and 1 show London, the
    // press in batch 1 shows the plans at pass 2, and the press in batch 3 shows the bunker at
    // pass 4. Releases turn nothing, and the press in batch 5 ends the screen.
    FeedBatches({{}, {press}, {release}, {press}, {release}, {press}}, [&](std::size_t pass) {
        shownAt.push_back(time.GetTicks64() - start);
        const std::uint32_t pictures[] = {kLondon, kLondon, kPlans, kPlans, kBunker, kBunker};
        EXPECT_EQ(Picture(), pictures[pass]) << pass;
        EXPECT_TRUE(Prompt()) << pass;
        EXPECT_EQ(Rgb(16, 100), kBrown) << pass;
        const std::vector<bool> sounds[] = {{true, false, false}, {true, false, false},
                                            {false, true, false}, {false, true, false},
                                            {false, false, true}, {false, false, true}};
        EXPECT_EQ(Sounds(), sounds[pass]) << pass;
        EXPECT_EQ(Clicked(), pass == 2 || pass == 4) << pass;
        // The click is stopped at each pass, so a click seen at pass p can only come from the
        // press in batch p - 1.
        Named("click.sound").sound().Stop();
    });
    introduction.Run();
    EXPECT_FALSE(ranOut);
    // Three turns leave page one past the last page, 3.
    EXPECT_EQ(introduction.page, 3);
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Sounds(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Picture(), kBlack);
    EXPECT_FALSE(Prompt());
    // 300 ms in; each turn 50 out and 300 in; the last turn 50 out. A fade ends on the first
    // step of its clock past its duration: 3 ms for 300, 1 ms for 50.
    ASSERT_EQ(shownAt.size(), 6u);
    // A release causes no fade, so no time passes between the two passes showing the same page.
    EXPECT_EQ(shownAt[0], shownAt[1]);
    EXPECT_EQ(shownAt[2], shownAt[3]);
    EXPECT_EQ(shownAt[4], shownAt[5]);
    const std::uint64_t turns[] = {shownAt[0], shownAt[2] - shownAt[1], shownAt[4] - shownAt[3],
                                   time.GetTicks64() - start - shownAt[5]};
    // The first value is the fade in; 350 is a 50 ms fade out plus a 300 ms fade in; the last is
    // the closing fade out.
    const std::uint64_t nominal[] = {300, 350, 350, 50};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(turns[i], nominal[i]) << i;
        // The +4 bound is the worst case for a turn: 1 ms over for the 50 ms fade plus 3 ms over
        // for the 300 ms fade.
        EXPECT_LE(turns[i], nominal[i] + 4) << i;
    }
}

TEST_F(IntroductionTest, CtrlShiftSpaceAndButtonsTurnThePageLikeReturn) {
    const SDL_Event presses[] = {KeyEvent(SDL_KEYDOWN, SDLK_LCTRL),
                                 KeyEvent(SDL_KEYDOWN, SDLK_RCTRL),
                                 KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT),
                                 KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT),
                                 KeyEvent(SDL_KEYDOWN, SDLK_SPACE),
                                 ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)};
    for (const SDL_Event& press : presses) {
        SCOPED_TRACE(press.key.keysym.sym);
        Screens::Introduction introduction;
        // It stays -1 if the callback never reaches pass 1, which fails the check below.
        int pageAtEscape = -1;
        // Pass 1 is read after the turn to page 1 and before the Escape is handled.
        FeedBatches({{press}, {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}}, [&](std::size_t pass) {
            if (pass == 1) {
                pageAtEscape = introduction.page;
                EXPECT_EQ(Picture(), kPlans);
            }
        });
        introduction.Run();
        EXPECT_EQ(pageAtEscape, 1);
        EXPECT_FALSE(ranOut);
    }
}

TEST_F(IntroductionTest, EscapeOrACloseOnAnyPageLeavesAtOnceAndStopsEverySound) {
    const SDL_Event leaving[] = {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), PlainEvent(SDL_QUIT)};
    for (const SDL_Event& leave : leaving) {
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(std::to_string(leave.type) + " on page " + std::to_string(page));
            // This drops any events left from the previous loop before the new screen pumps.
            ClearQueue();
            Screens::Introduction introduction;
            std::vector<std::vector<SDL_Event>> batches;
            // Each press and release pair turns one page, so `page` pairs reach the page under
            // test.
            for (int turn = 0; turn < page; ++turn) {
                batches.push_back({KeyEvent(SDL_KEYDOWN, SDLK_SPACE)});
                batches.push_back({KeyEvent(SDL_KEYUP, SDLK_SPACE)});
            }
            batches.push_back({leave});
            std::size_t delaysBefore = 0;
            FeedBatches(batches, [&](std::size_t pass) {
                // At the last pass, the delay count is recorded before the leave is handled so
                // that a fade would show as added delays; all three sounds are then restarted.
                if (pass + 1 == batches.size()) {
                    delaysBefore = time.delays.size();
                    Mix_HaltChannel(-1);
                    ASSERT_EQ(introduction.page, page);
                    // The page's own sound plays again, and the others too, to see all stopped.
                    for (const char* sound : kSounds) {
                        Named(sound).sound().Play();
                    }
                }
            });
            introduction.Run();
            EXPECT_FALSE(ranOut);
            EXPECT_EQ(introduction.page, page);
            EXPECT_FALSE(Clicked());
            // No delays were added after the leave event, so there was no fade out.
            EXPECT_EQ(time.delays.size(), delaysBefore) << "no fade";
            EXPECT_EQ(Sounds(), (std::vector<bool>{false, false, false}));
        }
    }
}

TEST_F(IntroductionTest, AnExposeRedrawsThePageWithoutRestartingItsSound) {
    Screens::Introduction introduction;
    std::size_t delaysBefore = 0;
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_RETURN)},
                 {KeyEvent(SDL_KEYUP, SDLK_RETURN)},
                 {WindowEvent(SDL_WINDOWEVENT_EXPOSED)},
                 {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}},
                [&](std::size_t pass) {
                    // Pass 2 comes before the expose is handled. Halting the sounds and clearing
                    // the renderer means that whatever shows at pass 3 was drawn by the expose and
                    // no sound was restarted.
                    if (pass == 2) {
                        ASSERT_TRUE(Playing("typewriting.sound"));
                        Mix_HaltChannel(-1);
                        renderer->Clear();
                        delaysBefore = time.delays.size();
                    } else if (pass == 3) {
                        EXPECT_EQ(Picture(), kPlans);
                        EXPECT_EQ(Rgb(16, 100), kBrown);
                        EXPECT_TRUE(Prompt());
                        EXPECT_EQ(time.delays.size(), delaysBefore) << "drawn once, no fade";
                        EXPECT_EQ(Sounds(), (std::vector<bool>{false, false, false}));
                    }
                });
    introduction.Run();
    EXPECT_FALSE(ranOut);
    // The redraw flag is cleared once the page has been drawn.
    EXPECT_FALSE(introduction.redraw);
}

TEST_F(IntroductionTest, NothingTurnsUntilAKeyIsPressed) {
    Screens::Introduction introduction;
    // A mouse press on the London picture turns nothing, so the batches run out on page 0.
    FeedBatches({{}, {}, {TestSupport::MouseEvent(SDL_MOUSEBUTTONDOWN, 30, 10)}, {}});
    introduction.Run();
    EXPECT_TRUE(ranOut);
    EXPECT_EQ(introduction.page, 0);
    EXPECT_FALSE(Clicked());
}

}  // namespace
