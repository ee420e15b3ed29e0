/*
 * Checks number formatting at three levels: FormatNumber with a digit pattern, ToString without
 * one, and Format, which fills numbered placeholders using the rules of the other two. The
 * argument's type decides the precision: a float is first rounded to 7 significant digits, a
 * double to 15, and integers keep all their digits. The pattern then rounds halves away from zero.
 * Malformed formats and unsupported patterns assert in debug builds, and the death tests also
 * state what a release build gives for a malformed format.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Also used by the plain ToString tables, where pattern stays empty and is not read.
struct FloatCase {
    float value;
    const char* pattern;
    const char* text;
};

struct DoubleCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(Format, FloatPatternsRoundSevenDigitsThenHalfAwayFromZero) {
    // Rounding has two steps: 1.005f is stored just below 1.005, becomes 1.005000 at 7 digits, and
    // only then goes up to 1.01. Digits past the seventh turn to zero, so 16777216 prints as
    // 16777220. A value that rounds to zero loses its minus sign. A # prints only a digit that is
    // needed, and quotes or a backslash mark literal text.
    const FloatCase kCases[] = {
        {0.0856f * 100.0f, "0.00", "8.56"},
        {1.234f, "0.00", "1.23"},
        {0.125f, "0.00", "0.13"},
        {99.995f, "0.00", "100.00"},
        // The float's exact values lie below the halfway points; its 7 digits do not.
        {1.005f, "0.00", "1.01"},
        {0.005f, "0.00", "0.01"},
        {99.95f, "0.0", "100.0"},
        {123.456f, "0.000000", "123.456000"},
        {0.0049999f, "0.00", "0.00"},
        {0.5f, "0", "1"},
        {-0.5f, "0", "-1"},
        {1.5f, "0", "2"},
        {2.5f, "0", "3"},
        {-0.004f, "0.00", "0.00"},
        {-0.0f, "0.00", "0.00"},
        {0.0f, "0.0", "0.0"},
        {-90.0f, "0.0", "-90.0"},
        {1e6f, "0.00", "1000000.00"},
        {16777216.0f, "0", "16777220"},
        {3.0e38f, "0", "300000000000000000000000000000000000000"},
        {1e-10f, "0.000", "0.000"},
        {5.0f, "00", "05"},
        {0.5f, "#0.00", "0.50"},
        {12.345f, "#0.00", "12.35"},
        {1.5f, "0.##", "1.5"},
        {2.0f, "0.##", "2"},
        {0.5f, "#.##", ".5"},
        {1.5f, "0.00'm'", "1.50m"},
        {1.5f, "0.0\\#", "1.5#"},
        {45.0f, "0.0°", "45.0°"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

TEST(Format, DoublePatternsRoundFifteenDigitsThenHalfAwayFromZero) {
    // 2.675 is stored slightly below its written value, but 15 digits restore 2.675 and the half
    // then goes up to 2.68. The same happens to 5e-7, while -4e-7 rounds to zero and drops its
    // sign. A pattern never switches to an exponent, so 1e20 is written out in full.
    const DoubleCase kCases[] = {
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {0.1 + 0.2, "0.00", "0.30"},
        {116.3912757, "0.000000", "116.391276"},
        {39.906217, "0.000000", "39.906217"},
        {111319.49079327357 / 1000, "0.00", "111.32"},
        {1239202.89 / 1000000, "0.00", "1.24"},
        {5e-7, "0.000000", "0.000001"},
        {-5e-7, "0.000000", "-0.000001"},
        {-4e-7, "0.000000", "0.000000"},
        {1e15, "0.00", "1000000000000000.00"},
        {1e20, "0", "100000000000000000000"},
        {0.5, "0", "1"},
        {9.995, "0.0", "10.0"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

TEST(Format, IntegersUsePatternsWithAllTheirDigits) {
    EXPECT_EQ(FormatNumber(7, "00"), "07");
    EXPECT_EQ(FormatNumber(-7, "0.00"), "-7.00");
    // A lone # prints no digit for zero, so the result is empty.
    EXPECT_EQ(FormatNumber(0, "#"), "");
    EXPECT_EQ(FormatNumber(120, "0.00"), "120.00");
    // The magnitude of LLONG_MIN does not fit in a long long, and ULLONG_MAX has 20 digits, more
    // than a double can hold, so neither may take a detour through those types.
    EXPECT_EQ(FormatNumber(LLONG_MIN, "0"), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(ULLONG_MAX, "0"), "18446744073709551615");
}

TEST(Format, NonFiniteValuesIgnoreThePattern) {
    const float kNanF = std::numeric_limits<float>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatNumber(kNanF, "0.00"), "NaN");
    EXPECT_EQ(FormatNumber(-kInf, "0.00"), "-Infinity");
    EXPECT_EQ(ToString(kNanF), "NaN");
    EXPECT_EQ(ToString(static_cast<float>(kInf)), "Infinity");
    EXPECT_EQ(ToString(-kInf), "-Infinity");
}

TEST(Format, PlainFloatIsGeneralWithSevenDigits) {
    // The exponent form starts where seven digits no longer reach, at 1e7, and below 0.0001. It
    // has a sign and at least two exponent digits, and trailing zeros are dropped.
    const FloatCase kCases[] = {
        {1.0f / 3, "", "0.3333333"},
        {0.1f, "", "0.1"},
        {100.0f, "", "100"},
        {-2.5f, "", "-2.5"},
        {116.3912757f, "", "116.3913"},
        {1234567.0f, "", "1234567"},
        {1e7f, "", "1E+07"},
        {12345678.0f, "", "1.234568E+07"},
        {0.0001f, "", "0.0001"},
        {1e-5f, "", "1E-05"},
        {-1.5e-5f, "", "-1.5E-05"},
        {0.0f, "", "0"},
        {-0.0f, "", "0"},
        {FLT_MAX, "", "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "", "1.401298E-45"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ToString(c.value), c.text) << c.value;
}

TEST(Format, PlainDoubleIsGeneralWithFifteenDigits) {
    // The same rules with 15 digits: 1e15 is the first power of ten with an exponent. The double
    // just below 1 rounds to "1", and 0.1 + 0.2 loses its trailing error and prints as "0.3".
    const DoubleCase kCases[] = {
        {0.1, "", "0.1"},
        {1.0 / 3, "", "0.333333333333333"},
        {0.1 + 0.2, "", "0.3"},
        {2.675, "", "2.675"},
        {std::nextafter(1.0, 0.0), "", "1"},
        {123456789012345.0, "", "123456789012345"},
        {1e15, "", "1E+15"},
        {-1e100, "", "-1E+100"},
        {1e-5, "", "1E-05"},
        {DBL_MAX, "", "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "4.94065645841247E-324"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ToString(c.value), c.text) << c.value;
}

TEST(Format, PlainIntegersAndBools) {
    EXPECT_EQ(ToString(42), "42");
    EXPECT_EQ(ToString(INT_MIN), "-2147483648");
    EXPECT_EQ(ToString(20432u), "20432");
    EXPECT_EQ(ToString(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

TEST(Format, CompositeFormatsEachArgumentByType) {
    const std::string kTitle = "GPS面积测量";
    // Placeholders without a pattern print as ToString would, those with one as FormatNumber
    // would, so the integer stays "3" while the doubles get six decimals.
    EXPECT_EQ(Format("[{0}] {1:0.000000}, {2:0.000000}", 3, 116.3912757, 39.906217),
              "[3] 116.391276, 39.906217");
    EXPECT_EQ(Format("{0:0.00}m", 1.234f), "1.23m");
    EXPECT_EQ(Format("{0:0.0} ℃", 23.45f), "23.5 ℃");
    EXPECT_EQ(Format("{0:0.0} %RH", 55.0f), "55.0 %RH");
    EXPECT_EQ(Format("您的听力范围 [{0}Hz ~ {1}Hz]", 1000, 12000),
              "您的听力范围 [1000Hz ~ 12000Hz]");
    EXPECT_EQ(Format("每分钟{0}次，一切正常！", 15), "每分钟15次，一切正常！");
    EXPECT_EQ(Format("Dis = {0} / Scale = {1}", 1.0f, 0.01f), "Dis = 1 / Scale = 0.01");
    EXPECT_EQ(Format("[i] latitude = {0}, longitude = {1}", 30.460993f, 114.40957f),
              "[i] latitude = 30.46099, longitude = 114.4096");
    EXPECT_EQ(Format("{0} {1} {2} {3}", 1.0 / 3, true, 7ul, -3ll), "0.333333333333333 True 7 -3");
    EXPECT_EQ(Format("{0}/{1}/{2}", "a", std::string_view("b"), kTitle), "a/b/GPS面积测量");
    // Arguments are picked by index, so they can be repeated and used in any order.
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0:00}", 7), "07");
    // Text and bool take no pattern.
    EXPECT_EQ(Format("{0:0.00}|{1:0.00}", "x", false), "x|False");
    // A colon with nothing after it counts as no pattern.
    EXPECT_EQ(Format("{0:}", 2.5f), "2.5");
    EXPECT_EQ(Format("plain text"), "plain text");
}

TEST(Format, CompositeEscapesBraces) {
    // Read from the left, the first two braces give a literal one, {0} is filled in, and the last
    // two give the closing one. In the next case both pairs are escapes, so no placeholder is left
    // and the argument goes unused.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("{{0}}", 5), "{0}");
    EXPECT_EQ(Format("}}{{"), "}{");
}

TEST(Format, CompositeAlignsToWidthInCodePoints) {
    struct Case {
        const char* format;
        const char* text;
    };
    // A positive width pads on the left, a negative one on the right, and a width shorter than the
    // text cuts nothing off. "半径" is six bytes but two code points, so width 4 adds two spaces.
    // The pattern is applied before padding: 1.25f becomes "1.3" and then gets two.
    const Case kCases[] = {
        {"[{0,5}]", "[   42]"},      {"[{0,-5}]", "[42   ]"}, {"[{0 , 5 }]", "[   42]"},
        {"[{0,1}]", "[42]"},         {"[{1,4}]", "[  半径]"}, {"[{2,5:0.0}]", "[  1.3]"},
        {"[{2,-5:0.0}]", "[1.3  ]"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Format(c.format, 42, "半径", 1.25f), c.text) << c.format;
    }
}

TEST(FormatDeathTest, MalformedFormatAssertsAndKeepsThePlaceholderInRelease) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* format;
        const char* text;
    };
    // A bad placeholder stays in the text as written, and parsing goes on after it: in "{x}{0}"
    // the second one is still filled in.
    const Case kCases[] = {
        {"a{1}b", "a{1}b"}, {"a{0", "a{0"},     {"a}b{0}", "a}b1"},     {"{x}{0}", "{x}1"},
        {"{0,}", "{0,}"},   {"{0,-}", "{0,-}"}, {"{0:{1}}", "{0:{1}}"}, {"{1000000}", "{1000000}"},
    };
    for (const auto& c : kCases) {
        std::string text;
        // In a debug build the statement runs in a child process, which must die with a matching
        // message, so the assignment never reaches this process. With NDEBUG it runs here as a
        // plain call, and that is why text is compared only then.
        EXPECT_DEBUG_DEATH(text = Format(c.format, 1), "format") << c.format;
#ifdef NDEBUG
        EXPECT_EQ(text, c.text) << c.format;
#endif
    }
}

TEST(FormatDeathTest, UnsupportedPatternsAssert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // These are standard specifiers, digit grouping, percent, sections and exponents. Each must
    // assert and not come out as literal text.
    const char* kPatterns[] = {"F2", "N2", "G", "#,##0.00", "0%", "0.0;(0.0)", "0.0E+0", "0e0"};
    for (const char* pattern : kPatterns) {
        EXPECT_DEBUG_DEATH(FormatNumber(1.5, pattern), "supported") << pattern;
    }
}

}  // namespace
}  // namespace engine
