/*
 * Pins down the checked integer conversions that the JSON readers use. JsonToInt reads numbers and
 * booleans as nlohmann::json's int conversion does, cutting fractions toward zero. ScaledJsonInt
 * multiplies a cell count by a cell size, and NarrowJsonInt narrows a 64-bit value. Any result
 * outside the 32-bit int range throws invalid_argument with a message naming the value, while
 * other JSON types fail with the library's type_error.
 */
#include "engine/core/json/json_int.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/thrown.hpp"

namespace {

using Movra::json;
using TestSupport::ThrownMessage;

TEST(JsonToIntTest, ReadsNumbersAndBooleansAsTheLibraryDoes) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"5", 5},
        {"-7", -7},
        {"2.9", 2},
        {"-2.9", -2},
        {"true", 1},
        {"false", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483647.9", 2147483647},
        {"-2147483648.9", -2147483647 - 1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(Movra::JsonToInt(json::parse(item.text)), item.expected);
    }
}

// Floating values appear in the message with at least one decimal, for example 1e12 as
// 1000000000000.0.
TEST(JsonToIntTest, RejectsValuesOutsideThe32BitRange) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"18446744073709551615", "18446744073709551615"},
        {"2147483648.0", "2147483648.0"},
        {"-2147483649.0", "-2147483649.0"},
        {"1e12", "1000000000000.0"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(
            ThrownMessage<std::invalid_argument>([&] { Movra::JsonToInt(json::parse(item.text)); }),
            std::string("int Movra::JsonToInt(const json&) value (") + item.shown +
                ") out of the 32-bit integer range");
    }
}

TEST(JsonToIntTest, OtherTypesFailWithTheLibraryTypeError) {
    EXPECT_EQ(ThrownMessage<json::type_error>([] { Movra::JsonToInt(json("3")); }),
              "[json.exception.type_error.302] type must be number, but is string");
    EXPECT_EQ(ThrownMessage<json::type_error>([] { Movra::JsonToInt(json()); }),
              "[json.exception.type_error.302] type must be number, but is null");
}

// -3 x 16 = -48 fits in an int. 200000000 x 16 = 3.2e9 does not, since the limit is 2147483647,
// and the message shows both factors.
TEST(JsonToIntTest, GridProductsAndSumsStayInRange) {
    EXPECT_EQ(Movra::ScaledJsonInt(-3, 16), -48);
    EXPECT_EQ(ThrownMessage<std::invalid_argument>([] { Movra::ScaledJsonInt(200000000, 16); }),
              "int Movra::ScaledJsonInt(int, int) value (200000000 x 16) out of the 32-bit integer "
              "range");
    // The narrowing accepts the int minimum exactly and rejects the value one past the maximum.
    EXPECT_EQ(Movra::NarrowJsonInt(-2147483648LL), -2147483647 - 1);
    EXPECT_THROW(Movra::NarrowJsonInt(2147483648LL), std::invalid_argument);
}

}  // namespace
