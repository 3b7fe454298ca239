/*
 * Tests the start-up checks. DescribeTooOldLibraries turns linked library versions into one line
 * per library below its minimum, or an empty string. EnterProgramDirectory moves into the running
 * program's directory. StartUp is expected to return false and print those lines when a version is
 * too old. Each test that moves the working directory holds a WorkingDirectoryGuard, so later
 * tests start where this one did.
 */
#include "engine/platform/app/start_up.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Movra::Platform::LibraryVersions;

/// Puts the working directory back after a test that moves it.
class WorkingDirectoryGuard {
  public:
    // Captures the directory at construction; the destructor sets it back even when a failed
    // ASSERT returns early from the test.
    WorkingDirectoryGuard() : saved_(std::filesystem::current_path()) {}
    ~WorkingDirectoryGuard() { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

std::filesystem::path ThisProgramsDirectory() {
    // On Linux, /proc/self/exe links to the running executable; canonical resolves the link and
    // parent_path drops the file name.
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

TEST(StartUpTest, TheLibrariesThisBuildRunsWithAreNewEnough) {
    EXPECT_EQ(Movra::Platform::DescribeTooOldLibraries(LibraryVersions::Linked()), "");
}

TEST(StartUpTest, NamesEveryLibraryBelowItsMinimum) {
    struct Case {
        LibraryVersions linked;
        std::string expected;
    };
    // Versions are listed as SDL2, SDL2_image, SDL2_mixer. Exact minimums (2.26.0, 2.6.0, 2.6.0)
    // and anything above give no text. In the last row SDL2 passes and both others fail, giving
    // one line each in that order.
    const Case cases[] = {
        {{{2, 26, 0}, {2, 6, 0}, {2, 6, 0}}, ""},
        {{{3, 0, 0}, {2, 8, 1}, {2, 7, 0}}, ""},
        {{{2, 25, 9}, {2, 6, 0}, {2, 6, 0}},
         "SDL2 2.25.9 is too old, version 2.26.0 or newer is needed\n"},
        {{{2, 26, 5}, {2, 0, 5}, {1, 2, 12}},
         "SDL2_image 2.0.5 is too old, version 2.6.0 or newer is needed\n"
         "SDL2_mixer 1.2.12 is too old, version 2.6.0 or newer is needed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Movra::Platform::DescribeTooOldLibraries(c.linked), c.expected);
    }
}

TEST(StartUpTest, EntersTheProgramsDirectory) {
    WorkingDirectoryGuard guard;
    ASSERT_TRUE(Movra::Platform::EnterProgramDirectory());
    EXPECT_EQ(std::filesystem::current_path(), ThisProgramsDirectory());
}

TEST(StartUpTest, TooOldLibraryEndsWithALineOnStandardError) {
    WorkingDirectoryGuard guard;
    // No display, so the message box fails at once instead of waiting for a click.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    // Only SDL2_mixer at 2.5.0 is below its 2.6.0 minimum, so exactly one line is expected.
    const bool ok = Movra::Platform::StartUp("Test", {{2, 26, 0}, {2, 6, 0}, {2, 5, 0}});
    EXPECT_FALSE(ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SDL2_mixer 2.5.0 is too old, version 2.6.0 or newer is needed\n");
    // The directory is expected to be entered even though StartUp fails.
    EXPECT_EQ(std::filesystem::current_path(), ThisProgramsDirectory());
}

TEST(StartUpTest, NewEnoughLibrariesLetTheProgramGoOn) {
    WorkingDirectoryGuard guard;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Movra::Platform::StartUp("Test"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
