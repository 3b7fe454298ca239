// Files a player, a modder or a damaged disk could put in the asset tree: pictures that declare
// sizes no one can use, and special files in place of media or descriptions. Each is loaded in a
// copy of the test process that has ten seconds (room for a sanitizer build on a busy machine)
// and, outside AddressSanitizer, 50 MB of room, so a hang or a runaway allocation fails the test
// instead of the suite.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/description_file.hpp"
#include "support/child_run.hpp"
#include "support/load_failure_lines.hpp"
#include "support/raw_png.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Movra::Resources::AssetPaths;
using TestSupport::kAnimatorsLoadFailed;
using TestSupport::kLoadAssetsFailed;
using TestSupport::RawPngHeader;

// One image covering its whole picture, used as the description beside every test picture.
constexpr const char* kOneImage = R"({"gfx": {"images": [{"name.id": "picture"}]}})";

class HostileFilesTest : public TestSupport::WithMixer<TestSupport::CatalogueTest> {
  protected:
    /// Loads the folders in a bounded copy of the process: status 0 when everything loaded, 1
    /// when loading failed.
    TestSupport::ChildResult LoadBounded(const AssetPaths& paths,
                                         const std::string& animatorFolder = {}) {
        // The child gets 10 seconds and 52428800 bytes (50 << 20) of memory growth. Any
        // std::exception from either loader becomes status 1, and the animators load only after
        // the catalogue succeeded and only when a folder is given.
        return TestSupport::RunInChild(
            [&] {
                TestSupport::LimitMemoryGrowth(50 << 20);
                try {
                    catalogue.LoadAssets(*renderer, paths, {}, nullptr, false);
                    if (!animatorFolder.empty()) {
                        Movra::Animators::AnimatorManager::Instance().LoadAssets({animatorFolder});
                    }
                } catch (const std::exception&) {
                    return 1;
                }
                return 0;
            },
            10);
    }
};

TEST_F(HostileFilesTest, PicturesTooLargeAreRefusedFromTheirHeaderAlone) {
    struct Case {
        const char* name;
        RawPngHeader header;
        /// How many rows of pixels the file holds: all of them makes a valid picture.
        std::uint32_t rows;
        bool refused;
    };
    // The limits are 8192 a side and 16777216 in all (4096 × 4096). 8193 breaks the side limit,
    // 4097 × 4097 = 16785409 breaks only the total, and 20000 or 60000 break both, while 8192 × 1
    // and 1 × 8192 load. The 60000 square header with one row is refused like the complete file,
    // so the sizes are checked from the header before any pixels.
    const Case cases[] = {
        {"a header declaring 60000x60000 and one row", {60000, 60000}, 1, true},
        {"a valid one-bit 60000x60000 picture", {60000, 60000}, 60000, true},
        {"a valid one-bit 20000x20000 picture", {20000, 20000}, 20000, true},
        {"one column beyond the side limit", {8193, 1, 8, 0}, 1, true},
        {"sides within the limit, pixels beyond it", {4097, 4097, 8, 0}, 1, true},
        {"the widest picture allowed", {8192, 1, 8, 6}, 1, false},
        {"the tallest picture allowed", {1, 8192, 8, 6}, 8192, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder (gfx0, gfx1 and so on), so a load sees only that case's
        // picture.
        const std::string name = "gfx" + std::to_string(index++);
        const fs::path folder = dir.Write(name + "/picture.json", kOneImage).parent_path();
        const std::string png = (folder / "picture.png").string();
        TestSupport::WriteZeroPng(png, c.header, c.rows);
        AssetPaths paths;
        paths.graphicsFolders = {folder.string()};

        const auto result = LoadBounded(paths);
        if (!c.refused) {
            EXPECT_EQ(result.exitStatus, 0);
            EXPECT_EQ(result.standardError, "");
            continue;
        }
        EXPECT_EQ(result.exitStatus, 1);
        const std::string size =
            std::to_string(c.header.width) + "x" + std::to_string(c.header.height);
        // The refusal names the picture twice, as the loader's prefix and at the end of the
        // message, and then gives the general failure line.
        EXPECT_EQ(result.standardError,
                  png + ": SDL2::SurfaceScope::SurfaceScope(const string&) picture too large (" +
                      size + "), limit 8192 pixels a side and 16777216 pixels in all: " + png +
                      "\n" + kLoadAssetsFailed);
    }
}

TEST_F(HostileFilesTest, SpecialFilesInPlaceOfMediaOrDescriptionsAreRefusedAtOnce) {
    enum class Special { Fifo, EndlessDevice };
    struct Case {
        const char* name;
        /// The file made special, below the temporary folder.
        const char* file;
        Special special;
        /// What the line that names the file says after the path.
        std::string (*detail)(const std::string& path);
    };
    const auto notRegular = [](const std::string&) { return std::string("not a regular file"); };
    const Case cases[] = {
        {"a FIFO as a picture", "gfx/picture.png", Special::Fifo,
         [](const std::string& path) {
             return "SDL2::SurfaceScope::SurfaceScope(const string&) IMG_Load(" + path +
                    ") failed, error: not a regular file";
         }},
        {"a FIFO as a picture's description", "gfx/picture.json", Special::Fifo, notRegular},
        {"a FIFO as a sound", "sfx/beep.wav", Special::Fifo,
         [](const std::string& path) {
             return "SDL2::SampleScope::SampleScope(const string&) Mix_LoadWAV(" + path +
                    ") failed, error: not a regular file";
         }},
        {"a sound linked to an endless device", "sfx/beep.wav", Special::EndlessDevice,
         [](const std::string& path) {
             return "SDL2::SampleScope::SampleScope(const string&) Mix_LoadWAV(" + path +
                    ") failed, error: not a regular file";
         }},
        {"a music linked to an endless device", "msx/theme.ogg", Special::EndlessDevice,
         [](const std::string& path) {
             return "SDL2::MusicScope::MusicScope(const string&) Mix_LoadMUS(" + path +
                    ") failed, error: not a regular file";
         }},
        {"a description linked to an endless device", "sfx/beep.json", Special::EndlessDevice,
         notRegular},
        {"a FIFO as a compound description", "compounds/pair.json", Special::Fifo, notRegular},
        {"a FIFO as an animator file", "animators/hero.json", Special::Fifo, notRegular},
    };
    // Each case builds a full tree of one picture, sound, music, compound and animator file, then
    // replaces a single file, so the one refusal expected is that file's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempDir tree;
        TestSupport::WritePng(tree.Path() / "gfx/picture.png", 8, 8);
        tree.Write("gfx/picture.json", kOneImage);
        fs::create_directories(tree.Path() / "sfx");
        TestSupport::WriteToneWav(tree.Path() / "sfx/beep.wav", 20);
        tree.Write("sfx/beep.json", R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0}]}})");
        TestSupport::WriteToneWav(tree.Path() / "msx/theme.ogg", 20);
        tree.Write("msx/theme.json", R"({"msx": {"musics": [{"name.id": "theme", "loop": 0}]}})");
        tree.Write("compounds/pair.json", R"({"gfx": {"images.matrices": [{"name.id": "pair",
            "columns": 2, "resource.ref.ids": ["picture", "picture"]}]}})");
        tree.Write("animators/hero.json",
                   R"({"animator": {"name.id": "hero", "controllers": []}})");

        const fs::path special = tree.Path() / c.file;
        fs::remove(special);
        // A FIFO with no writer blocks a reader at open, and /dev/zero never ends. The child's
        // bounds turn a hang or runaway read into a test failure, and the expected line requires a
        // refusal as not a regular file.
        if (c.special == Special::Fifo) {
            ASSERT_EQ(mkfifo(special.c_str(), 0644), 0);
        } else {
            fs::create_symlink("/dev/zero", special);
        }
        AssetPaths paths;
        paths.sampleFolders = {(tree.Path() / "sfx").string()};
        paths.musicFolders = {(tree.Path() / "msx").string()};
        paths.graphicsFolders = {(tree.Path() / "gfx").string()};
        paths.compoundFolders = {(tree.Path() / "compounds").string()};

        const auto result = LoadBounded(paths, (tree.Path() / "animators").string());
        EXPECT_EQ(result.exitStatus, 1);
        // Only a failure in the animator file ends with the animator failure line. Every other
        // file ends with the catalogue's failure line.
        const bool animator = fs::path(c.file).parent_path() == "animators";
        EXPECT_EQ(result.standardError, special.string() + ": " + c.detail(special.string()) +
                                            "\n" +
                                            (animator ? kAnimatorsLoadFailed : kLoadAssetsFailed));
    }
}

TEST_F(HostileFilesTest, DescriptionsLargerThanTheLimitAreRefusedUnread) {
    // The expected message spells this limit as 4194304 bytes (4 × 1024 × 1024).
    const std::size_t limit = Movra::Resources::kMaxDescriptionBytes;
    struct Case {
        const char* name;
        /// The file, below the temporary folder, and its valid text before the padding.
        const char* file;
        const char* text;
        std::size_t size;
    };
    const Case cases[] = {
        {"a picture's description one byte over", "gfx/picture.json", kOneImage, limit + 1},
        {"a picture's description at the limit", "gfx/picture.json", kOneImage, limit},
        {"an animator file one byte over", "animators/hero.json",
         R"({"animator": {"name.id": "hero", "controllers": []}})", limit + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempDir tree;
        TestSupport::WritePng(tree.Path() / "gfx/picture.png", 8, 8);
        tree.Write("gfx/picture.json", kOneImage);
        // Valid JSON padded with spaces: only the size can refuse it.
        std::string text = c.text;
        // Each case's size is at least its text's length, so resize only pads with spaces, up to
        // exactly c.size bytes.
        text.resize(c.size, ' ');
        // In the first two cases this replaces the picture's description written just above.
        const std::string path = tree.Write(c.file, text).string();
        AssetPaths paths;
        paths.graphicsFolders = {(tree.Path() / "gfx").string()};

        // Only the last case creates the animators folder, yet the at-limit case still expects
        // status 0 without it.
        const auto result = LoadBounded(paths, (tree.Path() / "animators").string());
        if (c.size <= limit) {
            EXPECT_EQ(result.exitStatus, 0) << result.standardError;
            continue;
        }
        EXPECT_EQ(result.exitStatus, 1);
        const bool animator = fs::path(c.file).parent_path() == "animators";
        // The refusal names the file and the byte limit, then the failure line of whichever loader
        // read it.
        EXPECT_EQ(result.standardError, path + ": file larger than 4194304 bytes\n" +
                                            (animator ? kAnimatorsLoadFailed : kLoadAssetsFailed));
    }
}

}  // namespace
