#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color/color_value.hpp"
#include "engine/platform/input/event_handler_interface.hpp"
#include "engine/platform/input/input_manager.hpp"
#include "engine/platform/input/input_state.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/object.hpp"
#include "engine/screens/screen_entity.hpp"

namespace Movra::Screens {

/// The transitions of ScreenBase::RenderScreen.
namespace RenderEffect {
inline constexpr int DrawOnce = 0;
inline constexpr int FadeIn = 1;
inline constexpr int FadeOut = 2;
}  // namespace RenderEffect

/// The base of every screen: its own input manager, with the screen as the first handler, and
/// input state; the two global hot keys (F11 or Alt+Return for full screen, F12 for the debug
/// mode), applied to every event it sees; the redraw flag; the event pump; and the drawing of
/// entity lists with their fades.
///
/// There is no screen stack and no central loop. A screen runs another by constructing it as a
/// local, calling its Run and reading its result fields afterwards; events reach only the screen
/// whose loop pumps them. Every Run follows one pattern, and a screen that departs from it says
/// so:
///  1. NotifyRunStart() first, then draw the first frame (clear, draw, present).
///  2. ProcessEvents() once per pass: it waits up to 10 ms for an event, through the time
///     source, then hands out the whole queue.
///  3. When redraw is set (window shown, exposed, resized or restored), draw again and clear it.
///  4. Leave when inputState.quit is set: the window was closed. A close ends the program, not
///     only the screen that reads it: a screen that has seen one queues it again as it is
///     destroyed, so that the screen below, or the next one, reads it too and ends in turn.
///  5. Read the input through inputState's queries. They report what is held, not what was
///     pressed: a move acts on the rising edge of its own latch, keys that end the screen act on
///     the held state. Only a press made while the screen pumps makes a key held; the repeats
///     of a key already down as it starts never do.
///  6. After running a nested screen, inputState.Reset(): the nested screen read the releases
///     of the keys held here, the one that opened it among them, so they would stay held.
///  7. Pause through SDL2::TimeSource::Current() (a fixed Delay) or rely on the pump's wait. All
///     ticks, sleeps and waits go through that source and nowhere else, so that tests run a loop
///     as fast as its sleeps say.
///
/// A screen is neither copyable nor movable: its input manager holds its address.
class ScreenBase : public Input::EventHandlerInterface {
  public:
    /// Test seam, empty in the program: called with the screen as the first step of every
    /// screen's Run (see NotifyRunStart). A test queues there the keys that close a nested
    /// screen at the moment it starts (queued earlier, the caller's pump would eat them), and
    /// tells screens apart with dynamic_cast.
    using StartHook = std::function<void(const ScreenBase&)>;

    /// Registers the screen with its own input manager and takes the application context's
    /// renderer, creating the context on first use.
    ScreenBase();
    /// Queues the window close again when this screen has seen one (see Run's step 4). Not
    /// virtual: screens are locals of their callers, destroyed as their own type.
    ~ScreenBase();
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;
    ScreenBase(ScreenBase&&) = delete;
    ScreenBase& operator=(ScreenBase&&) = delete;

    /// Updates the input state, applies the hot keys once per press, and sets redraw after a
    /// window event that leaves the window to be drawn again.
    void HandleEvent(const SDL_Event& event, bool first) override;
    /// The event pump of this screen's loop.
    void ProcessEvents();

    /// The full-screen hot key's action alone.
    static void ToggleFullscreen();
    /// The debug hot key's action alone: flips the global debug mode.
    static void ToggleDebugMode();

    /// Installs the start hook (an empty function removes it) and returns the one it replaces.
    static StartHook SetStartHook(StartHook hook);

    /// Runs a transition of the list (RenderEffect): draw once, or fade in or out from or to
    /// black over durationMs, pumping no events. onDone may draw over the full-strength frame of
    /// a draw or fade in before it is presented; a fade out never calls it. Every texture
    /// modulation is as before when it returns or throws.
    void RenderScreen(const std::vector<ScreenEntity>& entities, int effect,
                      unsigned int durationMs, const std::function<void()>& onDone);
    /// RenderScreen of the image named nameId, centred.
    void RenderImage(const std::string& nameId, int effect, unsigned int durationMs);
    /// RenderScreen of the image with its anchor on the screen's centre.
    void RenderImage(const Resources::Image& image, int effect, unsigned int durationMs);
    /// RenderScreen of the image of id, centred.
    void RenderImage(const Resources::Id& id, int effect, unsigned int durationMs);
    /// RenderScreen of one text centred on the screen.
    void RenderText(const std::string& text, const Resources::Font& font, const Color& colour,
                    int effect, unsigned int durationMs, const std::function<void()>& onDone);
    /// Draws the list at percent of full strength into the frame: pictures through the
    /// textures of imageScope, texts by darkening their colour. Neither clears nor presents.
    void RenderEntities(const std::vector<ScreenEntity>& entities, int percent,
                        SDL2::TextureColorModScope& imageScope) const;
    /// Draws the list at full strength: pictures with their textures' modulation as it is,
    /// each text in its colour. Neither clears nor presents.
    void RenderEntities(const std::vector<ScreenEntity>& entities) const;
    /// Draws text centred on the screen in colour. Neither clears nor presents.
    void DrawCenteredText(const std::string& text, const Resources::Font& font,
                          const Color& colour) const;
    /// Draws text centred at height y in colour.
    void DrawCenteredText(int y, const std::string& text, const Resources::Font& font,
                          const Color& colour) const;
    /// Draws the image with its anchor on the screen's centre.
    void DrawCenteredImage(const Resources::Image& image) const;
    void DrawCenteredImage(const Resources::Id& id) const;
    void DrawCenteredImage(const std::string& nameId) const;

    /// Set when the full-screen hot key acted; cleared by an event seen with it released.
    bool fullscreenLatch = false;
    /// The same for the debug hot key.
    bool debugLatch = false;
    /// The handlers of this screen's events; the screen itself is the first.
    Input::InputManager inputManager;
    /// What this screen has seen held; quit is set when the window was closed.
    Input::InputState inputState;
    /// Set by window events after which the screen must be drawn again; the loop clears it.
    bool redraw = false;
    /// The application context's renderer; never null.
    const SDL2::RendererScope* renderer;

  protected:
    /// Calls the start hook, if any. Every screen's Run calls this first.
    void NotifyRunStart() const;

  private:
    /// Draws one text entity at position in the font texture's current modulation.
    void DrawTextEntity(const ScreenTextEntity& text, const Position& position) const;
};

}  // namespace Movra::Screens
