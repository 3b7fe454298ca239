#include "bench/support/play_bench.hpp"

#include <cstdint>
#include <cstdlib>

#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/time/time_source.hpp"
#include "game/screens/game_texts.hpp"
#include "tests/support/game_catalogue.hpp"
#include "tests/support/sdl_events.hpp"
#include "tests/support/window_settings.hpp"

namespace BenchSupport {

namespace {

/// A clock that moves only by the sleeps asked of it and keeps no record of them, so that a
/// loop of any length under it never touches the heap for its time.
class SteppedTime final : public SDL2::TimeSource {
  public:
    std::uint64_t GetTicks64() override { return now_; }
    void Delay(std::uint32_t ms) override { now_ += ms; }
    bool WaitEvent(SDL_Event& event, int /*timeoutMs*/) override {
        return SDL_PollEvent(&event) == 1;
    }

  private:
    std::uint64_t now_ = 1000;
};

SteppedTime& Time() {
    static SteppedTime time;
    return time;
}

/// Food and drink at their start.
constexpr int kFull = 99;

/// Frames of one walk to either side: a second of play.
constexpr int kWalkFrames = 60;

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event = TestSupport::KeyEvent(type, key);
    event.key.windowID = SDL_GetWindowID(AppContext::Instance().window.window);
    if (SDL_PushEvent(&event) != 1) {
        std::abort();
    }
}

}  // namespace

PlayBench::PlayBench(int pixelScale)
    : folder_(std::filesystem::temp_directory_path() / "tv_play_bench") {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    SDL2::TimeSource::Install(&Time());
    TestSupport::UseWindowSettings("bench", pixelScale, false);
    app_ = std::make_unique<SDL2App>(true);
    TestSupport::LoadGameCatalogue(Renderer());
    TestSupport::LoadPlayAssets();
    RegisterGameTexts();
    game_ = std::make_unique<Game>(Renderer());
    game_->BeforeFirstFrame();
    // He lands at his start and stands there.
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
}

PlayBench::~PlayBench() {
    game_.reset();
    app_.reset();
    SDL2::TimeSource::Install(nullptr);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
}

SDL2::RendererScope& PlayBench::Renderer() {
    return AppContext::Instance().renderer;
}

void PlayBench::Frame() {
    game_->status.food = kFull;
    game_->status.drink = kFull;
    game_->Frame();
}

void PlayBench::Press(SDL_Keycode key) {
    PushKey(SDL_KEYDOWN, key);
}

void PlayBench::Release(SDL_Keycode key) {
    PushKey(SDL_KEYUP, key);
}

void PlayBench::WalkingFrame() {
    const int phase = walked_ % (2 * kWalkFrames);
    if (phase == 0) {
        Release(SDLK_LEFT);
        Press(SDLK_RIGHT);
    } else if (phase == kWalkFrames) {
        Release(SDLK_RIGHT);
        Press(SDLK_LEFT);
    }
    ++walked_;
    Frame();
}

}  // namespace BenchSupport
