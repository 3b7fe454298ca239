#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/global_context.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "engine/screens/screen_base.hpp"
#include "game/play/game/game.hpp"
#include "game/screens/game_texts.hpp"
#include "support/game_catalogue.hpp"
#include "support/manual_time.hpp"
#include "support/pixel_at.hpp"
#include "support/play_events.hpp"
#include "support/play_tree.hpp"
#include "support/temp_dir.hpp"
#include "support/window_settings.hpp"

namespace TestSupport {

/// What a test sees of a game after a frame was drawn: the probe's reading.
struct PlaySnapshot {
    PlayerState state;
    /// Thousandths of a pixel.
    Movra::Position position;
    Movra::Position screenPosition;
    bool jumping;
    bool riding;
    bool knockedBack;
    /// The number of objects in each layer of the game's scene copy, in layer order.
    std::vector<std::size_t> layerSizes;

    static PlaySnapshot Of(const Game& game) {
        PlaySnapshot snapshot{game.stateMachine.state,
                              game.position,
                              game.screenPosition,
                              game.jumpArc.has_value() && game.jumpArc->active,
                              game.liftRide.riding,
                              game.knockBack.active,
                              {}};
        for (const Movra::Scenes::Layer& layer : game.scene.layers) {
            snapshot.layerSizes.push_back(layer.objects.size());
        }
        return snapshot;
    }
};

/// Installs a frame probe for the scope's lifetime and puts the previous one back.
class FrameProbeScope {
  public:
    explicit FrameProbeScope(Game::FrameProbe probe)
        : previous_(Game::SetFrameProbe(std::move(probe))) {}
    ~FrameProbeScope() { Game::SetFrameProbe(std::move(previous_)); }
    FrameProbeScope(const FrameProbeScope&) = delete;
    FrameProbeScope& operator=(const FrameProbeScope&) = delete;

  private:
    Game::FrameProbe previous_;
};

/// The playing screen headless: a generated asset tree (PlayTree) loaded into SDL with a
/// 320 by 200 window at scale 1, the mixer on the dummy driver, and every tick, sleep and event
/// wait on a manual clock, so that a frame takes exactly the 16 ms the frame timer sleeps and
/// no real time. Each build runs in a folder of its own that holds the tree and settings.json.
class PlayTest : public ::testing::Test {
  protected:
    static constexpr std::uint32_t kRgb = 0xFFFFFF;

    void SetUp() override {
        SDL2::TimeSource::Install(&Time());
        ClockSource::Instance().Follow(Time());
        SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance();
        const std::uint64_t before = clock.GetTicks();
        Time().Advance(1);
        ASSERT_EQ(clock.GetTicks(), before + 1) << "the game clock runs on another time source";
        previousFolder_ = std::filesystem::current_path();
    }

    void TearDown() override {
        Game::SetFrameProbe({});
        Time().onWait = nullptr;
        Time().onDelay = nullptr;
        app.reset();
        Movra::GlobalContext::Instance().debugMode = false;
        std::filesystem::current_path(previousFolder_);
        SDL2::TimeSource::Install(nullptr);
        // This fixture's time stays with its tests.
        ClockSource::Instance().Follow(ProcessTime());
    }

    /// Writes the tree of map, leaving out omit (PlayResources), starts SDL over its settings
    /// and loads it. Building again ends the application first and starts over in a fresh tree.
    void Build(const std::vector<std::string>& map, const std::set<std::string>& omit = {}) {
        app.reset();
        const std::filesystem::path root = dir.Path() / ("tree" + std::to_string(++builds_));
        tree = std::make_unique<PlayTree>(root, map, omit);
        std::filesystem::current_path(root);
        Movra::Settings::SettingsManager::Instance().Load();
        ASSERT_EQ(Movra::Settings::SettingsManager::Instance().pixelScale, 1);
        StartApp();
        tree->Load(*renderer);
        FlushEvents();
    }

    /// The same over the source tree's own assets: the game's catalogue, the real level, its
    /// animators and layouts, in a folder of its own for whatever the game writes.
    void BuildGameTree() {
        app.reset();
        tree.reset();
        const std::filesystem::path folder = dir.Path() / ("game" + std::to_string(++builds_));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        StartApp();
        LoadGameCatalogue(*renderer);
        LoadPlayAssets();
        RegisterGameTexts();
        FlushEvents();
    }

    /// A game ready for its first frame.
    std::unique_ptr<Game> Start() {
        auto game = std::make_unique<Game>(*renderer);
        game->BeforeFirstFrame();
        return game;
    }

    /// Runs up to count frames, stopping at the first that ends the game; its result.
    static Game::FrameResult Frames(Game& game, int count) {
        Game::FrameResult result = Game::FrameResult::Continue;
        for (int i = 0; i < count && result == Game::FrameResult::Continue; ++i) {
            result = game.Frame();
        }
        return result;
    }

    /// Plays frames, at least one and at most 600, until the hero stands still: idle, with no
    /// jump or ride under way.
    static void Settle(Game& game) {
        int frames = 0;
        do {
            ASSERT_EQ(game.Frame(), Game::FrameResult::Continue);
        } while (++frames < 600 &&
                 !(game.stateMachine.state == PlayerState::Idle && !game.jumpArc->active &&
                   !game.liftRide.riding && game.resolvedMove == Movra::Position(0, 0)));
        ASSERT_EQ(game.stateMachine.state, PlayerState::Idle);
    }

    /// Presses or releases key as if it had come during the last frame: the next frame acts
    /// on it.
    static void Press(Game& game, SDL_Keycode key) {
        PushKeyDown(key);
        game.ProcessEvents();
    }
    static void Release(Game& game, SDL_Keycode key) {
        PushKeyUp(key);
        game.ProcessEvents();
    }

    /// The hero's position in whole pixels.
    static Movra::Position Pixels(const Game& game) {
        return {game.position.x / 1000, game.position.y / 1000};
    }

    /// The RGB of the drawn frame at x, y; read it in the frame probe, before the frame is
    /// presented.
    std::uint32_t Rgb(int x, int y) const { return PixelAt(*renderer, x, y) & kRgb; }

    /// The one time source of this test process.
    static ManualTime& Time() {
        static ManualTime time(1000);
        return time;
    }

    TempDir dir;
    std::unique_ptr<PlayTree> tree;
    std::unique_ptr<SDL2App> app;
    SDL2::RendererScope* renderer = nullptr;

  private:
    void StartApp() {
        UseWindowSettings("Play Test", 1, false);
        app = std::make_unique<SDL2App>(true);
        renderer = &AppContext::Instance().renderer;
    }

    /// Window creation queues events of its own; every test starts from an empty queue.
    static void FlushEvents() {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    std::filesystem::path previousFolder_;
    int builds_ = 0;
};

}  // namespace TestSupport
