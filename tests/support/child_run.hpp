#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace TestSupport {

/// How a forked copy of the test process ended.
struct ChildResult {
    /// The exit status, or minus the number of the signal that ended it (-SIGALRM: time ran out).
    int exitStatus;
    std::string standardError;
};

/// Runs body in a forked copy of the test process with its standard error captured and ends the
/// copy once seconds have passed, so that a step that hangs or runs away fails the test instead
/// of stopping the suite (under AddressSanitizer, five times seconds). The copy's exit status is
/// body's result; an exception from body ends it with status 99 after writing the exception's text.
ChildResult RunInChild(const std::function<int()>& body, unsigned int seconds);

/// Keeps the calling process from taking more than bytes of address space beyond what it has; a
/// larger allocation fails instead. Does nothing under AddressSanitizer, which reserves far more
/// for itself.
void LimitMemoryGrowth(std::size_t bytes);

}  // namespace TestSupport
