#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace TestSupport {

/// Runs check in a new run of the test binary limited to the running test (a death test of the
/// "threadsafe" style re-runs the test, its set-up included, up to this point), so that what a
/// process works out once and keeps (a screen's layout) is worked out there for this test's
/// set-up alone. check returns one line per failure; the test fails with them.
inline void ExpectCleanInFreshProcess(const std::function<std::vector<std::string>()>& check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::vector<std::string> failures = check();
            for (const std::string& failure : failures) {
                std::cerr << failure << "\n";
            }
            std::cerr.flush();
            // Leaves at once: the test's objects belong to the parent's run.
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace TestSupport
