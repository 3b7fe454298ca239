#include "game/app/run_guarded.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>

#include "support/stream_capture.hpp"

namespace {

TEST(RunGuarded, TurnsWhatLeavesTheWorkIntoOneLineAndAFailureStatus) {
    struct Case {
        const char* name;
        int (*work)();
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"a status", [] { return 7; }, 7, ""},
        {"a std::exception",
         []() -> int { throw std::runtime_error("Could not open file: x.json"); }, -1,
         "Exception: Could not open file: x.json\n"},
        {"a bare string", []() -> int { throw "unsupported type"; }, -1, "Exception(...)\n"},
        {"an int", []() -> int { throw 42; }, -1, "Exception(...)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::StreamCapture errors(std::cerr);
        EXPECT_EQ(RunGuarded(c.work), c.status);
        EXPECT_EQ(errors.Text(), c.line);
    }
}

}  // namespace
