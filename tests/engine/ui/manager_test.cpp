// The layout manager over a small catalogue: where the layout algorithm puts every object, how
// a bad layout file fails, and which files are passed over.
#include "engine/ui/manager.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/catalogue/description_file.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"
#include "support/window_settings.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

using Movra::Position;
using Movra::UI::Layer;
using Movra::UI::ManagerCore;

// Signatures as the manager writes them into its messages: kLoadAssets ends the report LoadAssets
// prints to std::cerr on failure, and kParseContainer begins the messages about a bad container.
const std::string kLoadAssets =
    "void Movra::UI::ManagerCore::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&)";
const std::string kParseContainer =
    "Movra::UI::Container Movra::UI::ManagerCore::parseContainer(const json&, const "
    "Movra::Size&)";

/// A 320 by 200 logical screen and a catalogue of pictures of known sizes and anchors, an
/// animation, an images matrix and a sound.
class ManagerTest : public TestSupport::WithMixer<TestSupport::CatalogueTest> {
  protected:
    // Stops when the mixer base has failed fatally, since the steps below load a sound into the
    // catalogue.
    void SetUp() override {
        WithMixer::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::UseWindowSettings("ui-test", 1, false);
        // A 100 by 16 sheet with pictures at offsets 0, 16, 32, 48 and 64 and the spin animation
        // at 80; i16a4 and i16a8 carry anchors that move where a picture's position is reported.
        LoadGraphics("shapes", 100, 16, R"({"gfx": {
            "images": [
              {"name.id": "i16", "width": 16, "height": 16},
              {"name.id": "i16a4", "offset.x": 16, "width": 16, "height": 16,
               "anchor": {"x": 4, "y": 4}},
              {"name.id": "i10", "offset.x": 32, "width": 10, "height": 10},
              {"name.id": "i16x8", "offset.x": 48, "width": 16, "height": 8},
              {"name.id": "i16a8", "offset.x": 64, "width": 16, "height": 16,
               "anchor": {"x": 8, "y": 8}}],
            "animations": [{"name.id": "spin", "fps": 5, "offset.x": 80, "width": 10,
                            "height": 10}]}})");
        // pair is a two-column matrix of two 10-pixel pictures, so it is 20 wide, as the stepping
        // case below relies on.
        const auto compound = dir.Write("pair.json", R"({"gfx": {"images.matrices": [
            {"name.id": "pair", "columns": 2, "resource.ref.ids": ["i10", "i10"]}]}})");
        catalogue.parseCompoundsJson(compound.string(), {});
        // A sound gives the catalogue a resource that is neither a picture nor an animation, which
        // the layout must refuse.
        TestSupport::WriteToneWav(dir.Path() / "beep.wav", 20);
        const auto sound =
            dir.Write("beep.json", R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0}]}})");
        catalogue.parseSampleJson((dir.Path() / "beep.wav").string(), sound.string(), {});
    }

    /// A layout file named "t" on an 8 by 8 grid with the given containers.
    static std::string Layout(const std::string& containers) {
        // Margins are counted in grid cells of this 8 by 8 size, so horizontal.g 1 is 8 pixels and
        // vertical.g 2 is 16.
        return R"({"ui": {"name.id": "t", "layer": {"grid.definition": {"width": 8, "height": 8},
                  "containers": [)" +
               containers + "]}}}";
    }

    /// The positions of every object of the layer, container by container.
    static std::vector<Position> Positions(const Layer& layer) {
        // Flattened container by container, then entry by entry, so a case lists positions in file
        // order.
        std::vector<Position> positions;
        for (const auto& container : layer.containers) {
            for (const auto& entry : container.entries) {
                positions.push_back(entry.object().GetPosition());
            }
        }
        return positions;
    }

    /// The layer that a fresh manager reads from a file of the given text.
    std::vector<Position> LaidOut(const std::string& text) {
        // A fresh manager each time, so reusing the name "t" never meets a layout already loaded.
        ManagerCore manager;
        manager.parseJson(dir.Write("layout.json", text).string());
        return Positions(manager.layers.at("t"));
    }
};

TEST_F(ManagerTest, ContainersHangOnTheirAnchorAndGrowAwayFromIt) {
    struct Case {
        const char* what;
        const char* container;
        std::vector<Position> positions;
    };
    const std::vector<Case> cases = {
        {"row from the top left corner, margins and spacing",
         R"({"anchor": "top.left", "margin": {"horizontal.g": 1, "vertical.g": 1},
             "direction": "horizontal", "spacing": 2,
             "objects": [{"resource.ref.id": "i16"}, {"resource.ref.id": "i16"}]})",
         {{8, 8}, {26, 8}}},
        {"row centred under the top edge",
         R"({"anchor": "top", "margin": {"horizontal.g": 0, "vertical.g": 1},
             "direction": "horizontal", "objects": [{"resource.ref.id": "i10"},
             {"resource.ref.id": "i10"}, {"resource.ref.id": "i10"}]})",
         {{145, 8}, {155, 8}, {165, 8}}},
        {"row centred over the bottom edge",
         R"({"anchor": "bottom", "margin": {"horizontal.g": 0, "vertical.g": 2},
             "direction": "horizontal", "spacing": 4,
             "objects": [{"resource.ref.id": "i16x8"}, {"resource.ref.id": "i16x8"}]})",
         {{142, 183}, {162, 183}}},
        {"column centred on the right edge",
         R"({"anchor": "right", "margin": {"horizontal.g": 1, "vertical.g": 0},
             "direction": "vertical", "spacing": 0,
             "objects": [{"resource.ref.id": "i16"}, {"resource.ref.id": "i16"}]})",
         {{311, 84}, {311, 100}}},
        {"bottom right column of a centre-anchored picture",
         R"({"anchor": "bottom.right", "margin": {"horizontal.g": 1, "vertical.g": 1},
             "direction": "vertical", "objects": [{"resource.ref.id": "i16a8"}]})",
         {{303, 183}}},
        {"centre: no margin, column centred on the middle",
         R"({"anchor": "center", "margin": {"horizontal.g": 3, "vertical.g": 3},
             "direction": "vertical",
             "objects": [{"resource.ref.id": "i16"}, {"resource.ref.id": "i16"}]})",
         {{160, 84}, {160, 100}}},
        {"a picture anchored at (4, 4) still begins at the start",
         R"({"anchor": "top.left", "margin": {"horizontal.g": 1, "vertical.g": 1},
             "direction": "horizontal", "objects": [{"resource.ref.id": "i16a4"}]})",
         {{12, 12}}},
        {"half of a negative length truncates toward zero",
         R"({"anchor": "center", "margin": {"horizontal.g": 0, "vertical.g": 0},
             "direction": "horizontal", "spacing": -31,
             "objects": [{"resource.ref.id": "i10"}, {"resource.ref.id": "i10"}]})",
         {{165, 100}, {144, 100}}},
        {"animations and matrices step by their own widths",
         R"({"anchor": "left.top", "margin": {"horizontal.g": 0, "vertical.g": 0},
             "direction": "horizontal",
             "objects": [{"resource.ref.id": "spin"}, {"resource.ref.id": "pair"},
                         {"resource.ref.id": "i10"}]})",
         {{0, 0}, {10, 0}, {30, 0}}},
        {"a container without objects is empty",
         R"({"anchor": "top", "margin": {"horizontal.g": 0, "vertical.g": 0},
             "direction": "vertical"})",
         {}},
    };
    // Worked example, the negative length: two 10-pixel pictures with spacing -31 span 10 - 31 +
    // 10 = -11, half of which truncates to -5, so the row starts at 160 + 5 = 165 and the second
    // picture sits at 165 + 10 - 31 = 144.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LaidOut(Layout(c.container)), c.positions);
    }
}

TEST_F(ManagerTest, EveryAnchorPlacesRowsAndColumnsOfTwoPictures) {
    // Two 16 by 16 pictures, the second anchored at (4, 4), two pixels apart, 8 pixels in from
    // the anchor horizontally and 16 vertically wherever the anchor grows that way.
    struct Case {
        std::vector<const char*> anchors;
        std::vector<Position> row;
        std::vector<Position> column;
    };
    // Worked example, "top" row: the anchor point is (160, 16) and the row spans 16 + 2 + 16 = 34,
    // so it starts at 160 - 17 = 143, and the second picture lands at 143 + 18 + 4 = 165, 16 + 4 =
    // 20 down. Right and bottom points are 319 - 8 = 311 and 199 - 16 = 183. Across the growth,
    // anchors near those edges subtract the picture's anchor (311 - 4 = 307), while centred ones
    // ignore it.
    const std::vector<Case> cases = {
        {{R"("default")", R"("left.top")", R"("top.left")"},
         {{8, 16}, {30, 20}},
         {{8, 16}, {12, 38}}},
        {{R"("top")"}, {{143, 16}, {165, 20}}, {{160, 16}, {160, 38}}},
        {{R"("top.right")", R"("right.top")"}, {{277, 16}, {299, 20}}, {{311, 16}, {307, 38}}},
        {{R"("right")"}, {{277, 100}, {299, 100}}, {{311, 83}, {307, 105}}},
        {{R"("right.bottom")", R"("bottom.right")"},
         {{277, 183}, {299, 179}},
         {{311, 149}, {307, 171}}},
        {{R"("bottom")"}, {{143, 183}, {165, 179}}, {{160, 149}, {160, 171}}},
        {{R"("bottom.left")", R"("left.bottom")"}, {{8, 183}, {30, 179}}, {{8, 149}, {12, 171}}},
        {{R"("left")"}, {{8, 100}, {30, 100}}, {{8, 83}, {12, 105}}},
        {{R"("center")"}, {{143, 100}, {165, 100}}, {{160, 83}, {160, 105}}},
        {{R"({"x": 50, "y": 60})"}, {{33, 60}, {55, 60}}, {{50, 43}, {50, 65}}},
        // No anchor, or one that is neither a name nor a point: the origin, growing nowhere.
        {{nullptr, "7"}, {{-17, 0}, {5, 0}}, {{0, -17}, {0, 5}}},
    };
    for (const Case& c : cases) {
        for (const char* anchor : c.anchors) {
            for (const bool row : {true, false}) {
                // With no anchor key at all the container falls back to the origin case; "7" is a
                // number, neither a name nor a point.
                const std::string anchorKey =
                    anchor == nullptr ? "" : std::string(R"("anchor": )") + anchor + ",";
                SCOPED_TRACE(anchorKey + (row ? " row" : " column"));
                const std::string container = "{" + anchorKey +
                                              R"("margin": {"horizontal.g": 1, "vertical.g": 2},
                    "direction": ")" + (row ? "horizontal" : "vertical") +
                                              R"(", "spacing": 2,
                    "objects": [{"resource.ref.id": "i16"}, {"resource.ref.id": "i16a4"}]})";
                // Each anchor name is tried both as a row and as a column against the same
                // expected lists.
                EXPECT_EQ(LaidOut(Layout(container)), row ? c.row : c.column);
            }
        }
    }
}

TEST_F(ManagerTest, ObjectsAreMadeOfTheKindOfTheirResourceWithTheirAlpha) {
    ManagerCore manager;
    manager.parseJson(dir.Write("layout.json", Layout(R"({"direction": "horizontal",
        "margin": {"horizontal.g": 0, "vertical.g": 0},
        "objects": [{"resource.ref.id": "i10", "alpha": 77}, {"resource.ref.id": "spin"},
                    {"resource.ref.id": "pair", "alpha": 1.9}]})"))
                          .string());
    const Layer& layer = manager.layers.at("t");
    // The layer takes the size of the logical screen, not the grid's 8 by 8.
    EXPECT_EQ(layer.size.width, 320);
    EXPECT_EQ(layer.size.height, 200);
    const auto& entries = layer.containers.at(0).entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].object().GetType(), Movra::UI::ObjectType::Image);
    EXPECT_EQ(entries[0].object().GetAlpha(), 77);
    EXPECT_EQ(entries[1].object().GetType(), Movra::UI::ObjectType::Animation);
    EXPECT_EQ(entries[1].object().GetAlpha(), std::nullopt);
    EXPECT_EQ(entries[2].object().GetType(), Movra::UI::ObjectType::ImagesMatrix);
    // An alpha of 1.9 is kept as 1, the object without alpha has none, and 77 stays as written.
    EXPECT_EQ(entries[2].object().GetAlpha(), 1);
    // The factory keeps one list per kind, and the layer's entries refer to the objects it holds
    // rather than to copies.
    EXPECT_EQ(manager.factory.ImageObjects().size(), 1u);
    EXPECT_EQ(manager.factory.AnimationObjects().size(), 1u);
    EXPECT_EQ(manager.factory.ImagesMatrixObjects().size(), 1u);
    EXPECT_EQ(&entries[0].object(), manager.factory.ImageObjects()[0].get());
}

TEST_F(ManagerTest, ABadLayoutNamesItsFileAndPassesTheErrorOn) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
        bool exact;
        /// Image and animation objects made before the failure.
        std::size_t images;
        std::size_t animations;
    };
    // Every container needs a margin, so the cases share this one and differ only where they mean
    // to fail.
    const std::string margin = R"("margin": {"horizontal.g": 0, "vertical.g": 0})";
    // A vertical container of the given number of 10-pixel pictures, for building layouts past the
    // object limit.
    const auto column = [&margin](int objects) {
        std::string list;
        for (int i = 0; i < objects; ++i) {
            list += std::string(i == 0 ? "" : ",") + R"({"resource.ref.id": "i10"})";
        }
        return "{" + margin + R"(, "direction": "vertical", "objects": [)" + list + "]}";
    };
    // A valid layout padded with spaces to one byte past the limit, so that only its size is at
    // fault.
    std::string oversized = Layout("");
    oversized.resize(Movra::Resources::kMaxDescriptionBytes + 1, ' ');
    // images and animations count what the factory made before the throw: "a name of nothing"
    // makes none, because names are checked before any object of the container is built, while "a
    // sound" keeps the picture and animation that precede it. In the range case the margin is
    // 268435455 × 8 = 2147483640 pixels, which still fits, but the second picture at 2147483650
    // does not. In the limit case the first container's 6000 objects stay made, and 6000 + 4001 =
    // 10001 breaks the limit.
    const std::vector<Case> cases = {
        {"no direction", Layout("{" + margin + "}"), kParseContainer + " missing direction type",
         true, 0, 0},
        {"another direction", Layout("{" + margin + R"(, "direction": "diagonal"})"),
         kParseContainer + " invalid direction (diagonal)", true, 0, 0},
        {"an anchor of no known name",
         Layout("{" + margin + R"(, "direction": "vertical", "anchor": "middle"})"),
         "std::pair<Movra::Position, Movra::Direction> "
         "Movra::JsonBase::ParseAnchorWithDirection(const json&, const Movra::Size&) const "
         "invalid anchor (middle)",
         true, 0, 0},
        {"a name of nothing: no object of its container is made",
         Layout("{" + margin + R"(, "direction": "vertical",
             "objects": [{"resource.ref.id": "i10"}, {"resource.ref.id": "spin"},
                         {"resource.ref.id": "nothing"}]})"),
         "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) "
         "const undefined name.id=nothing",
         true, 0, 0},
        {"a sound: the objects before it are made",
         Layout("{" + margin + R"(, "direction": "vertical",
             "objects": [{"resource.ref.id": "i10"}, {"resource.ref.id": "spin"},
                         {"resource.ref.id": "beep"}, {"resource.ref.id": "i16"}]})"),
         "const Movra::UI::Object& Movra::UI::ObjectsFactory::newObject(const "
         "Movra::Resources::Object&, const Movra::Position&, const std::optional<int>&) "
         "unsupported type",
         true, 1, 1},
        {"no margin", Layout(R"({"direction": "vertical"})"), "key 'margin' not found", false, 0,
         0},
        {"half a margin", Layout(R"({"direction": "vertical", "margin": {"horizontal.g": 1}})"),
         "key 'vertical.g' not found", false, 0, 0},
        {"no grid", R"({"ui": {"name.id": "t", "layer": {"containers": []}}})",
         "key 'grid.definition' not found", false, 0, 0},
        {"no name", R"({"ui": {"layer": {"grid.definition": {"width": 1, "height": 1}}}})",
         "key 'name.id' not found", false, 0, 0},
        {"a name that is no string, read after the layer was built",
         R"({"ui": {"name.id": 5, "layer": {"grid.definition": {"width": 1, "height": 1},
             "containers": [{"direction": "vertical", "margin": {"horizontal.g": 0,
             "vertical.g": 0}, "objects": [{"resource.ref.id": "i10"}]}]}}})",
         "type must be string, but is number", false, 1, 0},
        {"\"ui\" is no object", R"({"ui": [1]})", "cannot use at() with array", false, 0, 0},
        {"containers that are no list",
         R"({"ui": {"name.id": "t", "layer": {"grid.definition": {"width": 1, "height": 1},
             "containers": {"direction": "vertical"}}}})",
         "incompatible ReferenceType for get_ref, actual type is object", false, 0, 0},
        {"an object without a resource",
         Layout("{" + margin + R"(, "direction": "vertical", "objects": [{"alpha": 3}]})"),
         "key 'resource.ref.id' not found", false, 0, 0},
        {"a position beyond the integer range: the objects before it are made",
         Layout(R"({"anchor": "left", "margin": {"horizontal.g": 268435455, "vertical.g": 0},
             "direction": "horizontal",
             "objects": [{"resource.ref.id": "i10"}, {"resource.ref.id": "i10"}]})"),
         "int Movra::NarrowJsonInt(std::int64_t) value (2147483650) out of the 32-bit integer "
         "range",
         true, 1, 0},
        {"no JSON", "{\"ui\": ", "parse error", false, 0, 0},
        {"more objects than a layout holds: the containers before are made",
         Layout(column(6000) + "," + column(4001)),
         kParseContainer + " too many objects (10001), required <= 10000", true, 6000, 0},
        {"a file larger than any layout", oversized, "file larger than 4194304 bytes", true, 0, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so LoadAssets reads only that case's file.
        const std::filesystem::path folder = dir.Path() / ("case" + std::to_string(index++));
        const std::string path = dir.Write(folder.filename().string() + "/layout.json", c.text);
        ManagerCore manager;
        std::string message;
        {
            TestSupport::StreamCapture errors(std::cerr);
            message = TestSupport::ThrownMessage<std::exception>(
                [&] { manager.LoadAssets({folder.string()}); });
            // LoadAssets reports the file and the message, then its own failure, on std::cerr, and
            // passes the same exception on.
            EXPECT_EQ(errors.Text(), path + ": " + message + "\n" + kLoadAssets + " failed!\n");
        }
        // Messages from the JSON library carry text of their own around the reason, so those cases
        // match only a part.
        if (c.exact) {
            EXPECT_EQ(message, c.message);
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // A failing file leaves no layer behind, even when its layer was fully built before the
        // name was read.
        EXPECT_TRUE(manager.layers.empty());
        EXPECT_EQ(manager.factory.ImageObjects().size(), c.images);
        EXPECT_EQ(manager.factory.AnimationObjects().size(), c.animations);
    }
}

TEST_F(ManagerTest, ANameOfASkippedDescriptionNamesTheLayoutAndTheFileThatHeldIt) {
    // A "gfx" that is an array makes the catalogue pass this description over, so "lost" never
    // becomes a known name.
    LoadGraphics("skipped", 8, 8, R"({"gfx": [{"images": [{"name.id": "lost"}]}]})");
    const std::string path =
        dir.Write("ui/layout.json", Layout(R"({"margin": {"horizontal.g": 0, "vertical.g": 0},
            "direction": "vertical", "objects": [{"resource.ref.id": "lost"}]})"))
            .string();
    ManagerCore manager;
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { manager.LoadAssets({(dir.Path() / "ui").string()}); }),
              "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const "
              "string&) const undefined name.id=lost");
    // The report names the layout file, the undefined name, and the description that held it with
    // the reason it was skipped.
    EXPECT_EQ(errors.Text(),
              path + ": undefined name.id=lost: " + (dir.Path() / "skipped.json").string() +
                  " holds it, but was skipped as its 'gfx' is no object\n" + kLoadAssets +
                  " failed!\n");
}

TEST_F(ManagerTest, ErrorsKeepTheirClassAndTheLayersReadBefore) {
    dir.Write("ui/a.json", Layout(""));
    const auto missing = dir.Path() / "ui" / "b.json";
    // A link to a file that does not exist, so opening b.json fails after a.json has been read.
    std::filesystem::create_symlink(dir.Path() / "gone.json", missing);
    ManagerCore manager;
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(
                  [&] { manager.LoadAssets({(dir.Path() / "ui").string()}); }),
              "void Movra::UI::ManagerCore::parseJson(const string&) ifstream failed for " +
                  missing.string());
    // The layer from a.json stays in the manager although the folder as a whole failed.
    EXPECT_EQ(manager.layers.count("t"), 1u);

    // Called directly, parseJson lets each error keep its own class: a number as direction is a
    // JSON type error, while an unknown anchor or resource name is an invalid_argument.
    const std::string directionFile = dir.Write("direction.json", Layout(R"({"direction": 1,
        "margin": {"horizontal.g": 0, "vertical.g": 0}})"));
    EXPECT_THROW(manager.parseJson(directionFile), nlohmann::json::type_error);
    const std::string anchorFile = dir.Write("anchor.json", Layout(R"({"direction": "vertical",
        "anchor": "nowhere", "margin": {"horizontal.g": 0, "vertical.g": 0}})"));
    EXPECT_THROW(manager.parseJson(anchorFile), std::invalid_argument);
    const std::string unknownFile = dir.Write("unknown.json", Layout(R"({"direction": "vertical",
        "margin": {"horizontal.g": 0, "vertical.g": 0}, "objects": [{"resource.ref.id": "x"}]})"));
    EXPECT_THROW(manager.parseJson(unknownFile), std::invalid_argument);
}

TEST_F(ManagerTest, FilesWithoutALayoutArePassedOverAndTheFirstOfANameStays) {
    const std::string first = R"({"ui": {"name.id": "main.hud", "layer": {
        "grid.definition": {"width": 8, "height": 8}, "containers": [{"direction": "vertical",
        "anchor": "top.left", "margin": {"horizontal.g": 1, "vertical.g": 1},
        "objects": [{"resource.ref.id": "i10"}]}]}}})";
    const std::string second = R"({"ui": {"name.id": "main.hud", "layer": {
        "grid.definition": {"width": 8, "height": 8}, "containers": [{"direction": "vertical",
        "margin": {"horizontal.g": 2, "vertical.g": 2}, "objects": [{"resource.ref.id": "i10"},
        {"resource.ref.id": "i16"}]}]}}})";
    // Neither an array nor an object without "ui" is taken as a layout, and they give no warning.
    dir.Write("ui/a.array.json", "[1, 2, 3]");
    dir.Write("ui/b.other.json", R"({"animator": {}})");
    dir.Write("ui/c.first.json", first);
    const std::string duplicate = dir.Write("ui/d.second.json", second).string();
    // A layer without containers still loads, as an empty layer.
    dir.Write("ui/e.empty.json", R"({"ui": {"name.id": "empty",
        "layer": {"grid.definition": {"width": 8, "height": 8}}}})");
    // Only .json files are taken, so this text is never parsed.
    dir.Write("ui/f.not-a-layout.txt", "not read");

    ManagerCore manager;
    TestSupport::StreamCapture errors(std::cerr);
    manager.LoadAssets({(dir.Path() / "ui").string()});
    // The only output is the warning about the second "main.hud", naming d.second.json.
    EXPECT_EQ(errors.Text(), "Warning: ui layout 'main.hud' of " + duplicate +
                                 " dropped, the name is loaded already\n");
    ASSERT_EQ(manager.layers.size(), 2u);
    // The layout of c.first.json stays: one picture at the top-left margin of one grid cell, (8,
    // 8).
    EXPECT_EQ(Positions(manager.layers.at("main.hud")), (std::vector<Position>{{8, 8}}));
    EXPECT_TRUE(manager.layers.at("empty").containers.empty());
    // The dropped layout's objects were made all the same; nothing draws them.
    EXPECT_EQ(manager.factory.ImageObjects().size(), 3u);
}

}  // namespace
