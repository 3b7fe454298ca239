#include "game/play/game/game.hpp"

#include <SDL.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/global_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/cursor/show_cursor_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/screens/pause.hpp"
#include "engine/ui/manager.hpp"
#include "game/play/hud/debug_overlay.hpp"
#include "game/play/hud/status_display.hpp"
#include "game/play/world/bunker_grid.hpp"
#include "game/play/world/content_check.hpp"
#include "game/play/world/scene_id.hpp"
#include "game/screens/game_finished.hpp"
#include "game/screens/game_over.hpp"
#include "game/screens/plan_preview.hpp"

using Movra::Resources::CatalogueEntry;

namespace {

constexpr int kFramesPerSecond = 60;
/// Pixels a second.
constexpr int kWalkSpeed = 60;
/// God mode flies this many times as fast as the hero walks.
constexpr int kFlyFactor = 13;
/// Pixels a second of the fall, in units of the walking speed.
constexpr float kFallFactor = 2.0F;
/// The jump arc: its reach in pixels is kJumpReachPixelFrames over the frame rate (60 pixels at
/// 60 frames a second), its height kJumpHeight pixels, and it lasts kJumpDuration ms, after
/// which the next jump waits kJumpCooldown ms.
constexpr int kJumpReachPixelFrames = 3600;
constexpr int kJumpHeight = 25;
constexpr std::uint64_t kJumpDuration = 1200;
constexpr std::uint64_t kJumpCooldown = 200;
constexpr std::uint64_t kPauseBeforeFirstFrame = 100;
/// Food and drink each lose a unit once in this many ms.
constexpr std::uint64_t kFoodPeriodMs = 2000;
constexpr std::uint64_t kDrinkPeriodMs = 3000;
/// A lift ride carries the hero this many pixels in this many ms.
constexpr int kLiftRidePixels = 80;
constexpr std::uint64_t kLiftRideMs = 1600;
/// How long the hero vomits after overeating, in ms.
constexpr std::uint64_t kVomitMs = 1000;
/// How long the hero stands idle before he lights a cigarette, in ms.
constexpr std::uint64_t kIdleMs = 10000;
/// A sensor's shot knocks the hero this many pixels aside in this many ms.
constexpr int kKnockBackPixels = 80;
constexpr std::uint64_t kKnockBackMs = 2000;
/// The mini-map's window: its top left corner in screen pixels from the left edge and above the
/// bottom edge, and its size in cells (one screen pixel each).
constexpr int kMiniMapLeft = 3;
constexpr int kMiniMapAboveBottom = 23;
constexpr int kMiniMapColumns = 32;
constexpr int kMiniMapRows = 20;
/// Side of a cell of the bunker's tile grid, in thousandths of a pixel.
constexpr int kCellUnits = Movra::Precise::ToUnits(BunkerGrid::kCellPixels);

Game::FrameProbe& Probe() {
    static Game::FrameProbe probe;
    return probe;
}

/// A frame's move of pixelsThisFrame in thousandths, taken to the nearest whole thousandth. The
/// pixels come as single-precision products; the last step is in double precision.
int Thousandths(float pixelsThisFrame) {
    return static_cast<int>(
        std::lround(static_cast<double>(pixelsThisFrame) * Movra::Precise::kUnitsPerPixel));
}

/// Pixels moved in dt seconds at factor times the walking speed; the sign of factor is the
/// sense of the move.
float FramePixels(float factor, float dt) {
    return factor * dt * static_cast<float>(kWalkSpeed);
}

Movra::Precise::Position ToPrecise(const Movra::Position& position) {
    return {position.x, position.y};
}

Movra::Position FromPrecise(const Movra::Precise::Position& position) {
    return {position.x.value, position.y.value};
}

/// A copy of the bunker scene; without one, the failure names the level.
Movra::Scenes::Scene CopyBunkerScene() {
    try {
        return SceneManager::Instance().scenes.at(SceneId::SecretBunker);
    } catch (const std::out_of_range&) {
        std::ostringstream text;
        text << "exception at(";
        AppendLevelName(text, SceneId::SecretBunker);
        text << ")";
        std::cerr << text.str() << std::endl;
        throw std::runtime_error(text.str());
    }
}

}  // namespace

Game::AudioGuard::~AudioGuard() {
    Movra::Audio::AudioManager::HaltAll();
}

Game::Game(SDL2::RendererScope& rendererScope)
    : renderer(rendererScope),
      font(CatalogueEntry("big.outline.font").font()),
      hud(Movra::UI::Manager::Instance().layers.at(kHudLayout)),
      scene(CopyBunkerScene()),
      animator(renderer),
      status(kFoodPeriodMs, kDrinkPeriodMs),
      input(inputManager),
      debugState(inputManager),
      stateMachine(PlayerState::Idle),
      frameTimer(kFramesPerSecond),
      liftRide(kLiftRidePixels, kLiftRideMs, scene),
      vomitCountdown(kVomitMs),
      idleStopwatch(kIdleMs),
      miniMap(
          renderer,
          Movra::Position(kMiniMapLeft, Movra::Settings::SettingsManager::Instance().logicalHeight -
                                            kMiniMapAboveBottom),
          Movra::Size(kMiniMapColumns, kMiniMapRows), scene),
      knockBack(kKnockBackMs, kKnockBackPixels),
      liftIndicator(renderer) {}

Game::~Game() = default;

Game::FrameProbe Game::SetFrameProbe(FrameProbe probe) {
    return std::exchange(Probe(), std::move(probe));
}

void Game::Run() {
    NotifyRunStart();
    const SDL2::ShowCursorScope hiddenCursor(SDL_DISABLE);
    renderer.Clear();
    BeforeFirstFrame();
    while (Frame() == FrameResult::Continue) {
    }
}

void Game::BeforeFirstFrame() {
    scene.Start();
    hud.Start();
    status.ResetTimers();

    position = {Movra::Precise::ToUnits(scene.playerInitPosition.x),
                Movra::Precise::ToUnits(scene.playerInitPosition.y)};
    scene.ClampToMoveZone(position, false);
    screenPosition = FollowHero();
    // The frames place the mini-map only after the hero moved: a hero who starts on the floor
    // would otherwise see another part of the map, and his mark nowhere, until he first moves.
    miniMap.centreCell = HeroCell();
    desiredMove = {};
    resolvedMove = {};

    const int reach = static_cast<int>(kJumpReachPixelFrames / frameTimer.fps);
    jumpArc.emplace(reach, kJumpHeight, kJumpDuration, kJumpCooldown);
    animator.SetState(stateMachine.state, input.Effective().lastDx);

    SDL2::TimeSource::Current().Delay(kPauseBeforeFirstFrame);
    frameTimer.StartFrame();
    ProcessEvents();
}

Game::FrameResult Game::Frame() {
    if (inputState.quit) {
        return FrameResult::Quit;
    }

    if (!jumpArc->active) {
        Fire(PlayerTrigger::NoJumpArc);
    }
    if (!liftRide.riding) {
        Fire(PlayerTrigger::NoLiftRide);
    }
    const bool vomiting = vomitCountdown.IsRunning();
    if (!vomiting) {
        Fire(PlayerTrigger::CountdownOver);
        if (!knockBack.active) {
            input.snapshotTaken = false;
        }
    }
    if (!idleStopwatch.IsExpired()) {
        Fire(PlayerTrigger::IdleTimerRunning);
    }

    ReadInput();
    Move();
    animator.SetState(stateMachine.state, input.Effective().lastDx);
    UpdateWorld();
    const bool pauseRequested = inputState.IsPause() || inputState.IsEscape();

    Draw();
    if (const FrameProbe& probe = Probe()) {
        probe(*this);
    }
    if (pauseRequested && RunPauseMenu()) {
        return FrameResult::PauseExit;
    }
    renderer.Present();

    // Won goes first: reaching the goal in the frame food or drink runs out still wins.
    if (status.finished) {
        scene.Stop();
        Screens::GameFinished finished;
        finished.Run();
        return FrameResult::Won;
    }
    if (status.food <= 0 || status.drink <= 0) {
        scene.Stop();
        sounds.StopRifleFiring();
        sounds.PlayDeath();
        Screens::GameOver over;
        over.Run();
        return FrameResult::Lost;
    }

    frameTimer.EndFrame();
    frameTimer.StartFrame();
    ProcessEvents();
    return FrameResult::Continue;
}

void Game::ReadInput() {
    if (stateMachine.IsStateIn({PlayerState::HitLeft, PlayerState::HitRight})) {
        status.UpdateDying();
        return;
    }
    if (stateMachine.IsStateIn({PlayerState::OnLift, PlayerState::Vomit})) {
        return;
    }
    const CharacterInputState::Values in = input.Effective();
    if (in.dx > 0) {
        Fire(PlayerTrigger::MoveRight);
    } else if (in.dx < 0) {
        Fire(PlayerTrigger::MoveLeft);
    } else if (stateMachine.state == PlayerState::Fall) {
        Fire(PlayerTrigger::NoMovement);
    }

    // A platform that does not go the asked way is no lift for this frame: Up on a down-only
    // platform jumps, instead of boarding a ride that never starts.
    if (in.dy != 0 && stateMachine.CanFire(PlayerTrigger::BoardLift) && liftRide.Accepts(in.dy)) {
        Fire(PlayerTrigger::BoardLift);
        liftRide.Start(ToPrecise(position), in.dy);
        return;
    }
    if (in.jump && stateMachine.CanFire(PlayerTrigger::JumpStarted) &&
        jumpArc->Start(Movra::Position(Movra::Precise::ToPixels(position.x),
                                       Movra::Precise::ToPixels(position.y)),
                       in.dx)) {
        liftIndicator.onLift = false;
        Fire(PlayerTrigger::JumpStarted);
    }
}

void Game::Move() {
    const Movra::Position before = position;
    resolvedMove = {};
    if (liftRide.riding) {
        position = FromPrecise(*liftRide.Update());
    } else if (knockBack.active) {
        position = FromPrecise(*knockBack.Update());
    } else {
        MoveNormally();
        return;
    }
    resolvedMove = {position.x - before.x, position.y - before.y};
}

void Game::MoveNormally() {
    const CharacterInputState::Values in = input.Effective();
    const float dt = frameTimer.deltaSeconds;
    const bool walking = stateMachine.IsStateIn({PlayerState::GoLeft, PlayerState::GoRight});
    desiredMove = {walking ? Thousandths(FramePixels(static_cast<float>(in.dx), dt)) : 0,
                   Thousandths(FramePixels(kFallFactor, dt))};
    if (jumpArc->active) {
        const Movra::Translation step = jumpArc->Update();
        desiredMove = {Movra::Precise::ToUnits(step.dx), Movra::Precise::ToUnits(step.dy)};
    }

    if (debugState.godMode) {
        const float flyX = FramePixels(static_cast<float>(in.dx * kFlyFactor), dt);
        const float flyY = FramePixels(static_cast<float>(in.dy * kFlyFactor), dt);
        resolvedMove = {Thousandths(flyX), Thousandths(flyY)};
        std::cout << "God mode translation (" << flyX << ", " << flyY
                  << "): " << ToPrecise(resolvedMove) << std::endl;
    } else {
        resolvedMove = ResolveMove(position, desiredMove);
    }

    // Only a descent that something stopped ends the arc; a blocked rise keeps it running.
    if (jumpArc->active && desiredMove.y > 0 && resolvedMove.y == 0) {
        jumpArc->Stop();
    }
    if (resolvedMove == Movra::Position(0, 0)) {
        Fire(PlayerTrigger::NoMovement);
    } else if (resolvedMove.y > 0 &&
               stateMachine.IsStateIn(
                   {PlayerState::GoLeft, PlayerState::GoRight, PlayerState::Idle})) {
        Fire(PlayerTrigger::MoveDown);
    }
    position.x += resolvedMove.x;
    position.y += resolvedMove.y;
}

void Game::UpdateWorld() {
    if (knockBack.active) {
        screenPosition = FollowHero();
        return;
    }
    ScanInteractions(position);
    if (resolvedMove != Movra::Position(0, 0)) {
        scene.ClampToMoveZone(position, false);
        screenPosition = FollowHero();
        miniMap.centreCell = HeroCell();
    }
    // The plan and the idle time are looked at whether or not the hero moved: standing still
    // is when the player most wants to look at the plan, and when the idle time runs out.
    if (inputState.IsButtonX() || inputState.IsButtonY()) {
        RunPlanPreview();
    }
    if (!stateMachine.IsStateIn({PlayerState::Idle, PlayerState::Smoke})) {
        idleStopwatch.Restart();
    } else if (idleStopwatch.IsExpired()) {
        Fire(PlayerTrigger::IdleTimeout);
    }
}

void Game::RunPlanPreview() {
    PlanPreview preview(renderer, status);
    preview.Run();
    inputState.Reset();
    input.Reset();
}

void Game::Draw() {
    renderer.Clear();
    scene.DrawBackgrounds(renderer);
    scene.DrawPlayfield(renderer, {});
    animator.Draw(screenPosition, status, stateMachine.state);
    scene.DrawForegrounds(renderer);
    DrawStatus();
    miniMap.Draw();
    if (LiftArrowShows()) {
        liftIndicator.Draw(screenPosition);
    }
    DrawDebugOverlay(renderer, terminalFont, ToPrecise(position), frameTimer.averageFps,
                     debugState.godMode, stateMachine.state, status);
}

void Game::DrawStatus() {
    DrawStatusDisplay(renderer, hud, font, status);
}

bool Game::LiftArrowShows() const {
    return liftIndicator.onLift && liftIndicator.platform.has_value() && !liftRide.riding &&
           !jumpArc->active && !knockBack.active;
}

bool Game::RunPauseMenu() {
    renderer.ResetRenderTarget();
    const SDL2::TextureScope frame(renderer);
    Movra::Screens::Pause pause(&frame);
    pause.Run();
    inputState.Reset();
    input.Reset();
    return pause.exit;
}

Movra::Position Game::FollowHero() {
    const Movra::Position inView = scene.FollowCameraPrecise(position, false);
    return {Movra::Precise::ToPixels(inView.x), Movra::Precise::ToPixels(inView.y)};
}

Movra::Position Game::HeroCell() const {
    return {position.x / kCellUnits, position.y / kCellUnits};
}

void Game::Fire(PlayerTrigger trigger) {
    stateMachine.Fire(trigger);
}
