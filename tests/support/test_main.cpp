// Every test process runs headless and in a fresh temporary directory of its own, so tests that
// read or write settings.json or other files never meet each other's files, even in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.hpp"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TestSupport::TempDir workDir;
    std::filesystem::current_path(workDir.Path());
    int result = RUN_ALL_TESTS();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    return result;
}
