// The game's level played headless on the committed tree: the first room, the Schleuse, walked
// and jumped through the real frame step, where the level checker's model says the hero goes.
#include <gtest/gtest.h>

#include "support/play_fixture.hpp"

namespace {

using Movra::Position;

class SecretBunkerWalkTest : public TestSupport::PlayTest {
  protected:
    /// Holds key for frames frames, then lets go and waits until he stands still.
    static void Hold(Game& game, SDL_Keycode key, int frames) {
        Press(game, key);
        Frames(game, frames);
        Release(game, key);
        Settle(game);
    }

    /// Walks him until he is at x.
    static void WalkTo(Game& game, int x) {
        const SDL_Keycode key = Pixels(game).x < x ? SDLK_RIGHT : SDLK_LEFT;
        Press(game, key);
        for (int frames = 0; frames < 1000 && Pixels(game).x != x; ++frames) {
            game.Frame();
        }
        Release(game, key);
        Settle(game);
    }

    /// A jump with sideways held, once the cool-down of the last one is over, until he stands
    /// again.
    static void Jump(Game& game, SDL_Keycode sideways) {
        Frames(game, 13);
        Press(game, sideways);
        Press(game, SDLK_UP);
        game.Frame();
        ASSERT_TRUE(game.jumpArc->active);
        Release(game, SDLK_UP);
        Release(game, sideways);
        Settle(game);
    }
};

// The room's floor is row 9 of the map (feet on y 200); the stones of the Lager's first steps
// rise from column 20 (x 400), one cell high, then two from column 21 (x 420).
TEST_F(SecretBunkerWalkTest, TheFirstRoomIsWalkedAndItsStepsClimbedAsTheModelHasIt) {
    BuildGameTree();
    auto game = Start();
    const Position start = game->scene.playerInitPosition;
    EXPECT_EQ(start, Position(70, 164));
    EXPECT_EQ(Pixels(*game), start);
    // He stands: the first frames find him on the floor, not falling to it.
    Settle(*game);
    EXPECT_EQ(Pixels(*game), start);

    // Right to the first stone, his right side against x 400; left to the room's west wall,
    // his left side against x 20.
    Hold(*game, SDLK_RIGHT, 600);
    EXPECT_EQ(Pixels(*game), Position(395, 164));
    Hold(*game, SDLK_LEFT, 600);
    EXPECT_EQ(Pixels(*game), Position(25, 164));

    // The route's first jumps: from the middle of column 18 onto the stone of column 20, two
    // cells across and one up, then one more cell up onto the stones of columns 21 and 22.
    WalkTo(*game, 370);
    EXPECT_EQ(Pixels(*game), Position(370, 164));
    Jump(*game, SDLK_RIGHT);
    EXPECT_EQ(Pixels(*game).y, 144);
    EXPECT_GE(Pixels(*game).x, 400);
    EXPECT_LT(Pixels(*game).x, 420);
    Jump(*game, SDLK_RIGHT);
    EXPECT_EQ(Pixels(*game).y, 124);
    EXPECT_GE(Pixels(*game).x, 420);
    EXPECT_LT(Pixels(*game).x, 460);
}

}  // namespace
