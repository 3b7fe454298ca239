/*
 * Tests the hero's input state as a handler on a screen's input manager. Events are pushed into
 * SDL's queue and then handled by one ProcessEvents pump. The checks read the hero's live fields
 * (dx, dy, lastDx, jump, action) and its Effective() values. Effective follows the live values
 * until TakeSnapshot freezes it, and Reset clears only the live values and held keys. The hero
 * registers with the manager when built and leaves it when destroyed, so the fixture builds the
 * screen, then the manager, then the hero, and tears them down in reverse.
 */
#include "game/play/hero/character_input_state.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "support/event_queue_test.hpp"
#include "support/sdl_events.hpp"

namespace {

using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using Values = CharacterInputState::Values;

// The manager keeps the handler's address, so a copied or moved hero would sit at an address it
// never registered.
static_assert(!std::is_copy_constructible_v<CharacterInputState> &&
                  !std::is_copy_assignable_v<CharacterInputState> &&
                  !std::is_move_constructible_v<CharacterInputState> &&
                  !std::is_move_assignable_v<CharacterInputState>,
              "the input manager holds the handler's address");

/// A screen that only owns the input manager.
class NullScreen final : public Movra::Input::EventHandlerInterface {
  public:
    // Ignores every event; it exists only so the manager has a screen to belong to.
    void HandleEvent(const SDL_Event&, bool) override {}
};

SDL_Event Down(SDL_Keycode key) {
    return KeyEvent(SDL_KEYDOWN, key);
}
SDL_Event Up(SDL_Keycode key) {
    return KeyEvent(SDL_KEYUP, key);
}
// Mouse motion presses no key or button, so it runs a pump without changing what is held.
SDL_Event MouseMotion() {
    SDL_Event event = TestSupport::PlainEvent(SDL_MOUSEMOTION);
    event.motion.x = 40;
    event.motion.y = 30;
    return event;
}

/// The hero's input on a screen's manager, fed through SDL's real queue and event pump.
class CharacterInputStateTest : public TestSupport::EventQueueTest {
  protected:
    /// Queues events and runs one pump, as the screen's loop does.
    void Send(const std::vector<SDL_Event>& events) {
        // All events go into the queue before a single pump, so one frame handles the whole batch.
        for (const SDL_Event& event : events) {
            Push(event);
        }
        manager.ProcessEvents();
    }

    // Fields are listed in the order Values takes them, so the result compares directly with
    // hero.Effective().
    Values Live() const { return {hero.dx, hero.dy, hero.lastDx, hero.jump, hero.action}; }

    // Values are compared as text so that a failed expectation prints all five fields by name.
    static std::string Text(const Values& v) {
        return "dx " + std::to_string(v.dx) + ", dy " + std::to_string(v.dy) + ", lastDx " +
               std::to_string(v.lastDx) + ", jump " + std::to_string(v.jump) + ", action " +
               std::to_string(v.action);
    }

    NullScreen screen;
    Movra::Input::InputManager manager{&screen};
    CharacterInputState hero{manager};
};

TEST_F(CharacterInputStateTest, ValuesFollowWhatIsHeld) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Values expected;
    };
    // Examples from the table: Left pressed after Right cancels dx to 0 while lastDx keeps the 1
    // from Right. Home gives dx -1 and dy -1 with jump set. Joystick buttons 0 and 1 act but
    // button 2 does not, and Shift sets nothing here.
    const std::vector<Case> cases = {
        {"nothing yet", {MouseMotion()}, {0, 0, 0, false, false}},
        {"right", {Down(SDLK_RIGHT)}, {1, 0, 1, false, false}},
        {"right released", {Down(SDLK_RIGHT), Up(SDLK_RIGHT)}, {0, 0, 1, false, false}},
        {"left and right", {Down(SDLK_RIGHT), Down(SDLK_LEFT)}, {0, 0, 1, false, false}},
        {"up and down", {Down(SDLK_UP), Down(SDLK_DOWN)}, {0, 0, 0, true, false}},
        {"up released", {Down(SDLK_UP), Up(SDLK_UP)}, {0, 0, 0, false, false}},
        {"home", {Down(SDLK_HOME)}, {-1, -1, -1, true, false}},
        {"end", {Down(SDLK_END)}, {-1, 1, -1, false, false}},
        {"page up", {Down(SDLK_PAGEUP)}, {1, -1, 1, true, false}},
        {"left ctrl", {Down(SDLK_LCTRL)}, {0, 0, 0, false, true}},
        {"right ctrl", {Down(SDLK_RCTRL)}, {0, 0, 0, false, true}},
        {"joystick button 0", {ButtonEvent(SDL_JOYBUTTONDOWN, 0)}, {0, 0, 0, false, true}},
        {"joystick button 1", {ButtonEvent(SDL_JOYBUTTONDOWN, 1)}, {0, 0, 0, false, true}},
        {"joystick button 2", {ButtonEvent(SDL_JOYBUTTONDOWN, 2)}, {0, 0, 0, false, false}},
        {"left shift", {Down(SDLK_LSHIFT)}, {0, 0, 0, false, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Reset clears the keys held in the previous case. With no snapshot taken, Effective must
        // equal the live values.
        hero.Reset();
        Send(test.events);
        EXPECT_EQ(Text(Live()), Text(test.expected));
        EXPECT_EQ(Text(hero.Effective()), Text(test.expected));
    }
}

// While Ctrl stays down, any pumped event sets a cleared action again, even mouse motion; after
// Ctrl goes up, the same event leaves it false.
TEST_F(CharacterInputStateTest, AnyEventSetsAConsumedActionAgainWhileCtrlIsHeld) {
    Send({Down(SDLK_LCTRL)});
    ASSERT_TRUE(hero.action);
    hero.action = false;
    Send({MouseMotion()});
    EXPECT_TRUE(hero.action);

    hero.action = false;
    Send({Up(SDLK_LCTRL), MouseMotion()});
    EXPECT_FALSE(hero.action);
}

TEST_F(CharacterInputStateTest, ASnapshotFreezesTheEffectiveInputOnly) {
    Send({Down(SDLK_RIGHT), Down(SDLK_RCTRL)});
    hero.TakeSnapshot();
    // The effective values at the moment of the snapshot: Right and right Ctrl held.
    const Values frozen{1, 0, 1, false, true};
    Send({Up(SDLK_RIGHT), Up(SDLK_RCTRL), Down(SDLK_HOME)});

    EXPECT_EQ(Text(Live()), Text(Values{-1, -1, -1, true, false}));
    EXPECT_EQ(Text(hero.Effective()), Text(frozen));

    // Reset forgets the live values and held keys, not the snapshot.
    hero.Reset();
    EXPECT_EQ(Text(Live()), Text(Values{}));
    EXPECT_TRUE(hero.snapshotTaken);
    EXPECT_EQ(Text(hero.Effective()), Text(frozen));
    // Home is still down, but counts as released until its next event.
    Send({MouseMotion()});
    // Even a further pump does not bring back the held Home key: only its own next event would.
    EXPECT_EQ(Text(Live()), Text(Values{}));

    // Clearing snapshotTaken makes Effective follow the live values again.
    hero.snapshotTaken = false;
    Send({Down(SDLK_HOME)});
    EXPECT_EQ(Text(hero.Effective()), Text(Values{-1, -1, -1, true, false}));
}

TEST_F(CharacterInputStateTest, RegistersForItsLifetime) {
    // Registering the same hero a second time with its own manager is refused with
    // std::runtime_error.
    EXPECT_THROW(manager.RegisterInputHandler(&hero), std::runtime_error);

    NullScreen otherScreen;
    Movra::Input::InputManager other{&otherScreen};
    // std::optional lets the hero be destroyed and rebuilt in the same storage, so the second one
    // reuses the first one's address.
    std::optional<CharacterInputState> temporary;
    temporary.emplace(other);
    Movra::Input::EventHandlerInterface* address = &*temporary;
    EXPECT_TRUE(other.IsInputHandlerEnabled(address));
    temporary.reset();
    EXPECT_FALSE(other.IsInputHandlerEnabled(address));
    // The same address may register again once the first one is gone.
    EXPECT_NO_THROW(temporary.emplace(other));
}

}  // namespace
