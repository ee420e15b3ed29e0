/*
 * Checks strict parsing of int, double and float from text that does not depend on a locale. ASCII
 * white space around the number is allowed, but anything else left over makes the parse fail. The
 * result comes back through a reference and is set to 0 on failure, so the tests start it at -999
 * to see that it was really written.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

TEST(Parse, IntAcceptsOnlyWhiteSpaceSignAndDecimalDigits) {
    struct Case {
        // A std::string and not a char pointer, because one case holds a zero byte after the 5
        // that a C string would cut off.
        std::string text;
        bool ok;
        int value;
    };
    // Leading zeros don't count towards overflow, so a 20-digit 42 is fine. Both int limits pass
    // and the values one beyond them fail, as does a number too long even for 64 bits. Full-width
    // digits and Unicode spaces are refused.
    const Case kCases[] = {
        {" +12 ", true, 12},
        {"-0", true, 0},
        {"\t7\r\n", true, 7},
        {"\v\f9", true, 9},
        {"00000000000000000042", true, 42},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"12.0", false, 0},
        {"1,000", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"\u300012\u3000", false, 0},
        {"\uFF11\uFF12", false, 0},  // full-width digits
        {"\u00A05", false, 0},       // no-break space
        {"+-1", false, 0},
        {"- 1", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"+", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {std::string("5\0", 2), false, 0},
    };
    for (const auto& c : kCases) {
        int value = -999;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(Parse, DoubleReadsInvariantDecimalsWithExponent) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Digits may be missing on one side of the point but not on both. A value too small for a
    // double succeeds as 0, while one too large fails, so 1e-400 and 1e400 differ. NaN, Infinity
    // and hexadecimal forms are refused although a C library parser would take them.
    const Case kCases[] = {
        {"3.5", true, 3.5},
        {" -0.25 ", true, -0.25},
        {"+1e3", true, 1000.0},
        {"1E-2", true, 0.01},
        {"0.1", true, 0.1},
        {"2.675", true, 2.675},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"\t12\n", true, 12.0},
        {"1e-400", true, 0.0},
        {"0.000001e-320", true, 0.0},
        {"1,000", false, 0},
        {"1.2.3", false, 0},
        {"1 .5", false, 0},
        {"--1", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"NaN", false, 0},
        {"Infinity", false, 0},
        {"0x1p3", false, 0},
        {"1e400", false, 0},
        {"1e99999999999999999999", false, 0},
        {"\u30001.5", false, 0},
        {"", false, 0},
    };
    for (const auto& c : kCases) {
        double value = -999;
        EXPECT_EQ(TryParseDouble(c.text, value), c.ok) << '"' << c.text << '"';
        // The comparison is exact, so the parser has to give the same double as the compiler does
        // for the literal.
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(Parse, FloatFailsBeyondItsRange) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // 16777217 is 2^24 + 1, which a float can't hold, so it rounds to 16777216 and still succeeds.
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38, and fails.
    const Case kCases[] = {
        {"0.1", true, 0.1f},   {"3.4e38", true, 3.4e38f}, {"16777217", true, 16777216.0f},
        {"1e-50", true, 0.0f}, {"1e39", false, 0},        {"-1e39", false, 0},
        {"1,5", false, 0},
    };
    for (const auto& c : kCases) {
        float value = -999;
        EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace engine
