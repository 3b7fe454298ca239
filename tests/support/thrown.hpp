#pragma once

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

/// The message of the exception of type E that call throws; a test failure when it throws none.
template <class E, class Call>
std::string ThrownMessage(Call&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    ADD_FAILURE() << "expected an exception";
    return {};
}

/// The message of the exception of type E that call throws, or "no throw" when it throws none,
/// for case tables where some cases must pass.
template <class E, class Call>
std::string MessageOrNoThrow(Call&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "no throw";
}

}  // namespace TestSupport
