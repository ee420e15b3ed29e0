/*
 * Checks how text becomes glyphs: which font serves each character, how marks and conjuncts
 * combine, how wide a line is and how long it is kept. Shape turns a string into a line measured
 * in ems, and Glyph draws one of its glyphs into the shared atlas at a pixel size. Each test has
 * its own engine, so its count of missing lines starts at zero.
 */
#include "shaping/TextEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "app/tools/AchromatopsiaChart.h"
#include "engine/ui/TextMetrics.h"

namespace {

class TextEngineTest : public ::testing::Test {
protected:
    shaping::TextEngine text;
};

}  // namespace

TEST_F(TextEngineTest, EveryScriptOfTheAppFindsAFont) {
    const char* kTexts[] = {
        "Halvex 1.20m",       "长度测量", "面积：0.72㎡", "体积 0.30m³", "สวัสดี", "বাংলা ক্ষ",
        "e\xCC\x81t\xC3\xA9",  // a combining acute, then a precomposed one
        "\xF0\x9F\x98\x8A",    // a smiling face
    };
    for (const char* t : kTexts) {
        const engine::ShapedLine& line = text.Shape(t);
        EXPECT_FALSE(line.missing) << t;
        EXPECT_GT(line.width, 0) << t;
        // Index 0 is the glyph a font shows for a character it does not have.
        for (const engine::ShapedGlyph& g : line.glyphs) EXPECT_NE(g.index, 0u) << t;
    }
    // The colour-vision verdicts: kaomoji of Thai, Bengali, Yi and stacked combining marks.
    for (const std::string& verdict : Halvex::AchromatopsiaChart::kVerdicts) {
        // A verdict has its lines split by a newline, and each part is shaped alone. Without a
        // newline, find gives npos, and npos + 1 wraps to 0, so both calls would shape the whole
        // text.
        const std::size_t nl = verdict.find('\n');
        EXPECT_FALSE(text.Shape(verdict.substr(0, nl)).missing) << verdict;
        EXPECT_FALSE(text.Shape(verdict.substr(nl + 1)).missing) << verdict;
    }
    EXPECT_EQ(text.missingLines(), 0);
}

TEST_F(TextEngineTest, ACharacterNoFontHasIsReportedMissing) {
    const engine::ShapedLine& line = text.Shape("a\xF4\x8F\xBF\xBD");  // U+10FFFD, private use
    // The "a" has a font, yet one character without any is enough to mark the whole line.
    EXPECT_TRUE(line.missing);
    EXPECT_EQ(text.missingLines(), 1);
}

TEST_F(TextEngineTest, UiFontDrawsChineseAndEmojiComeInColour) {
    const engine::ShapedLine& chinese = text.Shape("测");
    ASSERT_EQ(chinese.glyphs.size(), 1u);
    EXPECT_NE(text.fonts().file(chinese.glyphs[0].face).find("NotoSansCJK"), std::string::npos);
    EXPECT_NEAR(chinese.width, 1.0f, 1e-3f);  // an ideograph is one em

    const engine::ShapedLine& emoji = text.Shape("\xF0\x9F\x98\x8A");
    ASSERT_EQ(emoji.glyphs.size(), 1u);
    EXPECT_TRUE(text.fonts().isColor(emoji.glyphs[0].face));
    const shaping::GlyphImage& image = text.Glyph(emoji.glyphs[0], 48);
    EXPECT_TRUE(image.color);
    EXPECT_NEAR(image.place.height, 48, 8);
    // A yellow face: some pixel has far more red than blue.
    bool yellow = false;
    const auto& px = text.atlas().pixels();
    for (int y = 0; y < image.place.height && !yellow; ++y) {
        for (int x = 0; x < image.place.width; ++x) {
            const std::uint8_t* p =
                &px[((image.place.y + y) * shaping::GlyphAtlas::kSize + image.place.x + x) * 4];
            if (p[3] > 200 && p[0] > 180 && p[2] < 100) yellow = true;
        }
    }
    EXPECT_TRUE(yellow);
}

TEST_F(TextEngineTest, ShapingJoinsWhatTheScriptJoins) {
    // Bengali KA + virama + SSA forms one conjunct glyph; the mark stays with its base's face.
    const engine::ShapedLine& conjunct = text.Shape("ক্ষ");
    // Three code points go in, so fewer than three glyphs means that some were joined.
    EXPECT_LT(conjunct.glyphs.size(), 3u);
    const engine::ShapedLine& marked = text.Shape("e\xCC\x81");
    ASSERT_FALSE(marked.glyphs.empty());
    EXPECT_EQ(marked.glyphs.front().face, marked.glyphs.back().face);
    EXPECT_LT(text.Shape("e\xCC\x81").width, text.Shape("ee").width);
}

TEST_F(TextEngineTest, InstalledMeasurerScalesWithTheFontSize) {
    text.Install();
    const float at20 = engine::TextMetrics::LineWidth("长度 length", 20);
    EXPECT_NEAR(engine::TextMetrics::LineWidth("长度 length", 40), 2 * at20, 1e-3f);
    // Widths are kept in ems and multiplied by the font size: two ideographs at 40 make 80.
    EXPECT_NEAR(engine::TextMetrics::LineWidth("长度", 40), 80, 0.5f);
    EXPECT_EQ(engine::TextShaper::Current(), &text);
}

TEST_F(TextEngineTest, LinesLiveUntilAFrameEndsWithoutThem) {
    const engine::ShapedLine* first = &text.Shape("kept");
    text.Shape("dropped");
    text.EndFrame();
    text.Shape("kept");
    text.EndFrame();  // "dropped" was not used since the last end
    // The same address proves the line was kept, not shaped again. Code that stores pointers to
    // lines across frames relies on this.
    EXPECT_EQ(&text.Shape("kept"), first);
}
