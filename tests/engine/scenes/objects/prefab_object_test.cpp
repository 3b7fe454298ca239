/*
 * Tests PrefabObject, a placement that holds copies of a prefab's member objects at positions
 * relative to its own. The placement's position, state, attributes and own modifiers drive the
 * group. Members are drawn and collide offset by the placement, its state gates theirs, and flips
 * pass down to every member. Each placement keeps separate member copies, while the members'
 * modifier instances are shared. The sound fixture checks that copied sound members also play on
 * separate channels.
 */
#include "engine/scenes/objects/prefab_object.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenes/modifiers/position_modifier.hpp"
#include "support/scene_doubles.hpp"
#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::ImageObject;
using Movra::Scenes::ModifierList;
using Movra::Scenes::ObjectAttributes;
using Movra::Scenes::ObjectState;
using Movra::Scenes::ObjectVariant;
using Movra::Scenes::PositionModifier;
using Movra::Scenes::PositionModifierMode;
using Movra::Scenes::PrefabObject;
using Movra::Scenes::SoundObject;
using Movra::Scenes::TextObject;
using Movra::Scenes::TilesMatrixObject;
using TestSupport::kBlack;
using TestSupport::kRed;
using TestSupport::Rect;

// A red member at offset (8, 0) therefore appears at x 108 on screen.
constexpr Position kPlacement{100, 50};
const Movra::Rectangle kView = Rect(0, 0, 320, 200);
constexpr ObjectAttributes kFlipH{true, false};

// Builds a position modifier moving between two points in the given mode, with the optional
// attributes passed as its target attributes. In these tests At(1000) reaches the end of a Once
// move.
std::shared_ptr<PositionModifier> Move(Position from, Position to, PositionModifierMode mode,
                                       std::optional<ObjectAttributes> toAttributes = {}) {
    return std::make_shared<PositionModifier>(from, to, std::nullopt, toAttributes, mode, 1000,
                                              std::nullopt, 0);
}

class PrefabObjectTest : public TestSupport::SceneObjectsTest {
  protected:
    // Each member is an image of the red resource at a position relative to the placement.
    ImageObject Red(Position at, const ModifierList& modifiers = {}) {
        return ImageObject(IdOf("red"), at, std::nullopt, -1, std::nullopt, modifiers);
    }

    void Draw(PrefabObject& prefab) {
        ClearFrame();
        prefab.Draw(*renderer, kView, std::nullopt);
    }

    // The placement's own copy of its first member, so tests can read and change that copy.
    static ImageObject& FirstImage(PrefabObject& prefab) {
        return std::get<ImageObject>(prefab.GetMembers().front());
    }

    std::vector<std::string> log;
};

TEST_F(PrefabObjectTest, MembersStandAndMoveWithThePlacement) {
    PrefabObject prefab(kPlacement, {Red({8, 0})}, std::nullopt,
                        {Move(kPlacement, {120, 50}, PositionModifierMode::Once)});
    prefab.Start();
    Draw(prefab);
    // Before any time passes, the member stands at the placement plus its offset: 100 + 8 = 108.
    EXPECT_EQ(PixelAt(108, 50), kRed);
    At(1000);
    Draw(prefab);
    // After the move the placement is at x 120, so the member is drawn at 128 and its old spot is
    // empty.
    EXPECT_EQ(PixelAt(128, 50), kRed);
    EXPECT_EQ(PixelAt(120, 50), kBlack);
    const auto colliders = prefab.GetColliders(kView, std::nullopt, std::nullopt);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0].position, Position(128, 50));
    // The member's own position stays relative; only drawing and colliders add the placement's
    // position.
    EXPECT_EQ(FirstImage(prefab).position, Position(8, 0));
}

TEST_F(PrefabObjectTest, ThePlacementsStateGatesTheWholeGroup) {
    PrefabObject prefab(
        kPlacement, {Red({0, 0}, {Move({0, 0}, {100, 0}, PositionModifierMode::Loop)})},
        std::nullopt, {std::make_shared<TestSupport::RecordingModifier>(log, "own")});
    prefab.Start();
    prefab.state = ObjectState::Hidden;
    At(500);
    Draw(prefab);
    // The hidden placement draws nothing of its member, either at the member's start or where its
    // loop would have taken it.
    EXPECT_EQ(PixelAt(100, 50), kBlack);
    EXPECT_EQ(PixelAt(150, 50), kBlack);
    // The member's modifier froze; the placement's own kept running.
    EXPECT_EQ(FirstImage(prefab).position, Position(0, 0));
    EXPECT_EQ(log.back(), "own update");
    EXPECT_TRUE(prefab.GetColliders(kView, std::nullopt, std::nullopt).empty());

    prefab.state = ObjectState::Visible;
    Draw(prefab);
    // At time 500 the member's loop puts it at x 50, which is drawn at 100 + 50 once the placement
    // is visible.
    EXPECT_EQ(PixelAt(150, 50), kRed);
    // Visible alone is not enough for colliders.
    EXPECT_TRUE(prefab.GetColliders(kView, std::nullopt, std::nullopt).empty());

    prefab.state = ObjectState::Collidable;
    // The group collides only while both the placement and the member are collidable.
    EXPECT_EQ(prefab.GetColliders(kView, std::nullopt, std::nullopt).size(), 1u);
    FirstImage(prefab).state = ObjectState::Visible;
    EXPECT_TRUE(prefab.GetColliders(kView, std::nullopt, std::nullopt).empty());
}

TEST_F(PrefabObjectTest, FlipsReachEveryMemberWithoutMirroringTheirPlaces) {
    TextObject upsideDown(IdOf("mono"), {16, 0}, "A", {});
    upsideDown.SetAttributes(ObjectAttributes{false, true});
    // The text member brings its own vertical flip into the prefab.
    const std::vector<ObjectVariant> members = {Red({8, 0}), upsideDown};

    // Without attributes each member keeps its own flips.
    PrefabObject plain(kPlacement, members, std::nullopt, {});
    EXPECT_EQ(std::get<TextObject>(plain.GetMembers()[1]).GetAttributes(),
              (ObjectAttributes{false, true}));

    // Given attributes replace every member's, including the text member's vertical flip.
    PrefabObject flipped(kPlacement, members, kFlipH, {});
    for (const ObjectVariant& member : flipped.GetMembers()) {
        std::visit([](const auto& object) { EXPECT_EQ(object.GetAttributes(), kFlipH); }, member);
    }
    // Mirrored about its own anchor at x 108, which stays where it was.
    Draw(flipped);
    EXPECT_EQ(PixelAt(104, 50), kRed);
    EXPECT_EQ(PixelAt(108, 50), kBlack);
    // Flipping does not change the member's relative offset.
    EXPECT_EQ(FirstImage(flipped).position, Position(8, 0));

    // As with any object, an empty optional changes nothing, while a value is passed down to the
    // members.
    flipped.SetAttributes(std::nullopt);
    EXPECT_EQ(FirstImage(flipped).GetAttributes(), kFlipH);
    plain.SetAttributes(ObjectAttributes{false, true});
    EXPECT_EQ(FirstImage(plain).GetAttributes(), (ObjectAttributes{false, true}));
}

TEST_F(PrefabObjectTest, APlacementsPositionModifierHandsItsFlipsToTheMembers) {
    PrefabObject prefab(kPlacement, {Red({8, 0})}, std::nullopt,
                        {Move(kPlacement, {200, 50}, PositionModifierMode::PingPongLoop, kFlipH)});
    prefab.Start();
    At(500);
    Draw(prefab);
    // Halfway along the first leg the member still has no flip.
    EXPECT_FALSE(FirstImage(prefab).GetAttributes().flipH);
    At(1250);
    Draw(prefab);
    // At 1250, past the first leg, the modifier has set the flip on the placement, and the
    // placement has passed it to its member.
    EXPECT_TRUE(prefab.GetAttributes().flipH);
    EXPECT_TRUE(FirstImage(prefab).GetAttributes().flipH);
}

TEST_F(PrefabObjectTest, PlacementsAreIndependentButShareTheMembersModifiers) {
    const auto shared = std::make_shared<TestSupport::RecordingModifier>(log, "member");
    const std::vector<ObjectVariant> members = {Red({8, 0}, {shared})};
    PrefabObject first(kPlacement, members, std::nullopt, {});
    // Two placements built from one member list each get their own copy of that list.
    PrefabObject second({200, 50}, members, std::nullopt, {});
    FirstImage(first).state = ObjectState::Hidden;
    FirstImage(first).position = {0, 8};
    // Changes to first's member copy leave second's copy collidable and at its original offset.
    EXPECT_EQ(FirstImage(second).state, ObjectState::Collidable);
    EXPECT_EQ(FirstImage(second).position, Position(8, 0));
    // Both copies point at the same modifier instance.
    EXPECT_EQ(FirstImage(first).GetModifiers()[0], shared);
    EXPECT_EQ(FirstImage(second).GetModifiers()[0], shared);

    // Start and Stop reach every member whatever the states.
    first.state = ObjectState::Disabled;
    // Both the placement and its member are disabled, yet Start still reaches the member's
    // modifier.
    FirstImage(first).state = ObjectState::Disabled;
    first.Start();
    second.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"member start", "member start"}));
}

TEST_F(PrefabObjectTest, CollidersFollowTheOrderOfTheMembers) {
    // The image is listed before the tile map, so its collider comes first.
    PrefabObject prefab(kPlacement,
                        {Red({32, 0}), TilesMatrixObject(IdOf("tiles"), {0, 0}, {{0}}, {})},
                        std::nullopt, {});
    const auto colliders = prefab.GetColliders(kView, std::nullopt, std::nullopt);
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0].collider.GetName(), "red.box");
    // The image at offset 32 collides at 100 + 32.
    EXPECT_EQ(colliders[0].position, Position(132, 50));
    EXPECT_EQ(colliders[1].collider.GetName(), "wall");
    // The tile map at offset (0, 0) collides at the placement itself.
    EXPECT_EQ(colliders[1].position, kPlacement);
}

class PrefabSoundTest : public TestSupport::WithMixer<TestSupport::SceneObjectsTest> {
  protected:
    void SetUp() override {
        WithMixer::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // A 2000 ms tone that loops endlessly keeps both channels busy for the whole test.
        TestSupport::WriteToneWav(dir.Path() / "hum.wav", 2000);
        const auto description =
            dir.Write("hum.json", R"({"sfx": {"sounds": [{"name.id": "hum", "loop": -1}]}})");
        catalogue.parseSampleJson((dir.Path() / "hum.wav").string(), description.string(), {});
    }

    static const SoundObject& Member(const PrefabObject& prefab) {
        return std::get<SoundObject>(prefab.GetMembers().front());
    }
};

TEST_F(PrefabSoundTest, EachPlacementPlaysItsOwnChannelAndStopsItEvenWhenHidden) {
    const std::vector<ObjectVariant> members = {SoundObject(IdOf("hum"), {0, 0}, 0, {})};
    PrefabObject first(kPlacement, members, std::nullopt, {});
    PrefabObject second({200, 50}, members, std::nullopt, {});
    for (PrefabObject* prefab : {&first, &second}) {
        prefab->Start();
        prefab->Draw(*renderer, kView, std::nullopt);
    }
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Each placement's member holds its own sound, so each played on its own channel.
    EXPECT_NE(&Member(first).GetSound(), &Member(second).GetSound());

    first.state = ObjectState::Hidden;
    // Stop on a hidden placement still halts its member's sound, and only that placement's.
    first.Stop();
    EXPECT_FALSE(Member(first).GetSound().IsPlaying());
    EXPECT_TRUE(Member(second).GetSound().IsPlaying());
}

}  // namespace
