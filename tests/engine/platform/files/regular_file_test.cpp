/*
 * Tests RegularFile and OpenRegularFileStream. RegularFile opens a path only if it leads to a
 * regular file, following links. It reports a missing path apart from other failures and gives the
 * failure text. ReadAll reads the contents up to a byte limit. On a failed file, ReadAll is
 * expected to throw the same text that Failure returns. OpenRegularFileStream gives SDL a stream
 * over the file, or returns null with that text as SDL's error.
 */
#include "engine/platform/files/regular_file.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/temp_dir.hpp"
#include "support/thrown.hpp"

namespace {

namespace fs = std::filesystem;
using Movra::Platform::RegularFile;

TEST(RegularFileTest, OpensOnlyRegularFilesAndSaysWhyNot) {
    TestSupport::TempDir dir;
    dir.Write("plain.txt", "0123456789");
    fs::create_directory(dir.Path() / "folder");
    // A link to a character device: the link is followed, and the device it reaches is rejected.
    fs::create_symlink("/dev/null", dir.Path() / "device");
    fs::create_symlink(dir.Path() / "plain.txt", dir.Path() / "link");
    struct Case {
        const char* name;
        bool open;
        bool missing;
        const char* failure;
    };
    // Only "absent" counts as missing. "plain.txt/inside" runs through a file, which the system
    // reports as not a directory.
    const Case cases[] = {
        {"plain.txt", true, false, ""},
        {"link", true, false, ""},
        {"absent", false, true, "No such file or directory"},
        {"folder", false, false, "not a regular file"},
        {"device", false, false, "not a regular file"},
        {"plain.txt/inside", false, false, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegularFile file(dir.Path() / c.name);
        EXPECT_EQ(file.IsOpen(), c.open);
        EXPECT_EQ(file.Missing(), c.missing);
        EXPECT_EQ(file.Failure(), c.failure);
        if (c.open) {
            EXPECT_EQ(file.Size(), 10u);
            EXPECT_EQ(file.ReadAll(100), "0123456789");
        } else {
            EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { file.ReadAll(100); }),
                      c.failure);
        }
    }
}

TEST(RegularFileTest, ReadsUpToItsLimitAndNoFurther) {
    TestSupport::TempDir dir;
    const fs::path path = dir.Write("ten.txt", "0123456789");
    // A limit equal to the size reads all ten bytes; a limit of 9 throws.
    EXPECT_EQ(RegularFile(path).ReadAll(10), "0123456789");
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { RegularFile(path).ReadAll(9); }),
              "file larger than 9 bytes");
    // An empty file reads as empty even with a limit of 0.
    EXPECT_EQ(RegularFile(dir.Write("empty.txt", "")).ReadAll(0), "");
}

TEST(RegularFileTest, AFileThatGrowsAfterItWasOpenedIsStillReadOnlyUpToTheLimit) {
    TestSupport::TempDir dir;
    struct Case {
        std::size_t limit;
        bool read;
    };
    // Ten bytes when opened, 70 000 when read: more than one read of the loop's buffer.
    const Case cases[] = {{10, false}, {69999, false}, {70000, true}};
    // 10 + 69990 = 70000 bytes, of which the first ten are the file as opened.
    const std::string grown = "0123456789" + std::string(69990, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Rewrites the file at ten bytes for each case, so every case opens the same starting
        // content.
        const fs::path path = dir.Write("growing.txt", "0123456789");
        RegularFile file(path);
        ASSERT_EQ(file.Size(), 10u);
        // Appends after opening, so Size still reports 10; the temporary stream closes before
        // ReadAll runs.
        std::ofstream(path, std::ios::app) << grown.substr(10);
        if (c.read) {
            // All 70000 bytes come back, so ReadAll reads to the end of the file, not just the
            // size seen at opening.
            EXPECT_EQ(file.ReadAll(c.limit), grown);
        } else {
            EXPECT_EQ(
                TestSupport::ThrownMessage<std::runtime_error>([&] { file.ReadAll(c.limit); }),
                "file larger than " + std::to_string(c.limit) + " bytes");
        }
    }
}

TEST(RegularFileTest, HandsItsContentToSdlOrSetsSdlsError) {
    TestSupport::TempDir dir;
    const fs::path path = dir.Write("text.txt", "abc");
    SDL_RWops* stream = Movra::Platform::OpenRegularFileStream(path.string());
    ASSERT_NE(stream, nullptr);
    // Four zeroed bytes leave a terminator after the three read, for EXPECT_STREQ.
    char read[4] = {};
    EXPECT_EQ(SDL_RWread(stream, read, 1, 3), 3u);
    EXPECT_STREQ(read, "abc");
    SDL_RWclose(stream);

    // Passing a directory gives a null stream and sets SDL's error to the same text as Failure.
    EXPECT_EQ(Movra::Platform::OpenRegularFileStream(dir.Path().string()), nullptr);
    EXPECT_STREQ(SDL_GetError(), "not a regular file");
    EXPECT_EQ(Movra::Platform::OpenRegularFileStream((dir.Path() / "absent").string()), nullptr);
    EXPECT_STREQ(SDL_GetError(), "No such file or directory");
}

}  // namespace
