/*
 * Drives a two-page SlideShow through scripted SDL event batches and reads the frame back at the
 * screen centre and at the prompt's corner to see what each step showed. TwoPages builds one
 * centred glyph per page and answers nullopt past its last page. FeedBatches hands the show its
 * batches one at a time and runs the given callback at each pass, while time.onDelay samples the
 * centre during fades. Confirming keys click and fade on, escape or a quit stops at once, an
 * expose redraws without a fade, and a show without pages draws nothing.
 */
#include "engine/screens/slide_show.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Color;
using Movra::Position;
using TestSupport::KeyEvent;
using TestSupport::WindowEvent;

// Colours as 0xRRGGBB, the form Page() returns: page 0, page 1 and the prompt.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kCyan = 0x00FFFF;

/// A white block on page 0 and a green one on page 1, each a glyph centred on the screen.
class TwoPages final : public Movra::Screens::SlideShow {
  public:
    // Both fade arguments get fadeMs; pages is how many numbers, from 0, GetSlide answers with a
    // slide.
    TwoPages(unsigned int fadeMs, int pages) : SlideShow(fadeMs, fadeMs), pages_(pages) {}

    // Counts every call, including a refused one, so the empty-show test can see GetSlide was
    // asked exactly once.
    std::optional<std::vector<ScreenEntity>> GetSlide(int number) override {
        ++slidesBuilt;
        if (number >= pages_) {
            return std::nullopt;
        }
        // Page 0 is the white that Page() reads as kWhite, and any later page is green.
        const Color colour = number == 0 ? Color(255) : Color(0, 255, 0);
        return std::vector<ScreenEntity>{
            ScreenEntity(Position(160, 100), "#", terminalFont, colour, Movra::TextAlign::Center)};
    }

    int slidesBuilt = 0;

  private:
    int pages_;
};

class SlideShowTest : public TestSupport::ScreenTest {
  protected:
    bool Clicked() const { return Named("click.sound").sound().IsPlaying(); }
    /// What the frame shows in the middle, and whether the prompt is in its corner.
    std::uint32_t Page() const { return Rgb(160, 100); }
    // (317, 194) lies in the bottom-right corner of the 320 by 200 frame whose centre, (160, 100),
    // holds the page glyph.
    bool Prompt() const { return Rgb(317, 194) == kCyan; }
};

TEST_F(SlideShowTest, ConfirmClicksAndFadesToTheNextPageAndTheLastEndsOnBlack) {
    // Long fades, so the delays between fade frames give onDelay colours to sample.
    TwoPages show(510, 2);
    std::vector<std::uint32_t> fading;
    time.onDelay = [&] {
        fading.push_back(Page());
        EXPECT_FALSE(Prompt()) << "the prompt is drawn only at full strength";
    };
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_RETURN)},
                 {KeyEvent(SDL_KEYUP, SDLK_RETURN)},
                 {KeyEvent(SDL_KEYDOWN, SDLK_RETURN)}},
                [&](std::size_t pass) {
                    // Pass 0 follows the first fade-in: page 0 is fully shown with its prompt,
                    // nothing has clicked, and the fade began from black.
                    if (pass == 0) {
                        EXPECT_EQ(Page(), kWhite);
                        EXPECT_TRUE(Prompt());
                        EXPECT_FALSE(Clicked());
                        EXPECT_EQ(fading.front(), 0u);
                        fading.clear();
                    } else if (pass == 1) {
                        EXPECT_EQ(Page(), kGreen);
                        EXPECT_TRUE(Prompt());
                        EXPECT_TRUE(Clicked());
                        // Page 0 faded out, then page 1 faded in.
                        EXPECT_EQ(fading.front(), kWhite);
                        EXPECT_NE(std::find(fading.begin(), fading.end(), 0u), fading.end());
                        EXPECT_EQ(fading.back() & 0xFF00FF, 0u);
                        // Silences the click so that the check after Run proves the last press
                        // played it anew.
                        Mix_HaltChannel(-1);
                        EXPECT_FALSE(Clicked());
                    }
                });
    show.Run();
    // A press on the last page still clicks and fades, this time to black with no prompt; page 2
    // is one past the last page.
    EXPECT_EQ(show.page, 2);
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Page(), 0u);
    EXPECT_FALSE(Prompt());
    EXPECT_EQ(time.waits.size(), 3u);
    EXPECT_FALSE(ranOut);
}

TEST_F(SlideShowTest, SpaceAndActionButtonsMoveOnToo) {
    const SDL_Event presses[] = {
        KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYDOWN, SDLK_LCTRL),
        KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT), TestSupport::ButtonEvent(SDL_JOYBUTTONDOWN, 1)};
    for (const SDL_Event& press : presses) {
        SCOPED_TRACE(press.type);
        // A fresh one-page show per press, without fades, so each key, and joystick button 1, must
        // on its own move page from 0 to 1.
        TwoPages show(0, 1);
        FeedBatches({{press}});
        show.Run();
        EXPECT_EQ(show.page, 1);
        EXPECT_FALSE(ranOut);
    }
}

TEST_F(SlideShowTest, EscapeOrACloseEndsAtOnceWithoutClickOrFade) {
    const SDL_Event quit = TestSupport::PlainEvent(SDL_QUIT);
    for (const SDL_Event& leave : {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), quit}) {
        SCOPED_TRACE(leave.type);
        TwoPages show(510, 2);
        std::size_t fadeFrames = 0;
        // Notes the delay count when the show takes the event, so any fade after it would show up
        // as more delays.
        FeedBatches({{leave}}, [&](std::size_t) { fadeFrames = time.delays.size(); });
        show.Run();
        EXPECT_EQ(show.page, 0);
        EXPECT_FALSE(Clicked());
        EXPECT_EQ(time.delays.size(), fadeFrames);
        EXPECT_EQ(Page(), kWhite);
        EXPECT_TRUE(Prompt());
        EXPECT_FALSE(ranOut);
    }
}

TEST_F(SlideShowTest, AnExposeRedrawsThePageWithThePromptWithoutFading) {
    TwoPages show(510, 2);
    std::size_t fadeFrames = 0;
    FeedBatches({{WindowEvent(SDL_WINDOWEVENT_EXPOSED)}, {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}},
                [&](std::size_t pass) {
                    if (pass == 0) {
                        fadeFrames = time.delays.size();
                        // Clearing once page 0 is up means only a redraw caused by the expose can
                        // bring the page back for pass 1.
                        renderer->Clear();
                    } else {
                        EXPECT_EQ(Page(), kWhite);
                        EXPECT_TRUE(Prompt());
                        EXPECT_EQ(time.delays.size(), fadeFrames);
                    }
                });
    show.Run();
    EXPECT_FALSE(show.redraw);
    EXPECT_FALSE(ranOut);
}

TEST_F(SlideShowTest, WithoutAFirstPageItEndsAtOnceAndDrawsNothing) {
    TwoPages show(510, 0);
    // Paints the frame blue, then sets the draw colour back to black; blue surviving Run shows
    // that the show cleared and drew nothing.
    SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 255, 255);
    renderer->Clear();
    SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
    show.Run();
    EXPECT_EQ(show.slidesBuilt, 1);
    EXPECT_EQ(Page(), 0x0000FFu);
    EXPECT_TRUE(time.waits.empty());
    EXPECT_TRUE(time.delays.empty());
}

}  // namespace
