// A broken description stops loading with a line that names the file and says what is wrong in
// it, before the loader's own " failed!" line; the exception itself passes on unchanged.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/resources/animators/animator_manager.hpp"
#include "support/load_failure_lines.hpp"
#include "support/stream_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Movra::Resources::AssetPaths;

// The graphics messages start with this signature. It spells std::string as
// std::__cxx11::basic_string<char>, so it matches only where the standard library names the type
// that way.
constexpr const char* kGraphicsReader =
    "void Movra::Resources::ResourceManagerCore::parseGraphicsJson(const SDL2::RendererScope&, "
    "const string&, const string&, const std::set<std::__cxx11::basic_string<char> >&)";

// Prefix of the invalid_argument text CheckNameId throws; the unknown name follows it.
const std::string kCheckNameId =
    "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const string&) const "
    "undefined name.id=";

/// The line that names a description passed over because its section is no object.
std::string SkippedLine(const fs::path& description, const std::string& key) {
    // The line written to the error stream when a description's section is not an object. It comes
    // before any later failure line.
    return "Warning: " + description.string() + " was skipped as its '" + key + "' is no object\n";
}

// Has no members of its own; the tests use the fixture's catalogue, renderer and helpers on an
// open mixer.
class BrokenDescriptionTest : public TestSupport::WithMixer<TestSupport::CatalogueTest> {};

TEST_F(BrokenDescriptionTest, TheLineBeforeTheFailureNamesTheFileAndTheFault) {
    // name is used only for SCOPED_TRACE. An empty detail means the error line repeats what.
    struct Case {
        const char* name;
        /// The broken file below the asset tree; a description in gfx/ gets a 16 by 16 picture.
        const char* file;
        std::string content;
        /// The exception's own text.
        std::string what;
        /// What the line says after the path, when it says more than the exception.
        std::string detail;
    };
    // A std::string copy of kGraphicsReader, so the expected messages can be joined to it with +.
    const std::string graphics = kGraphicsReader;
    // Each case breaks one rule: JSON syntax or types, picture bounds, sizes of 0, tile counts, or
    // a reference of the wrong kind, to a name without a resource, or to a name in a skipped file.
    // For tiles beyond the picture, offset (0, 8) plus three 8-pixel columns ends at (24, 16),
    // past the width of 16. The tile count 65536 × 65536 = 4294967296 is past the int range.
    const Case cases[] = {
        {"syntax error", "gfx/case.json", R"({"gfx": {"images": [}})",
         "[json.exception.parse_error.101] parse error at line 1, column 21: syntax error while "
         "parsing value - unexpected '}'; expected '[', '{', or a literal",
         ""},
        {"wrong type", "gfx/case.json", R"({"gfx": {"images": [{"name.id": 5}]}})",
         "[json.exception.type_error.302] type must be string, but is number", ""},
        {"image cut from outside the picture", "gfx/case.json",
         R"({"gfx": {"images": [{"name.id": "i", "offset.x": 8, "width": 16}]}})",
         "void Movra::Resources::GraphicsMediaBase::ValidateRectInTexture(const SDL2::Rect&, "
         "std::optional<int>) const invalid rect.x & rect.width (8 -> 16), required rect.x + "
         "rect.width <= texture.width",
         ""},
        // 2^32 + 16: a reader that wrapped it into 32 bits would cut a valid 16-pixel image.
        {"width beyond 32 bits", "gfx/case.json",
         R"({"gfx": {"images": [{"name.id": "i", "width": 4294967312}]}})",
         "int Movra::JsonToInt(const json&) value (4294967312) out of the 32-bit integer range",
         ""},
        {"image of width 0", "gfx/case.json",
         R"({"gfx": {"images": [{"name.id": "i", "offset.x": 16}]}})",
         graphics + " image 'i' of size 0x16, required width and height >= 1", ""},
        {"image of height 0", "gfx/case.json",
         R"({"gfx": {"images": [{"name.id": "i", "height": 0}]}})",
         graphics + " image 'i' of size 16x0, required width and height >= 1", ""},
        {"tile size 0", "gfx/case.json", R"({"gfx": {"tilesets": [{"name.id": "t",
            "offset": {"x": 0, "y": 0}, "tile.size": {"width": 0, "height": 8},
            "columns": 2, "rows": 1}]}})",
         graphics + " tile set 't' of size 0x8, required width and height >= 1", ""},
        {"tiles beyond the picture", "gfx/case.json", R"({"gfx": {"tilesets": [{"name.id": "t",
            "offset": {"x": 0, "y": 8}, "tile.size": {"width": 8, "height": 8},
            "columns": 3, "rows": 1}]}})",
         graphics + " tile set 't' cells from (0, 8) to (24, 16) outside the picture of 16x16", ""},
        {"tiles before the picture", "gfx/case.json", R"({"gfx": {"tilesets": [{"name.id": "t",
            "offset": {"x": -8, "y": 0}, "tile.size": {"width": 8, "height": 8},
            "columns": 2, "rows": 2}]}})",
         graphics + " tile set 't' cells from (-8, 0) to (8, 16) outside the picture of 16x16", ""},
        {"one tile more than a tile set may have", "gfx/case.json",
         R"({"gfx": {"tilesets": [{"name.id": "t", "offset": {"x": 0, "y": 0},
            "tile.size": {"width": 1, "height": 1}, "columns": 65537, "rows": 1}]}})",
         graphics + " too many tiles (65537), required <= 65536", ""},
        // The product of two ints that fit is past what an int holds.
        {"a tile count past the int range", "gfx/case.json",
         R"({"gfx": {"tilesets": [{"name.id": "t", "offset": {"x": 0, "y": 0},
            "tile.size": {"width": 1, "height": 1}, "columns": 65536, "rows": 65536}]}})",
         graphics + " too many tiles (4294967296), required <= 65536", ""},
        {"glyph size 0", "gfx/case.json", R"({"gfx": {"fonts": [{"name.id": "f",
            "char.size": {"width": 8, "height": 0}}]}})",
         graphics + " font 'f' of size 8x0, required width and height >= 1", ""},
        {"glyphs beyond the picture", "gfx/case.json", R"({"gfx": {"fonts": [{"name.id": "f",
            "char.size": {"width": 8, "height": 8}, "letters.offset": {"x": 0, "y": 8}}]}})",
         graphics + " font 'f' cells from (16, 8) to (24, 16) outside the picture of 16x16", ""},
        {"images matrix naming itself", "compounds/case.json",
         R"({"gfx": {"images.matrices": [{"name.id": "m", "columns": 1,
            "resource.ref.ids": ["still", "m"]}]}})",
         "map::at", "images matrix 'm' refers to itself"},
        {"images matrix naming a sound", "compounds/case.json",
         R"({"gfx": {"images.matrices": [{"name.id": "m", "columns": 1,
            "resource.ref.ids": ["beep"]}]}})",
         "std::bad_cast", "'beep' is a sound, not an image"},
        {"images matrix naming an animation", "compounds/case.json",
         R"({"gfx": {"images.matrices": [{"name.id": "m", "columns": 1,
            "resource.ref.ids": ["walk"]}]}})",
         "std::bad_cast", "'walk' is an animation, not an image"},
        {"images matrix naming a skipped tile set", "compounds/case.json",
         R"({"gfx": {"images.matrices": [{"name.id": "m", "columns": 1,
            "resource.ref.ids": ["skipped"]}]}})",
         "map::at", "'skipped' was registered but made no resource"},
        // TREE stands for the asset tree's folder.
        {"images matrix naming an image of a skipped description", "compounds/case.json",
         R"({"gfx": {"images.matrices": [{"name.id": "m", "columns": 1,
            "resource.ref.ids": ["lost"]}]}})",
         kCheckNameId + "lost",
         "undefined name.id=lost: TREE/gfx/skipped.json holds it, but was skipped as its 'gfx' "
         "is no object"},
        {"animator naming a sound of a skipped description", "animators/case.json",
         R"({"animator": {"name.id": "a", "controllers": [
            {"name.id": "moving", "resource.ref.id": "lost.beep"}]}})",
         kCheckNameId + "lost.beep",
         "undefined name.id=lost.beep: TREE/sfx/skipped.json holds it, but was skipped as its "
         "'sfx' is no object"},
        {"animator naming an image", "animators/case.json",
         R"({"animator": {"name.id": "a", "controllers": [
            {"name.id": "moving", "resource.ref.id": "walk"},
            {"name.id": "standing", "resource.ref.id": "still"}]}})",
         "std::bad_cast", "'still' is an image, not an animation"},
    };
    auto& animators = Movra::Animators::AnimatorManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue and the animator manager live across cases, so each case first releases
        // what the previous one loaded.
        catalogue.Release();
        animators.Release();
        // A fresh temporary tree per case, so one case's broken file never sits beside the next
        // case's files.
        const TestSupport::TempDir tree;
        fs::create_directories(tree.Path() / "sfx");
        fs::create_directories(tree.Path() / "compounds");
        TestSupport::WriteToneWav(tree.Path() / "sfx/beep.wav", 20);
        // beep, still, walk and the tile set named skipped are the valid targets that the
        // reference cases point at.
        tree.Write("sfx/beep.json", R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0}]}})");
        // Sections that are no object are passed over, with every name they hold.
        TestSupport::WriteToneWav(tree.Path() / "sfx/skipped.wav", 20);
        // The sfx section is a list, so this description is passed over, and lost.beep inside it
        // is never registered.
        tree.Write("sfx/skipped.json", R"({"sfx": [{"sounds": [{"name.id": "lost.beep"}]}]})");
        TestSupport::WritePng(tree.Path() / "gfx/skipped.png", 16, 16);
        // As with the sounds, the gfx list here is passed over, so lost is never registered.
        tree.Write("gfx/skipped.json", R"({"gfx": [{"images": [{"name.id": "lost"}]}]})");
        TestSupport::WritePng(tree.Path() / "gfx/base.png", 32, 16);
        // The tile set of 0 columns registers the name skipped but makes no resource, which the
        // matrix case referring to it needs.
        tree.Write("gfx/base.json", R"({"gfx": {"images": [{"name.id": "still"}],
            "animations": [{"name.id": "walk", "fps": 5, "width": 16}],
            "tilesets": [{"name.id": "skipped", "offset": {"x": 0, "y": 0},
                          "tile.size": {"width": 8, "height": 8}, "columns": 0, "rows": 1}]}})");
        const fs::path broken = tree.Write(c.file, c.content);
        // Only a description in gfx gets a 16 by 16 picture beside it; compounds and animators
        // need none.
        if (broken.parent_path().filename() == "gfx") {
            TestSupport::WritePng(tree.Path() / "gfx/case.png", 16, 16);
        }
        AssetPaths paths;
        paths.sampleFolders = {(tree.Path() / "sfx").string()};
        paths.graphicsFolders = {(tree.Path() / "gfx").string()};
        paths.compoundFolders = {(tree.Path() / "compounds").string()};
        // Animator cases fail in the second LoadAssets call, so their closing line is the
        // animators' one.
        const bool animator = broken.parent_path().filename() == "animators";

        // Stays "no exception" if both loads succeed, and the comparison with c.what then fails.
        std::string what = "no exception";
        TestSupport::StreamCapture errors(std::cerr);
        try {
            // Loads with no progress callback.
            catalogue.LoadAssets(*renderer, paths, {}, nullptr, false);
            animators.LoadAssets({(tree.Path() / "animators").string()});
        } catch (const std::exception& error) {
            what = error.what();
        }
        // The line repeats the exception's text unless the case gives a detail, as for map::at and
        // std::bad_cast, whose own texts say nothing of the fault in the file.
        std::string detail = c.detail.empty() ? c.what : c.detail;
        // TREE in a detail is replaced with the temporary tree's path, known only at run time.
        if (const auto at = detail.find("TREE"); at != std::string::npos) {
            detail.replace(at, 4, tree.Path().string());
        }
        // The skipped files are named as they are passed over: the sounds come first, the
        // pictures in the order of their names.
        std::string skipped = SkippedLine(tree.Path() / "sfx/skipped.json", "sfx");
        // In gfx the files are read as base, case, skipped. A broken case.json stops the load
        // before skipped.json is reached, so its skip line appears only when the break is
        // elsewhere.
        if (broken.parent_path().filename() != "gfx") {
            skipped += SkippedLine(tree.Path() / "gfx/skipped.json", "gfx");
        }
        EXPECT_EQ(what, c.what);
        // The expected text is the skip lines, then the broken file's path, a colon and the fault,
        // then the loader's closing line.
        EXPECT_EQ(errors.Text(), skipped + broken.string() + ": " + detail + "\n" +
                                     (animator ? TestSupport::kAnimatorsLoadFailed
                                               : TestSupport::kLoadAssetsFailed));
    }
}

TEST_F(BrokenDescriptionTest, ADescriptionPassedOverIsNamedAsItIsSkipped) {
    // The logo's description lost its name: only the line written as it was skipped leads from
    // the failed lookup to the file.
    struct Case {
        const char* name;
        /// The description below the asset tree, beside a picture or a sound of its name.
        const char* file;
        const char* content;
        /// The section that is no object; none when nothing is skipped.
        const char* skipped;
    };
    // The last two cases skip nothing: a missing gfx key or an empty gfx object is not a section
    // of the wrong kind.
    const Case cases[] = {
        {"pictures as a list", "gfx/logo.json", R"({"group": "menu", "gfx": [1, 2]})", "gfx"},
        {"pictures as a number", "gfx/logo.json", R"({"gfx": 5})", "gfx"},
        {"sounds as a list", "sfx/logo.json", R"({"sfx": [{"sounds": []}]})", "sfx"},
        {"compounds as a text", "compounds/logo.json", R"({"gfx": "images.matrices"})", "gfx"},
        {"no section", "gfx/logo.json", R"({"group": "menu"})", nullptr},
        {"an empty section", "gfx/logo.json", R"({"gfx": {}})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.Release();
        const TestSupport::TempDir tree;
        // The description is written first, which makes its folder before the picture or tone goes
        // beside it.
        const fs::path description = tree.Write(c.file, c.content);
        const fs::path folder = description.parent_path();
        if (folder.filename() == "gfx") {
            // A picture or tone with the description's base name, so the loader has a file to pair
            // it with.
            TestSupport::WritePng(folder / "logo.png", 16, 16);
        } else if (folder.filename() == "sfx") {
            TestSupport::WriteToneWav(folder / "logo.wav", 20);
        }
        AssetPaths paths;
        paths.sampleFolders = {(tree.Path() / "sfx").string()};
        paths.graphicsFolders = {(tree.Path() / "gfx").string()};
        paths.compoundFolders = {(tree.Path() / "compounds").string()};
        // All three listed folders are made even when a case writes to only one of them, so no
        // missing-folder warning joins the expected text.
        fs::create_directories(tree.Path() / "sfx");
        fs::create_directories(tree.Path() / "gfx");
        fs::create_directories(tree.Path() / "compounds");

        TestSupport::StreamCapture errors(std::cerr);
        catalogue.LoadAssets(*renderer, paths, {}, nullptr, false);
        // A skipped description is not a failure: LoadAssets returns normally and only the skip
        // line is written.
        EXPECT_EQ(errors.Text(), c.skipped == nullptr ? "" : SkippedLine(description, c.skipped));
        // No case registers game.logo, so every lookup fails with the same bare message, whether
        // or not a file was skipped.
        EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                      [&] { (void)catalogue.CheckNameId("game.logo"); }),
                  kCheckNameId + "game.logo");
    }
}

}  // namespace
