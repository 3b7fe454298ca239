/*
 * Tests Animation, a graphics resource built from a texture, a list of frames, an fps and a
 * playback mode. The mode tests check that stringToEnum turns names into modes, that enumToString
 * gives their texts and that isLoopMode picks the looping ones. The construction tests show the
 * order of the argument checks: frame rectangles are checked against the texture first, then
 * frames must exist, fps must be positive, and an NTimes count must be given exactly when the mode
 * is not a loop mode. The drawing tests use the render fixture to check that each frame is placed
 * by its own anchor and size.
 */
#include "engine/resources/graphics/animation.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/render/texture_scope.hpp"
#include "support/thrown.hpp"
#include "tests/support/render_fixture.hpp"

namespace {

using Movra::Position;
using Movra::Resources::Animation;
using Movra::Resources::AnimationPlaybackMode;
using Movra::Resources::Frame;
using TestSupport::ThrownMessage;

// The function signature that starts every error message thrown by the Animation constructor.
const std::string kAnimation =
    "Movra::Resources::Animation::Animation(Movra::Resources::Id, const SDL2::TextureScope&, const "
    "std::vector<Movra::Resources::Frame>&, int, Movra::Resources::AnimationPlaybackMode, "
    "std::optional<int>, const std::optional<Movra::Colliders::Collider>&)";
// Prefix of the messages from the texture-rectangle check that Animation calls for its frames.
const std::string kValidate =
    "void Movra::Resources::GraphicsMediaBase::ValidateRectInTexture(const SDL2::Rect&, "
    "std::optional<int>) const";

// Casts a raw int to a mode, so values outside the named modes (-1, 6, -2) can be tested too.
AnimationPlaybackMode Mode(int value) {
    return static_cast<AnimationPlaybackMode>(value);
}

// Builds a frame on row 0 of the texture at column x, 16 by 16 by default, anchored at its corner.
Frame At(int x, int w = 16, int h = 16, Position anchor = Position(0, 0)) {
    return Frame{SDL2::Rect(x, 0, w, h), anchor};
}

TEST(AnimationModesTest, NamesToModes) {
    const struct {
        const char* name;
        int mode;
    } accepted[] = {{"normal", 0},       {"normal.loop", 1}, {"loop", 1},         {"reverse", 2},
                    {"reverse.loop", 3}, {"pingpong", 4},    {"pingpong.loop", 5}};
    for (const auto& item : accepted) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(Animation::stringToEnum(item.name), Mode(item.mode));
    }
    // Names are matched exactly and case-sensitively; the ".ntimes" texts that enumToString gives
    // are not accepted back as names.
    for (const char* name : {"Normal", "normal.ntimes", "default", "", "LOOP"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ThrownMessage<std::invalid_argument>([&] { Animation::stringToEnum(name); }),
                  std::string("static Movra::Resources::AnimationPlaybackMode "
                              "Movra::Resources::Animation::stringToEnum(const string&) invalid "
                              "playback mode '") +
                      name + "'");
    }
}

TEST(AnimationModesTest, ModeTextsAndLoopModes) {
    const struct {
        int mode;
        const char* text;
        bool loops;
    } cases[] = {{-1, "default", false},           {0, "normal.ntimes", false},
                 {1, "normal.loop", true},         {2, "reverse.ntimes", false},
                 {3, "reverse.loop", true},        {4, "pingpong.ntimes", false},
                 {5, "pingpong.loop", true},       {6, "unimplemented-mode", false},
                 {-2, "unimplemented-mode", false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.mode);
        EXPECT_EQ(Animation::enumToString(Mode(item.mode)), item.text);
        EXPECT_EQ(Animation::isLoopMode(Mode(item.mode)), item.loops);
    }
}

using AnimationTest = ResourceTests::RenderFixture;

TEST_F(AnimationTest, ConstructionChecksInOrder) {
    const auto& texture = MakePlainTexture(64, 16, 0xFFFFFFFF);
    const std::vector<Frame> two{At(0), At(16)};
    const struct {
        const char* label;
        std::vector<Frame> frames;
        int fps;
        int mode;
        std::optional<int> ntimes;
        std::string message;
    } failures[] = {
        {"no frames before fps", {}, 0, 0, 1, kAnimation + " no frames defined!"},
        {"fps 0", two, 0, 0, 1, kAnimation + " required fps > 0"},
        {"fps negative", two, -5, 1, std::nullopt, kAnimation + " required fps > 0"},
        {"ntimes in a loop", two, 12, 1, 3,
         kAnimation + " NTimes defined for normal.loop (non NTimes playback mode)"},
        {"no ntimes", two, 12, 4, std::nullopt,
         kAnimation + " missing NTimes for pingpong.ntimes (NTimes playback mode)"},
        {"default needs ntimes", two, 12, -1, std::nullopt,
         kAnimation + " missing NTimes for default (NTimes playback mode)"},
        // A rectangle outside the texture is reported before any of the checks.
        {"bad rectangle first",
         {At(0), At(56)},
         0,
         1,
         3,
         kValidate + " frame[1] invalid rect.x & rect.width (56 -> 16), required rect.x + "
                     "rect.width <= texture.width"},
        {"third frame",
         {At(0), At(16), At(-2)},
         12,
         1,
         std::nullopt,
         kValidate + " frame[2] invalid rect.x (-2), required >= 0"},
        {"one frame has no index",
         {At(-2)},
         12,
         1,
         std::nullopt,
         kValidate + " invalid rect.x (-2), required >= 0"},
    };
    for (const auto& item : failures) {
        SCOPED_TRACE(item.label);
        EXPECT_EQ(ThrownMessage<std::invalid_argument>([&] {
                      Animation(1, texture, item.frames, item.fps, Mode(item.mode), item.ntimes,
                                std::nullopt);
                  }),
                  item.message);
    }
    // An NTimes count of 0 is accepted for a counted mode and kept as given.
    const Animation counted(1, texture, two, 12, Mode(0), 0, std::nullopt);
    EXPECT_EQ(counted.GetNTimes(), 0);
    const Animation looped(2, texture, two, 12, Mode(5), std::nullopt, std::nullopt);
    EXPECT_EQ(looped.GetPlaybackMode(), Mode(5));
    EXPECT_EQ(looped.GetFps(), 12);
    EXPECT_EQ(looped.GetFrameCount(), 2);
    EXPECT_EQ(looped.GetType(), Movra::Resources::Type::Animation);
}

TEST_F(AnimationTest, FrameAccessorsAreChecked) {
    const auto& texture = MakePlainTexture(64, 32, 0xFFFFFFFF);
    // Frame 0 is 8 by 8 anchored at (1, 2) and frame 1 is 24 by 32 anchored at (3, 4); the
    // accessors without an index report frame 0.
    const Animation animation(1, texture,
                              {At(0, 8, 8, Position(1, 2)), At(8, 24, 32, Position(3, 4))}, 10,
                              Mode(1), std::nullopt, std::nullopt);
    EXPECT_EQ(animation.GetWidth(), 8);
    EXPECT_EQ(animation.GetHeight(), 8);
    EXPECT_EQ(animation.GetAnchor(), Position(1, 2));
    EXPECT_EQ(animation.GetWidth(1), 24);
    EXPECT_EQ(animation.GetHeight(1), 32);
    EXPECT_EQ(animation.GetAnchor(1), Position(3, 4));
    // Indexes below 0 or at or past the frame count throw std::out_of_range rather than reading
    // past the list.
    for (int frame : {-1, 2, 1000}) {
        SCOPED_TRACE(frame);
        EXPECT_THROW(animation.GetWidth(frame), std::out_of_range);
        EXPECT_THROW(animation.GetHeight(frame), std::out_of_range);
        EXPECT_THROW(animation.GetAnchor(frame), std::out_of_range);
    }
}

TEST_F(AnimationTest, DrawsOneFrameByItsOwnAnchor) {
    // Frame 0 is red, frame 1 green; their anchors differ but mark the same pixel.
    const auto& texture =
        MakeTexture(32, 16, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0xFF00FF00u; });
    const Animation animation(1, texture,
                              {At(0, 16, 16, Position(2, 3)), At(16, 8, 8, Position(7, 7))}, 10,
                              Mode(1), std::nullopt, std::nullopt);
    // The frame's top-left corner is the draw point minus its anchor: (100 - 2, 50 - 3) = (98,
    // 47), so the anchor pixel lands on (100, 50).
    animation.Draw(*renderer, Position(100, 50), {}, 0, std::nullopt, std::nullopt);
    EXPECT_EQ(DrawnArea().ToString(), "(x:98, y:47)[w:16, h:16]");
    EXPECT_EQ(PixelAt(100, 50), 0xFFFF0000u);
    Clear();
    // Frame 1 uses its own anchor and size: (100 - 7, 50 - 7) = (93, 43), 8 by 8.
    animation.Draw(*renderer, Position(100, 50), {}, 1, std::nullopt, std::nullopt);
    EXPECT_EQ(DrawnArea().ToString(), "(x:93, y:43)[w:8, h:8]");
    EXPECT_EQ(PixelAt(100, 50), 0xFF00FF00u);
    Clear();
    // Flipped horizontally, the anchor is mirrored within the 8-pixel frame, so the left edge
    // moves to 99 instead of 93.
    animation.Draw(*renderer, Position(100, 50), {true, false}, 1, std::nullopt, std::nullopt);
    EXPECT_EQ(DrawnArea().ToString(), "(x:99, y:43)[w:8, h:8]");

    Clear();
    // A frame index past the end throws before anything is drawn; the empty area at (-1, -1) shows
    // the target is untouched.
    EXPECT_THROW(animation.Draw(*renderer, Position(100, 50), {}, 2, std::nullopt, std::nullopt),
                 std::out_of_range);
    EXPECT_EQ(DrawnArea().ToString(), "(x:-1, y:-1)[w:0, h:0]");
}

}  // namespace
