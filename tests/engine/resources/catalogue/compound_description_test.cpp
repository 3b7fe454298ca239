/*
 * Tests how the catalogue builds images matrices from compound descriptions and mouse cursors from
 * cursor descriptions, using the picture that SetUp cuts into four images and an animation. Most
 * tests write one matrix entry through LoadMatrix and read the result back by name through Named,
 * or they catch the exception and compare its kind and text. Names and Ids stay in the catalogue
 * from one call to the next within a test, so a refused entry still takes an Id. The integer-range
 * test loads whole compound folders through LoadAssets instead and compares the refusal line
 * written to standard error.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/platform/render/surface_scope.hpp"
#include "engine/resources/graphics/images_matrix.hpp"
#include "engine/resources/graphics/mouse_cursor.hpp"
#include "support/load_failure_lines.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

using Movra::json;
using Movra::Position;
using TestSupport::ThrownMessage;

/// Four images of widths 10, 20, 30, 40 and heights 5, 8, 6, 9 and an animation, all cut from
/// one picture.
class CompoundDescriptionTest : public TestSupport::CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The picture is 100 pixels wide, the sum of the four image widths, and 10 high, taller
        // than any image. The Id check at the end of BadReferencesFailWithTheirErrors relies on
        // moving taking the last Id before any matrix.
        LoadGraphics("parts", 100, 10, R"({"gfx": {"images": [
            {"name.id": "w10", "width": 10, "height": 5},
            {"name.id": "w20", "offset.x": 10, "width": 20, "height": 8},
            {"name.id": "w30", "offset.x": 30, "width": 30, "height": 6},
            {"name.id": "w40", "offset.x": 60, "width": 40, "height": 9}],
            "animations": [{"name.id": "moving", "fps": 5, "width": 10}]}})");
    }

    /// Reads a compound description of one matrix entry.
    void LoadMatrix(const std::string& entry) {
        // Every call writes the same matrix.json, so each entry replaces the previous file while
        // the catalogue keeps what earlier calls registered.
        const auto path =
            dir.Write("matrix.json", R"({"gfx": {"images.matrices": [)" + entry + "]}}");
        catalogue.parseCompoundsJson(path.string(), {});
    }
};

TEST_F(CompoundDescriptionTest, ImagesAreLaidOutRowByRow) {
    struct Case {
        const char* what;
        const char* entry;
        std::vector<Position> positions;
        Movra::Size size;
    };
    // A row takes images from x 0 until it holds the column count. With 3 columns, w10, w20 and
    // w30 sit at x 0, 10 and 30 in a row 60 wide and max(5, 8, 6) = 8 high, and w40 opens the next
    // row at y 8, so the matrix is max(60, 40) = 60 by 8 + 9 = 17. Columns 0 keeps every image in
    // one row (10 + 20 = 30 by 8). A single string stands for a one-name list.
    const std::vector<Case> cases = {
        {"three columns",
         R"("columns": 3, "resource.ref.ids": ["w10", "w20", "w30", "w40"])",
         {{0, 0}, {10, 0}, {30, 0}, {0, 8}},
         {60, 17}},
        {"no full row",
         R"("columns": 0, "resource.ref.ids": ["w10", "w20"])",
         {{0, 0}, {10, 0}},
         {30, 8}},
        {"one name as a string", R"("columns": 1, "resource.ref.ids": "w40")", {{0, 0}}, {40, 9}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own name (m0, m1 and so on) because names registered by earlier cases
        // stay in the catalogue.
        const std::string name = "m" + std::to_string(index++);
        LoadMatrix(R"({"name.id": ")" + name + "\", " + c.entry + "}");
        const auto& matrix = Named(name).imagesMatrix();
        EXPECT_EQ(matrix.GetPositions(), c.positions);
        EXPECT_EQ(matrix.GetWidth(), c.size.width);
        EXPECT_EQ(matrix.GetHeight(), c.size.height);
    }
}

TEST_F(CompoundDescriptionTest, AnchorAndColliderAgainstTheMatrixSize) {
    LoadMatrix(R"({"name.id": "m", "columns": 2, "resource.ref.ids": ["w10", "w20"],
                   "anchor": "bottom.right", "collider": {"name": "block", "type": "rectangle"}})");
    const auto& matrix = Named("m").imagesMatrix();
    // Two columns of w10 and w20 make a 30 by 8 matrix, and bottom.right is its last pixel, (30 -
    // 1, 8 - 1) = (29, 7). The anchor is measured against the matrix, not against any one image.
    EXPECT_EQ(matrix.GetAnchor(), Position(29, 7));
    ASSERT_TRUE(matrix.GetCollider().has_value());
    EXPECT_EQ(matrix.GetCollider()->GetName(), "block");
}

TEST_F(CompoundDescriptionTest, BadReferencesFailWithTheirErrors) {
    EXPECT_EQ(ThrownMessage<std::runtime_error>([&] {
                  LoadMatrix(R"({"name.id": "e1", "columns": 1, "resource.ref.ids": []})");
              }),
              "empty 'resource.ref.ids' for imagesMatrix");
    EXPECT_THROW(LoadMatrix(R"({"name.id": "e2", "columns": 1, "resource.ref.ids": null})"),
                 std::runtime_error);
    EXPECT_EQ(ThrownMessage<std::invalid_argument>([&] {
                  LoadMatrix(R"({"name.id": "e3", "columns": 1, "resource.ref.ids": ["nope"]})");
              }),
              "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const "
              "string&) const undefined name.id=nope");
    // A matrix naming itself finds its own name.id but no resource behind it yet, which comes out
    // as std::out_of_range from map::at.
    EXPECT_EQ(ThrownMessage<std::out_of_range>([&] {
                  LoadMatrix(R"({"name.id": "self", "columns": 1, "resource.ref.ids": ["self"]})");
              }),
              "map::at");
    // The reference is used as an image, and an animation is not one, so the cast fails.
    EXPECT_THROW(LoadMatrix(R"({"name.id": "e4", "columns": 1, "resource.ref.ids": ["moving"]})"),
                 std::bad_cast);
    EXPECT_THROW(LoadMatrix(R"({"name.id": "e5", "columns": 1, "resource.ref.ids": [5]})"),
                 json::type_error);
    EXPECT_THROW(LoadMatrix(R"({"name.id": "e6", "resource.ref.ids": ["w10"]})"),
                 json::out_of_range);
    // Every refused name stays registered.
    EXPECT_EQ(catalogue.CheckNameId("e6"), catalogue.CheckNameId("moving") + 7);
}

TEST_F(CompoundDescriptionTest, AMatrixBeyondTheIntegerRangeIsRefusedWithItsFile) {
    // The widest and the tallest pictures the engine loads; 262143 of them still fit an int.
    LoadGraphics("wide", 8192, 1, R"({"gfx": {"images": [{"name.id": "wide"}]}})");
    LoadGraphics("tall", 1, 8192, R"({"gfx": {"images": [{"name.id": "tall"}]}})");
    struct Case {
        const char* name;
        const char* image;
        int columns;
        int count;
        /// The size of the matrix, or the size refused in the message.
        const char* size;
        bool refused;
    };
    // Each wide image is 8192 across, so 262143 in one row make 262143 × 8192 = 2147475456, under
    // 2147483647, while 262145 make 2147491840. The third case stacks 262145 tall images in one
    // column for the same sum in height.
    const Case cases[] = {
        {"widest row that fits", "wide", 0, 262143, "2147475456x1", false},
        {"one image too many in a row", "wide", 0, 262145, "2147491840x1", true},
        {"one image too many in a column", "tall", 1, 262145, "1x2147491840", true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string names;
        for (int i = 0; i < c.count; ++i) {
            names += std::string(i == 0 ? "\"" : ", \"") + c.image + "\"";
        }
        const std::string matrix = "long" + std::to_string(index++);
        // index has already been incremented here, so long0 lives in compounds1. Each case loads
        // only its own folder, and earlier matrices are not parsed again.
        const std::string folder = "compounds" + std::to_string(index);
        const std::string file =
            dir.Write(folder + "/" + matrix + ".json",
                      R"({"gfx": {"images.matrices": [{"name.id": ")" + matrix +
                          R"(", "columns": )" + std::to_string(c.columns) +
                          R"(, "resource.ref.ids": [)" + names + "]}]}}")
                .string();
        Movra::Resources::AssetPaths paths;
        paths.compoundFolders = {(dir.Path() / folder).string()};
        TestSupport::StreamCapture errors(std::cerr);
        if (!c.refused) {
            catalogue.LoadAssets(*renderer, paths, {}, nullptr, false);
            const auto& loaded = Named(matrix).imagesMatrix();
            EXPECT_EQ(std::to_string(loaded.GetWidth()) + "x" + std::to_string(loaded.GetHeight()),
                      c.size);
            // The last of 262143 images starts one image width before the row's end: 2147475456 -
            // 8192.
            EXPECT_EQ(loaded.GetPositions().back(), Position(2147475456 - 8192, 0));
            continue;
        }
        const std::string message =
            "static Movra::Resources::ImagesMatrix::Layout "
            "Movra::Resources::ImagesMatrix::LayOut(const ImageList&, int) matrix too large (" +
            std::string(c.size) + "), required width and height <= 2147483647";
        EXPECT_EQ(ThrownMessage<std::invalid_argument>(
                      [&] { catalogue.LoadAssets(*renderer, paths, {}, nullptr, false); }),
                  message);
        // The loader writes the failing file's path, the message and then the general failure
        // line, and the exception still reaches the caller.
        EXPECT_EQ(errors.Text(), file + ": " + message + "\n" + TestSupport::kLoadAssetsFailed);
    }
}

TEST_F(CompoundDescriptionTest, CursorsTakeTheirHotSpotAgainstThePicture) {
    const std::string png = WriteGraphics(
        "pointer", 12, 20, R"({"cursor": {"name.id": "pointer", "anchor": "center"}})");
    catalogue.parseMouseCursorJson(png, (dir.Path() / "pointer.json").string(), {});
    const auto& cursor = Named("pointer").mouseCursor();
    // center halves the picture's sides, so 12 by 20 gives the hot spot (6, 10).
    EXPECT_EQ(cursor.GetAnchor(), Position(6, 10));
    EXPECT_EQ(cursor.GetSurface().surface->w, 12);

    // A cursor without name.id is a json::out_of_range and a cursor that is no object is a
    // json::type_error. A description without a cursor section loads nothing and throws nothing.
    const std::string nameless = WriteGraphics("nameless", 4, 4, R"({"cursor": {}})");
    EXPECT_THROW(
        catalogue.parseMouseCursorJson(nameless, (dir.Path() / "nameless.json").string(), {}),
        json::out_of_range);
    const std::string scalar = WriteGraphics("scalar", 4, 4, R"({"cursor": 3})");
    EXPECT_THROW(catalogue.parseMouseCursorJson(scalar, (dir.Path() / "scalar.json").string(), {}),
                 json::type_error);
    const std::string none = WriteGraphics("none", 4, 4, R"({"gfx": {}})");
    catalogue.parseMouseCursorJson(none, (dir.Path() / "none.json").string(), {});
}

}  // namespace
