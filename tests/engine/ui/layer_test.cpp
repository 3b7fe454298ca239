// User-interface objects, entries, containers and layers over a small catalogue, drawn on the
// dummy renderer and read back pixel by pixel.
#include "engine/ui/layer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/animation_object.hpp"
#include "engine/ui/image_object.hpp"
#include "engine/ui/images_matrix_object.hpp"
#include "engine/ui/objects_factory.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "tests/support/animation_fixture.hpp"

namespace {

using Movra::Position;
using Movra::UI::Container;
using Movra::UI::Entry;
using Movra::UI::Layer;
using TestSupport::kFrameColours;
using TestSupport::ThrownMessage;

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

/// The animation set of the animation fixture (frame i of "walk" painted kFrameColours[i], a
/// frame every 100 ms, looping), a plain white picture and a matrix of two white pictures, with
/// the objects made by a factory of the test's own.
class UiLayerTest : public TestSupport::AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        LoadGraphics("white", 20, 10, R"({"gfx": {"images": [
            {"name.id": "white", "width": 10, "height": 10},
            {"name.id": "white.too", "offset.x": 10, "width": 10, "height": 10}]}})",
                     {{0, 0, 20, 10, kWhite}});
        const auto compound = dir.Write("matrix.json", R"({"gfx": {"images.matrices": [
            {"name.id": "pair", "columns": 2, "resource.ref.ids": ["white", "white.too"]}]}})");
        catalogue.parseCompoundsJson(compound.string(), {});
    }

    /// A new object of the named resource.
    Movra::UI::Object& Make(const std::string& name, const Position& position,
                            std::optional<int> alpha = std::nullopt) {
        return factory.newObject(Named(name).object(), position, alpha);
    }

    /// A layer of one container per list of objects.
    static Layer LayerOf(const std::vector<std::vector<Movra::UI::Object*>>& lists) {
        std::vector<Container> containers;
        for (const auto& list : lists) {
            Container container;
            for (Movra::UI::Object* object : list) {
                container.entries.emplace_back(*object);
            }
            containers.push_back(container);
        }
        return Layer(Movra::Size(320, 200), containers);
    }

    /// The texture that every picture of the white file shares.
    SDL_Texture* WhiteTexture() const { return Named("white").image().GetTexture().texture; }

    Movra::UI::ObjectsFactory factory;
};

/// Whether every colour channel of pixel is within 2 of value (blending rounds either way).
bool GreyNear(std::uint32_t pixel, int value) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - value) > 2) {
            return false;
        }
    }
    return true;
}

TEST_F(UiLayerTest, OpacityComesFromTheObjectForOneDrawOnly) {
    // The picture's texture carries an opacity of its own, which objects without alpha use and
    // which every draw leaves as it found it.
    ASSERT_EQ(SDL_SetTextureAlphaMod(WhiteTexture(), 64), 0) << SDL_GetError();
    struct Case {
        const char* what;
        const char* resource;
        std::optional<int> alpha;
        int grey;
    };
    const std::vector<Case> cases = {
        {"image, half", "white", 128, 128},
        {"image, only the low eight bits count", "white", 256, 0},
        {"image, low eight bits of a large value", "white", 0x1FF, 255},
        {"image without alpha: the texture's own", "white", std::nullopt, 64},
        {"matrix ignores its alpha", "pair", 128, 64},
        {"matrix ignores a transparent alpha", "pair", 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Movra::UI::Object& object = Make(c.resource, {30, 40}, c.alpha);
        ClearFrame();
        object.Draw(*renderer);
        EXPECT_TRUE(GreyNear(PixelAt(35, 45), c.grey)) << std::hex << PixelAt(35, 45);
        EXPECT_EQ(PixelAt(29, 45), kBlack);
        Uint8 after = 0;
        SDL_GetTextureAlphaMod(WhiteTexture(), &after);
        EXPECT_EQ(after, 64);
    }
}

TEST_F(UiLayerTest, AnAnimationDrawsItsPlayersFrameWithItsAlpha) {
    Movra::UI::Object& plain = Make("walk", {0, 0});
    Movra::UI::Object& faded = Make("walk", {20, 0}, 128 + 256);
    plain.Start();
    faded.Start();
    At(150);
    ClearFrame();
    plain.Draw(*renderer);
    faded.Draw(*renderer);
    EXPECT_EQ(PixelAt(5, 5), kFrameColours[1]);
    const std::uint32_t half = PixelAt(25, 5);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 128, 2) << std::hex << half;
    EXPECT_EQ(half & 0xFF00FF, 0u);
}

TEST_F(UiLayerTest, ACopyOfALayerSharesItsObjectsAndItsAnimations) {
    // Two containers: a white picture, then an animation drawn over its right half.
    Layer original = LayerOf({{&Make("white", {0, 0})}, {&Make("walk", {5, 0})}});
    Layer copy = original;
    ASSERT_EQ(copy.containers.size(), 2u);
    EXPECT_EQ(&copy.containers[1].entries[0].object(), &original.containers[1].entries[0].object());

    original.Start();
    At(250);
    ClearFrame();
    copy.Draw(*renderer);
    EXPECT_EQ(PixelAt(2, 2), kWhite);
    EXPECT_EQ(PixelAt(8, 2), kFrameColours[2]) << "the later container draws over the earlier";

    // Starting the copy, as every new game does, restarts what the original shows too.
    copy.Start();
    ClearFrame();
    original.Draw(*renderer);
    EXPECT_EQ(PixelAt(8, 2), kFrameColours[0]);
    At(380);
    ClearFrame();
    original.Draw(*renderer);
    EXPECT_EQ(PixelAt(8, 2), kFrameColours[1]);

    // Stopping freezes the frame last shown.
    copy.Stop();
    At(700);
    ClearFrame();
    original.Draw(*renderer);
    EXPECT_EQ(PixelAt(8, 2), kFrameColours[1]);
}

TEST_F(UiLayerTest, AnEntryHandsOutOnlyTheKindItHolds) {
    Movra::UI::Object& image = Make("white", {0, 0});
    Movra::UI::Object& animation = Make("walk", {0, 0});
    Movra::UI::Object& matrix = Make("pair", {0, 0});
    EXPECT_EQ(&Entry(image).imageObject(), &image);
    EXPECT_EQ(&Entry(animation).animationObject(), &animation);

    const std::string imageId = std::to_string(IdOf("white"));
    EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { Entry(image).animationObject(); }),
              "Movra::UI::AnimationObject& Movra::UI::Entry::animationObject() const object with "
              "id=" +
                  imageId + " is not UI::AnimationObject");
    EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { Entry(animation).imageObject(); }),
              "Movra::UI::ImageObject& Movra::UI::Entry::imageObject() const object with id=" +
                  std::to_string(IdOf("walk")) + " is not UI::ImageObject");
    EXPECT_THROW(Entry(matrix).imageObject(), std::runtime_error);
    EXPECT_THROW(Entry(matrix).animationObject(), std::runtime_error);
}

TEST_F(UiLayerTest, ObjectsRefuseAnUnknownIdAndAResourceOfAnotherClass) {
    using Movra::UI::AnimationObject;
    using Movra::UI::ImageObject;
    using Movra::UI::ImagesMatrixObject;
    const Movra::Resources::Id unknown = 9999;
    {
        TestSupport::StreamCapture errors(std::cerr);
        EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { ImageObject(unknown, {}, {}); }),
                  "Resource not found with id: 9999");
        EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { AnimationObject(unknown, {}, {}); }),
                  "Resource not found with id: 9999");
        EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { ImagesMatrixObject(unknown, {}, {}); }),
                  "Resource not found with id: 9999");
        EXPECT_EQ(errors.Text(),
                  "Resource not found: id=9999\nResource not found: id=9999\nResource not found: "
                  "id=9999\n");
    }
    EXPECT_THROW(ImageObject(IdOf("walk"), {}, {}), std::bad_cast);
    EXPECT_THROW(AnimationObject(IdOf("white"), {}, {}), std::bad_cast);
    EXPECT_THROW(ImagesMatrixObject(IdOf("white"), {}, {}), std::bad_cast);
}

}  // namespace
