/*
 * Checks that RunGuarded hands back the status its work returns and turns every exception that
 * escapes into -1 and lines on standard error. A std::exception gives its what() text on one line.
 * A DetailedError gives its short text, then its detail on a second line. Anything thrown that is
 * not a std::exception gives the same bare line.
 */
#include "game/app/run_guarded.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/resources/catalogue/load_failure.hpp"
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
        {"one that knows more than its text says",
         []() -> int {
             // The second argument is what the first line shows, and the first argument is what
             // the detail line shows.
             throw Movra::Resources::DetailedError<std::invalid_argument>(
                 "undefined name.id=logo: gfx/logo.json holds it, but was skipped",
                 "CheckNameId undefined name.id=logo");
         },
         -1,
         "Exception: CheckNameId undefined name.id=logo\n"
         "Exception detail: undefined name.id=logo: gfx/logo.json holds it, but was skipped\n"},
        {"a bare string", []() -> int { throw "unsupported type"; }, -1, "Exception(...)\n"},
        {"an int", []() -> int { throw 42; }, -1, "Exception(...)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is made anew for each case, so each comparison sees only what that one run
        // wrote; an empty expected line means nothing was written.
        TestSupport::StreamCapture errors(std::cerr);
        EXPECT_EQ(RunGuarded(c.work), c.status);
        EXPECT_EQ(errors.Text(), c.line);
    }
}

}  // namespace
