// The game's own asset tree loads whole through the catalogue and the animator store, and every
// name the program looks up resolves to a resource of the kind it is used as.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "support/game_catalogue.hpp"
#include "support/render_window.hpp"
#include "support/with_mixer.hpp"

namespace {

using Movra::Resources::Type;

using GameAssetsTest = TestSupport::WithMixer<TestSupport::RenderWindowTest>;

TEST_F(GameAssetsTest, TheWholeTreeLoadsAndEveryNameTheProgramUsesResolves) {
    // The lookups below read the same shared instance that LoadGameCatalogue fills.
    auto& catalogue = Movra::Resources::ResourceManager::Instance();
    unsigned int reported = 0;
    unsigned int total = 0;
    // The progress callback keeps only the last report. The load counts as complete when the last
    // done count equals the total, which must not be zero.
    TestSupport::LoadGameCatalogue(*renderer, [&](unsigned int done, unsigned int all) {
        reported = done;
        total = all;
    });
    EXPECT_GT(total, 0u);
    EXPECT_EQ(reported, total);

    auto& animators = Movra::Animators::AnimatorManager::Instance();
    // The animators load only after the catalogue, from their own folder.
    animators.LoadAssets({TestSupport::AssetFolder("animators")});

    struct Named {
        const char* name;
        Type type;
    };
    // Each name is turned into an Id and its resource's type is compared. CheckNameId throws for
    // an unknown name, which fails the test with that name in the trace.
    const std::vector<Named> names = {
        {"terminal.font", Type::Font},
        {"big.outline.font", Type::Font},
        {"fraktur.font", Type::Font},
        {"v1.plans.tailset", Type::TileSet},
        {"game.logo", Type::Image},
        {"background.pistol", Type::Image},
        {"quillmark.logo", Type::Image},
        {"title.screen", Type::Image},
        {"introduction.london", Type::Image},
        {"introduction.plans", Type::Image},
        {"introduction.bunker.entry", Type::Image},
        {"controls.keyboard", Type::Image},
        {"controls.gamepad.joystick", Type::Image},
        {"end.screen", Type::Image},
        {"retro.screen", Type::Image},
        {"arrow.up", Type::Image},
        {"arrow.down", Type::Image},
        {"arrow.both", Type::Image},
        {"english.lang", Type::Image},
        {"polish.lang", Type::Image},
        {"czech.lang", Type::Image},
        {"slovak.lang", Type::Image},
        {"hungarian.lang", Type::Image},
        {"italian.lang", Type::Image},
        {"german.lang", Type::Image},
        {"french.lang", Type::Image},
        {"spanish.lang", Type::Image},
        {"click.sound", Type::Sound},
        {"lift.sound", Type::Sound},
        {"door.opening.sound", Type::Sound},
        {"key.collecting.sound", Type::Sound},
        {"drinking.sound", Type::Sound},
        {"eating.sound", Type::Sound},
        {"rifle.firing.sound", Type::Sound},
        {"death.sound", Type::Sound},
        {"finish.sound", Type::Sound},
        {"civil.alarm", Type::Sound},
        {"typewriting.sound", Type::Sound},
        {"footsteps.on.gravel", Type::Sound},
        {"crt.buzz.sound", Type::Sound},
        {"main.menu.music", Type::Music},
    };
    for (const Named& named : names) {
        SCOPED_TRACE(named.name);
        const auto& entry = catalogue.GetResource(catalogue.CheckNameId(named.name));
        EXPECT_EQ(entry.object().GetType(), named.type);
    }
    // The lift indicator reads the hero's idle pose as a picture of either kind.
    EXPECT_NO_THROW(
        catalogue.GetResource(catalogue.CheckNameId("tiber.idle.left")).graphicsMediaBase());

    // Each pose is switched to in turn and its collider is read right after the switch.
    const char* const poses[] = {"idle.left",  "idle.right", "go.left",    "go.right", "jump.left",
                                 "jump.right", "fall.left",  "fall.right", "smoke",    "die.left",
                                 "die.right",  "vomit.left", "vomit.right"};
    Movra::Animators::Animator player = animators.GetAnimator("player.animator");
    for (const char* pose : poses) {
        SCOPED_TRACE(pose);
        player.Switch(pose, 0, Movra::Resources::AnimationPlaybackMode::Default);
        // The hero's movement reads a rectangle collider from every pose.
        ASSERT_TRUE(player.GetCollider().has_value());
        EXPECT_EQ(player.GetCollider()->GetType(),
                  Movra::Colliders::ColliderType::RectangleCollider);
    }
    Movra::Animators::Animator hit = animators.GetAnimator("hit.animator");
    // For this animator only the switch to hit is checked, not its collider.
    EXPECT_NO_THROW(hit.Switch("hit", 0, Movra::Resources::AnimationPlaybackMode::Default));
}

}  // namespace
