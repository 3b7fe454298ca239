#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/collision/precise_geometry.hpp"
#include "engine/core/collision/translation_result.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/input/debug_state.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/time/arc_motion.hpp"
#include "engine/platform/time/frame_timer.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/scenes/scene/scene.hpp"
#include "engine/screens/app_screen_base.hpp"
#include "engine/ui/layer.hpp"
#include "game/play/game/knock_back_motion.hpp"
#include "game/play/hero/character_input_state.hpp"
#include "game/play/hero/player_animator.hpp"
#include "game/play/rules/countdown.hpp"
#include "game/play/rules/game_sounds.hpp"
#include "game/play/rules/game_status.hpp"
#include "game/play/rules/player_state_machine.hpp"
#include "game/play/rules/stopwatch.hpp"
#include "game/play/world/lift_indicator.hpp"
#include "game/play/world/lift_ride.hpp"
#include "game/play/world/mini_map_controller.hpp"

/// The playing screen: one game over a private copy of the bunker, frame by frame at 60 frames
/// a second. Each frame turns the player's input into the hero's triggers, starts jumps and lift
/// rides, moves him against the scene's colliders, lets the camera follow, draws the scene with
/// him, the status bar, the mini-map and the lift arrow, and opens the plan preview or the pause
/// menu on request. A game ends with the window's close, the pause menu's exit, the goal reached
/// (game finished) or food or drink run out (game over).
///
/// Positions and moves of the hero are Movra::Position values in thousandths of a pixel; the
/// scene's colliders, the camera and drawing work in whole pixels.
class Game : public Movra::Screens::AppScreenBase {
  public:
    /// How a frame ended: the loop goes on only after Continue.
    enum class FrameResult { Continue, Quit, PauseExit, Won, Lost };

    /// Test seam, empty in the program: called in every frame once the frame is drawn and before
    /// it is presented or a pause menu opens over it. A test reads the game's fields and the
    /// drawn pixels there, presets the status, or queues the input of the frames to come.
    using FrameProbe = std::function<void(Game&)>;

    /// Builds the members in their order. A missing "big.outline.font" throws
    /// std::invalid_argument, a missing "main.hud" std::out_of_range, a missing animator the
    /// player animator's exception; a missing bunker scene writes "exception at(" with its level
    /// name and ")" to standard error and throws std::runtime_error with that text.
    explicit Game(SDL2::RendererScope& renderer);
    ~Game() override;

    /// Plays one game with the mouse cursor hidden: the set-up, then frames until one ends it.
    void Run() override;

    /// The set-up before the first frame: starts the scene and the status bar, places the hero
    /// at the scene's start, gives the camera his place, pauses 100 ms and starts the first frame.
    void BeforeFirstFrame();
    /// One frame of play, ended by the wait for the next one.
    FrameResult Frame();

    /// The part of the desired move the colliders let the hero make from start.
    Movra::Position ResolveMove(const Movra::Position& start, const Movra::Position& desired);
    /// ResolveMove's sweep and slides for a move that is not zero. The hero's pose must have a
    /// rectangle collider: none throws std::bad_optional_access, another shape
    /// std::bad_variant_access.
    Movra::Position ResolveMoveSteps(const Movra::Position& start, const Movra::Position& desired);
    /// How far the hero rectangle hero, with the hero's position at, may move by move against the
    /// solid colliders of the background and foreground layers within swept. When the move is cut
    /// short it also records whether he stands on a lift platform.
    Movra::TranslationResult CollideStep(const Movra::Position& at,
                                         const Movra::Precise::Rectangle& hero,
                                         const Movra::Precise::Rectangle& swept,
                                         const Movra::Translation& move);
    /// What the hero touches with his position at: doors, sensors and items of the background
    /// layers, then robots of the foreground layers. The hero's pose must have a rectangle
    /// collider, as for ResolveMoveSteps.
    void ScanInteractions(const Movra::Position& at);
    /// The rules of the background records the hero touches with his position at, in the
    /// scene's order: a door stops the handling, sensors fire, and the first record acted on
    /// with the action button (an item taken, the switcher, the goal) uses the press up.
    void InteractWithBackground(const Movra::Position& at,
                                std::span<const Movra::Scenes::SceneCollider> records);
    /// The status bar, which also brings the status up to date.
    void DrawStatus();
    /// Whether the lift arrow shows over the hero: he stands on a lift platform, and neither a
    /// ride, a jump nor a shot's push is carrying him, which would leave the arrow behind.
    bool LiftArrowShows() const;

    /// Installs the frame probe (an empty function removes it) and returns the one it replaces.
    static FrameProbe SetFrameProbe(FrameProbe probe);

    /// Halts every sound channel as the game ends, after everything else of it is gone.
    struct AudioGuard {
        AudioGuard() = default;
        ~AudioGuard();
        AudioGuard(const AudioGuard&) = delete;
        AudioGuard& operator=(const AudioGuard&) = delete;
    };

    // Hides the screen base's pointer to the same renderer.
    SDL2::RendererScope& renderer;
    AudioGuard audioGuard;
    Movra::Resources::Font font;
    Movra::UI::Layer hud;
    Movra::Scenes::Scene scene;
    GameSounds sounds;
    PlayerAnimator animator;
    GameStatus status;
    CharacterInputState input;
    Movra::Input::DebugState debugState;
    PlayerStateMachine stateMachine;
    FrameTimer frameTimer;
    LiftRide liftRide;
    Countdown vomitCountdown;
    Stopwatch idleStopwatch;
    MiniMapController miniMap;
    KnockBackMotion knockBack;
    LiftIndicator liftIndicator;

    // The frame loop's own state, set up by BeforeFirstFrame.

    /// The hero's position in thousandths of a pixel.
    Movra::Position position;
    /// Where the hero is drawn, in screen pixels.
    Movra::Position screenPosition;
    /// The move the last normal frame asked for, and the move the hero made in the last frame.
    Movra::Position desiredMove;
    Movra::Position resolvedMove;
    std::optional<ArcMotion> jumpArc;

  private:
    /// The records of the collider queries of the background and foreground layers, kept from
    /// frame to frame so that a steady frame finds its records' storage already there.
    Movra::Scenes::SceneColliderBuffer backgroundColliders_;
    Movra::Scenes::SceneColliderBuffer foregroundColliders_;

    /// The collider of the hero's pose shown now, which must be a rectangle.
    Movra::Rectangle HeroCollider() const;
    /// A sensor's shot at the hero (his position at), from the side its name says.
    void HitBySensor(const std::string& name, const Movra::Position& at);
    /// An action-button record by name; true when the handling stops there.
    bool ActOn(const Movra::Scenes::SceneCollider& record);
    /// Takes the record's object out of the game's scene copy only.
    void RemoveTouched(const Movra::Scenes::SceneCollider& record);
    /// Step 3 of a frame: the hero's input as triggers, a lift ride or a jump.
    void ReadInput();
    /// Step 4: the ride, the knock-back or the normal move, with its triggers.
    void Move();
    /// The normal move: walking or the jump arc, falling, against the colliders or flying.
    void MoveNormally();
    /// Step 6: interactions, camera and mini-map, the plan preview and the idle stopwatch.
    void UpdateWorld();
    /// The plan preview over the status, until the player closes it.
    void RunPlanPreview();
    /// Step 8: the whole frame, drawn but not presented.
    void Draw();
    /// Step 9: the pause menu over the frame drawn; true when the player left the game.
    bool RunPauseMenu();
    /// The hero's screen position after the camera followed him.
    Movra::Position FollowHero();
    /// The cell of the bunker's tile grid the hero is in.
    Movra::Position HeroCell() const;
    void Fire(PlayerTrigger trigger);
};
