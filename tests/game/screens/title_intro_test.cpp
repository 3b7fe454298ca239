#include "game/screens/title_intro.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "support/front_end_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Locales::Language;
using TestSupport::KeyEvent;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kLogo = 0x00FF00;
constexpr std::uint32_t kTitle = 0x0000FF;

/// A green logo and a blue title, both centred, and "presents" in English and Polish.
class TitleIntroTest : public TestSupport::FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        LoadImage("quillmark.logo", 40, 20, 0xFF00FF00);
        LoadImage("title.screen", 100, 60, 0xFF0000FF);
        AddTexts(
            {{"presents", {{Language::English, "presents"}, {Language::Polish, "przedstawia"}}}});
    }

    /// What is on screen at each hold of the sequence, by the length of the hold.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> RunRecordingHolds(
        std::vector<int>* presentsEdges = nullptr) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> holds;
        time.onDelay = [&] {
            const std::uint32_t ms = time.delays.back();
            if (ms < 400) {
                return;
            }
            holds.emplace_back(ms, Rgb(160, 100));
            if (ms == 400 && presentsEdges != nullptr) {
                // The first and last red columns of the text's middle row.
                for (int x = 0; x < 320; ++x) {
                    if (Rgb(x, 100) == kRed) {
                        if (presentsEdges->empty()) {
                            presentsEdges->push_back(x);
                            presentsEdges->push_back(x);
                        }
                        presentsEdges->back() = x;
                    }
                }
            }
        };
        Screens::TitleIntro intro;
        intro.Run();
        return holds;
    }
};

TEST_F(TitleIntroTest, ShowsLogoPresentsAndTitleInTurnFromBlackToBlack) {
    const auto holds = RunRecordingHolds();
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {500, kBlack}, {500, kLogo}, {400, kRed}, {800, kTitle}};
    EXPECT_EQ(holds, expected);
    EXPECT_EQ(Rgb(160, 100), kBlack);
}

TEST_F(TitleIntroTest, TakesItsNominalTimeOnTheFakeClock) {
    const std::uint64_t start = time.GetTicks64();
    RunRecordingHolds();
    // 500 of black, 510 + 500 + 510 of logo, 200 + 400 + 200 of text, 510 + 800 + 510 of title;
    // a fade ends on the first step of its clock past its duration, at most 5 ms more for 510.
    const std::uint64_t spent = time.GetTicks64() - start;
    EXPECT_GE(spent, 4640u);
    EXPECT_LE(spent, 4640u + 4 * 5 + 2 * 2);
    EXPECT_EQ(std::accumulate(time.delays.begin(), time.delays.end(), std::uint64_t{0}), spent);
}

TEST_F(TitleIntroTest, PumpsNoEventsSoKeysWaitForTheNextScreen) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(TestSupport::PlainEvent(SDL_QUIT));
    RunRecordingHolds();
    EXPECT_TRUE(time.waits.empty());
    SDL_Event queued[4];
    SDL_PumpEvents();
    ASSERT_EQ(SDL_PeepEvents(queued, 4, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 2);
    EXPECT_EQ(queued[0].type, static_cast<Uint32>(SDL_KEYDOWN));
    EXPECT_EQ(queued[0].key.keysym.sym, SDLK_ESCAPE);
    EXPECT_EQ(queued[1].type, static_cast<Uint32>(SDL_QUIT));
}

TEST_F(TitleIntroTest, PresentsIsRedAndCentredInTheCurrentLanguage) {
    // Glyphs are 6 pixels wide: 8 and 11 characters centred on x 160.
    const std::vector<std::pair<Language, std::vector<int>>> cases = {
        {Language::English, {136, 183}}, {Language::Polish, {127, 192}}};
    for (const auto& [language, edges] : cases) {
        SCOPED_TRACE(static_cast<int>(language));
        Locales().current = language;
        std::vector<int> seen;
        RunRecordingHolds(&seen);
        EXPECT_EQ(seen, edges);
        time.delays.clear();
    }
}

}  // namespace
