#include "engine/scenes/objects/text_object.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"

namespace {

using Movra::Scenes::TextObject;
using TestSupport::kBlack;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::Rect;

class TextObjectTest : public TestSupport::SceneObjectsTest {};

TEST_F(TextObjectTest, DrawsTheLineFromItsTopLeftCorner) {
    TextObject text(IdOf("mono"), {100, 50}, "AB", {});
    text.Draw(*renderer, Rect(0, 0, 320, 200), std::nullopt);
    EXPECT_EQ(PixelAt(100, 50), kRed);
    EXPECT_EQ(PixelAt(115, 57), kGreen);
    EXPECT_EQ(PixelAt(116, 50), kBlack);
}

TEST_F(TextObjectTest, OnlyATextBoxThatOverlapsTheViewIsDrawn) {
    // The view is narrower than the screen, so a text culled at its right edge would otherwise
    // show beside it. A box that ends at the view's left edge lies off the screen either way.
    const Movra::Rectangle view = Rect(100, 0, 50, 200);
    struct Row {
        int x;
        int probeX;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {85, 0, kGreen},    // box 85..100: its last column, of "B", is on the view's first
        {149, 49, kRed},    // starts on the view's last column
        {150, 50, kBlack},  // starts just past it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("text at x " + std::to_string(row.x));
        ClearFrame();
        TextObject text(IdOf("mono"), {row.x, 50}, "AB", {});
        text.Draw(*renderer, view, std::nullopt);
        EXPECT_EQ(PixelAt(row.probeX, 50), row.expected);
    }
}

TEST_F(TextObjectTest, TheColliderCoversTheTextsBox) {
    TextObject text(IdOf("mono"), {100, 50}, "AB", {});
    EXPECT_EQ(text.GetColliders(Rect(116, 50, 4, 4), std::nullopt, std::nullopt).size(), 0u);
    const auto colliders = text.GetColliders(Rect(114, 56, 4, 4), std::nullopt, std::nullopt);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0].collider.GetName(), "letters");
}

}  // namespace
