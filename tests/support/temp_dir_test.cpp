/*
 * Checks that a nested write creates its folders and that the directory is gone once its TempDir
 * is destroyed.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

TEST(TempDirTest, WritesBelowItselfAndCleansUp) {
    std::filesystem::path kept;
    {
        TestSupport::TempDir dir;
        kept = dir.Path();
        auto file = dir.Write("a/b.txt", "hello");
        EXPECT_EQ(TestSupport::ReadFile(file), "hello");
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
