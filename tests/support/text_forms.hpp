#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/streamed.hpp"

namespace TestSupport {

/// A value's two text forms, from ToString and from operator<<, and the text both must be.
struct TextForms {
    std::string text;
    std::string streamed;
    std::string expected;
};

/// The text forms of value, with the text they must both equal.
template <typename T>
TextForms BothForms(const T& value, const std::string& expected) {
    return TextForms{value.ToString(), Streamed(value), expected};
}

/// Checks each case's ToString and streamed text against its expected text, which names the
/// case in a failure.
inline void ExpectTextForms(const std::vector<TextForms>& cases) {
    for (const TextForms& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.text, c.expected);
        EXPECT_EQ(c.streamed, c.expected);
    }
}

}  // namespace TestSupport
