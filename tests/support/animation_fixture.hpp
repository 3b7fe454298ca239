#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/time/game_clock.hpp"
#include "engine/platform/time/time_source.hpp"
#include "support/manual_time.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace TestSupport {

/// Frame colours of the test animations: frame i of every strip is kFrameColours[i].
inline constexpr std::uint32_t kFrameColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

/// The catalogue with a set of 10 by 10 animations whose frame i < 4 is painted kFrameColours[i],
/// and the game clock on a time source that moves only when told to.
class AnimationTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        SDL2::TimeSource::Install(&Time());
        ClockSource::Instance().Follow(Time());
        SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance();
        const std::uint64_t before = clock.GetTicks();
        Time().Advance(5);
        ASSERT_EQ(clock.GetTicks(), before + 5) << "the game clock runs on another time source";
        start_ = clock.GetTicks();
        LoadGraphics("strips", 60, 20, R"({"gfx": {
            "animations": [
              {"name.id": "walk", "fps": 10, "width": 10, "height": 10, "playback.mode": "loop",
               "frames": {"first": {"x": 0, "y": 0}, "count": 4},
               "collider": {"name": "body", "type": "rectangle"}},
              {"name.id": "twice", "fps": 10, "width": 10, "height": 10, "ntimes": 2,
               "frames": {"first": {"x": 0, "y": 0}, "count": 3}},
              {"name.id": "back", "fps": 10, "width": 10, "height": 10, "playback.mode": "reverse",
               "frames": {"first": {"x": 0, "y": 0}, "count": 3}},
              {"name.id": "bounce", "fps": 10, "width": 10, "height": 10,
               "playback.mode": "pingpong.loop", "frames": {"first": {"x": 0, "y": 0}, "count": 4}},
              {"name.id": "bounce.once", "fps": 10, "width": 10, "height": 10,
               "playback.mode": "pingpong", "frames": {"first": {"x": 0, "y": 0}, "count": 4}},
              {"name.id": "never.done", "fps": 10, "width": 10, "height": 10, "ntimes": -1,
               "frames": {"first": {"x": 0, "y": 0}, "count": 4}},
              {"name.id": "done.at.once", "fps": 10, "width": 10, "height": 10, "ntimes": 0,
               "frames": {"first": {"x": 0, "y": 0}, "count": 4}},
              {"name.id": "single", "fps": 10, "width": 10, "height": 10,
               "playback.mode": "pingpong.loop", "frames": [{"x": 10, "y": 0}]},
              {"name.id": "fast", "fps": 2000, "width": 10, "height": 10,
               "playback.mode": "loop", "frames": {"first": {"x": 0, "y": 0}, "count": 4}},
              {"name.id": "dozen", "fps": 12, "width": 10, "height": 10, "playback.mode": "loop",
               "frames": {"first": {"x": 0, "y": 0}, "count": 6}}],
            "images": [{"name.id": "still", "width": 10, "height": 10}]}})",
                     {{0, 0, 10, 20, kFrameColours[0]},
                      {10, 0, 10, 20, kFrameColours[1]},
                      {20, 0, 10, 20, kFrameColours[2]},
                      {30, 0, 10, 20, kFrameColours[3]},
                      {40, 0, 20, 20, 0xFF808080}});
    }
    void TearDown() override {
        CatalogueTest::TearDown();
        SDL2::TimeSource::Install(nullptr);
    }

    /// The one time source of this test process.
    static ManualTime& Time() { return ProcessTime(); }

    /// Game time since the test's start.
    std::uint64_t Now() const { return SDL2::GameClockCore::Instance().GetTicks() - start_; }

    /// Moves game time to ms after the test's start.
    void At(std::uint64_t ms) {
        const std::uint64_t now = Now();
        ASSERT_GE(ms, now);
        Time().Advance(ms - now);
    }

    /// Game time at the test's start.
    std::uint64_t Start() const { return start_; }

    /// The Id of an animation of the set.
    Movra::Resources::Id IdOf(const std::string& name) const { return catalogue.CheckNameId(name); }

  private:
    std::uint64_t start_ = 0;
};

}  // namespace TestSupport
