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

}  // namespace TestSupport
