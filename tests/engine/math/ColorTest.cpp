/*
 * Checks conversion of Color between floats, bytes and HTML hex text, and its arithmetic. Parsed
 * text is compared as Color32 bytes, which avoids float tolerance. Bytes are clamped on
 * conversion, whereas sums of colours are not.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"

namespace engine {

// Lets GoogleTest print readable values on failure. It has to be in Color's namespace to be found
// by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

TEST(Color, ParseHtmlAcceptsHexForms) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit: F80 is read as FF 88 00, so the middle byte is 136 and not
    // 128. A fourth digit C becomes alpha CC, which is 204. Without alpha digits the colour is
    // opaque.
    const Case kCases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}},
        {"#00000000", {0, 0, 0, 0}},     {"#F80", {255, 136, 0, 255}},
        {"#F80C", {255, 136, 0, 204}},   {"#1a2B3c", {26, 43, 60, 255}},
    };
    for (const auto& c : kCases) {
        const auto color = Color::ParseHtml(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(color->ToColor32(), c.expected) << c.text;
    }
}

TEST(Color, ParseHtmlRejectsMalformedText) {
    for (const char* text : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG0000", "#FF 800",
                             "#FF8000FF00", " #FF8000"}) {
        EXPECT_FALSE(Color::ParseHtml(text).has_value()) << '"' << text << '"';
    }
}

TEST(Color, HtmlRoundTrip) {
    const Color c = *Color::ParseHtml("#0A7FE180");
    EXPECT_EQ(c.ToHtml(), "#0A7FE1");
    EXPECT_EQ(c.ToHtml(/*withAlpha=*/true), "#0A7FE180");
    EXPECT_EQ(Color::white.ToHtml(true), "#FFFFFFFF");
}

TEST(Color, BytesClampAndRound) {
    // 1.5 and -0.2 clamp to 255 and 0. Half gives 127.5 and rounds up to 128, and 0.2 gives 51.
    EXPECT_EQ((Color{1.5f, -0.2f, 0.5f, 0.2f}.ToColor32()), (Color32{255, 0, 128, 51}));
    EXPECT_EQ(Color(Color32{255, 0, 51, 255}), (Color{1, 0, 0.2f, 1}));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    // The factor is clamped to 1, so 3 does not overshoot white.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
    EXPECT_EQ(Color::red * Color::gray, (Color{0.5f, 0, 0, 1}));
    // Alpha takes part in the arithmetic like the other channels: two opaque colours add up to
    // alpha 2, and halving white halves its alpha too.
    EXPECT_EQ(Color::red + Color::green, (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_NE(Color::yellow, (Color{1, 1, 0, 1}));
}

}  // namespace
}  // namespace engine
