#include <gtest/gtest.h>

#include "support/play_fixture.hpp"

namespace {

using TestSupport::PlayTest;

const std::vector<std::string> kRoom = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#...@..........................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "================================",
};

class ScriptedWalkTest : public PlayTest {};

TEST_F(ScriptedWalkTest, HeroFallsAndLands) {
    Build(kRoom);
    auto game = Start();
    for (int i = 0; i < 60; ++i) {
        game->Frame();
        std::cout << i << " " << game->position.y << " "
                  << static_cast<int>(game->stateMachine.state) << std::endl;
    }
}

}  // namespace
