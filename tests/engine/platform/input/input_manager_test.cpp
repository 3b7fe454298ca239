#include "engine/platform/input/input_manager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/event_queue_test.hpp"
#include "support/manual_time.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Input::EventHandlerInterface;
using Movra::Input::InputManager;
using TestSupport::KeyEvent;

/// Records every event it is handed and can run an action on each.
class RecordingHandler final : public EventHandlerInterface {
  public:
    struct Received {
        SDL_Keycode key;
        bool first;
        bool operator==(const Received&) const = default;
    };

    void HandleEvent(const SDL_Event& event, bool first) override {
        received.push_back({event.key.keysym.sym, first});
        if (onEvent) {
            onEvent();
        }
    }

    std::vector<Received> received;
    std::function<void()> onEvent;
};

/// SDL's real event queue, emptied before each test, and a manager with its owner.
class InputManagerTest : public TestSupport::EventQueueTest {
  protected:
    /// Queues a key-down of key.
    static void Push(SDL_Keycode key) { EventQueueTest::Push(KeyEvent(SDL_KEYDOWN, key)); }

    RecordingHandler owner;
    InputManager manager{&owner};
};

TEST_F(InputManagerTest, EveryHandlerGetsEveryEventAndOnlyTheFirstIsMarked) {
    RecordingHandler hero;
    manager.RegisterInputHandler(&hero);
    Push(SDLK_a);
    Push(SDLK_b);
    Push(SDLK_c);
    manager.ProcessEvents();
    const std::vector<RecordingHandler::Received> expected = {
        {SDLK_a, true}, {SDLK_b, false}, {SDLK_c, false}};
    EXPECT_EQ(owner.received, expected);
    EXPECT_EQ(hero.received, expected);

    Push(SDLK_d);
    manager.ProcessEvents();
    EXPECT_EQ(hero.received.back(), (RecordingHandler::Received{SDLK_d, true}));
    manager.UnRegisterInputHandler(&hero);
}

TEST_F(InputManagerTest, AnEmptyQueueHandsOutNothing) {
    manager.ProcessEvents();
    EXPECT_TRUE(owner.received.empty());
}

TEST_F(InputManagerTest, TheWaitGoesThroughTheTimeSource) {
    // SDL's own source really waits for the time-out when nothing comes.
    const Uint64 before = SDL_GetTicks64();
    manager.ProcessEvents();
    const Uint64 waited = SDL_GetTicks64() - before;
    EXPECT_GE(waited, 9u);
    EXPECT_LT(waited, 1000u);

    // The manual source answers at once, records the wait and leaves its time alone; what the
    // test queues at the wait is handed out in the same call, as one batch.
    TestSupport::ManualTime time(5000);
    TestSupport::TimeSourceScope installed(time);
    manager.ProcessEvents();
    EXPECT_EQ(time.waits, std::vector<int>{10});
    EXPECT_EQ(time.GetTicks64(), 5000u);
    EXPECT_TRUE(owner.received.empty());

    time.onWait = [] {
        Push(SDLK_a);
        Push(SDLK_b);
    };
    manager.ProcessEvents();
    EXPECT_EQ(owner.received,
              (std::vector<RecordingHandler::Received>{{SDLK_a, true}, {SDLK_b, false}}));
    EXPECT_EQ(time.waits, (std::vector<int>{10, 10}));
    EXPECT_EQ(time.GetTicks64(), 5000u);
    EXPECT_TRUE(time.delays.empty());
}

TEST_F(InputManagerTest, DoubleRegistrationAndRemovalThrowAndLeaveTheTableAsItWas) {
    RecordingHandler hero;
    manager.RegisterInputHandler(&hero);
    try {
        manager.RegisterInputHandler(&hero);
        FAIL() << "a second registration must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "void Movra::Input::InputManager::RegisterInputHandler(Movra::Input::"
                     "EventHandlerInterface*) failed, already registered handler!");
    }
    Push(SDLK_x);
    manager.ProcessEvents();
    EXPECT_EQ(hero.received.size(), 1u);

    manager.UnRegisterInputHandler(&hero);
    try {
        manager.UnRegisterInputHandler(&hero);
        FAIL() << "a second removal must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "void Movra::Input::InputManager::UnRegisterInputHandler(Movra::Input::"
                     "EventHandlerInterface*) failed, not registered handler!");
    }
    Push(SDLK_y);
    manager.ProcessEvents();
    EXPECT_EQ(hero.received.size(), 1u);
    EXPECT_EQ(owner.received.size(), 2u);
}

TEST_F(InputManagerTest, HandlersMayChangeTheTableWhileEventsAreHandedOut) {
    // The owner removes and destroys a handler and registers a new one during the first event;
    // a removed handler must never be called again, whatever order the table visits.
    auto doomed = std::make_unique<RecordingHandler>();
    RecordingHandler latecomer;
    manager.RegisterInputHandler(doomed.get());
    owner.onEvent = [&] {
        if (doomed) {
            manager.UnRegisterInputHandler(doomed.get());
            doomed.reset();
            manager.RegisterInputHandler(&latecomer);
        }
    };
    Push(SDLK_1);
    Push(SDLK_2);
    Push(SDLK_3);
    manager.ProcessEvents();
    EXPECT_EQ(owner.received.size(), 3u);
    EXPECT_EQ(latecomer.received.size(), 2u);
    manager.UnRegisterInputHandler(&latecomer);
}

TEST_F(InputManagerTest, AHandlerThatPumpsEventsLeavesTheOuterHandingOutIntact) {
    // The owner pumps again during the first event, with a handler registered in between: the
    // inner pump hands its event to all three, and the outer one goes on to the handlers that
    // were registered when it began, so the latecomer never sees the first event.
    RecordingHandler hero;
    RecordingHandler latecomer;
    manager.RegisterInputHandler(&hero);
    bool pumped = false;
    owner.onEvent = [&] {
        if (pumped) {
            return;
        }
        pumped = true;
        manager.RegisterInputHandler(&latecomer);
        Push(SDLK_2);
        manager.ProcessEvents();
    };
    Push(SDLK_1);
    manager.ProcessEvents();
    using Received = RecordingHandler::Received;
    EXPECT_EQ(owner.received, (std::vector<Received>{{SDLK_1, true}, {SDLK_2, true}}));
    EXPECT_EQ(latecomer.received, (std::vector<Received>{{SDLK_2, true}}));
    ASSERT_EQ(hero.received.size(), 2u);
    EXPECT_EQ(std::count(hero.received.begin(), hero.received.end(), Received{SDLK_1, true}), 1);
    manager.UnRegisterInputHandler(&latecomer);
    manager.UnRegisterInputHandler(&hero);
}

TEST_F(InputManagerTest, HandlerFlagIsSetByRegistrationAndClearedByItsScope) {
    RecordingHandler hero;
    EXPECT_FALSE(manager.IsInputHandlerEnabled(&hero));
    manager.RegisterInputHandler(&hero);
    EXPECT_TRUE(manager.IsInputHandlerEnabled(&hero));
    {
        Movra::Input::DisabledInputHandlerScope disabled{manager, &hero};
        EXPECT_FALSE(manager.IsInputHandlerEnabled(&hero));
    }
    EXPECT_TRUE(manager.IsInputHandlerEnabled(&hero));
    manager.DisableInputHandler(&hero);
    EXPECT_FALSE(manager.IsInputHandlerEnabled(&hero));
    manager.EnableInputHandler(&hero);
    EXPECT_TRUE(manager.IsInputHandlerEnabled(&hero));
    manager.UnRegisterInputHandler(&hero);
}

TEST_F(InputManagerTest, OwnerIsRegisteredForTheManagersLife) {
    EXPECT_THROW(manager.RegisterInputHandler(&owner), std::runtime_error);
    EXPECT_TRUE(manager.IsInputHandlerEnabled(&owner));
}

}  // namespace
