/*
 * Checks how Text measures, wraps and sizes its content, with rects given in canvas units.
 * MakeText puts a text of a chosen rect and font size under a new canvas, and the tests compare
 * the component's answers with widths worked out by hand. TextMetrics holds one measurer for the
 * whole process, so the test that installs its own must put the built-in estimate back before the
 * others measure again.
 */
#include <string>
#include <vector>

#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class UiText : public uitest::UiTest {
protected:
    Text* MakeText(const std::string& text, Vector2 size, int fontSize) {
        Node* n = MakeRect("Text", MakeCanvas("Canvas"), {0, 0}, size);
        auto* t = n->AddComponent<Text>();
        t->setText(text);
        t->setFontSize(fontSize);
        return t;
    }
};

}  // namespace

TEST_F(UiText, PreferredWidthEstimate) {
    struct Case {
        const char* text;
        int fontSize;
        float width;
    };
    // The estimate takes one font size for a wide character and 0.55 of it for others: "WIFI信号测量"
    // at 10 is 4 * 5.5 + 4 * 10 = 62.
    const Case kCases[] = {
        {"长度测量", 40, 160},
        {"abc", 20, 33},
        {"2.00㎡", 10, 32},  // ㎡ is one wide character
        {"WIFI信号测量", 10, 62},
        {"ε(┬┬﹏┬┬)3", 10, 54},          // of these only ﹏ is wide
        {"a\u0301", 20, 11},             // the combining accent adds nothing
        {"短\nlonger line", 10, 60.5f},  // the widest line counts
        {"", 30, 0},
    };
    for (const Case& c : kCases) {
        Text* t = MakeText(c.text, {100, 100}, c.fontSize);
        EXPECT_NEAR(t->preferredWidth(), c.width, 1e-3f) << c.text;
    }
}

TEST_F(UiText, WrapsToTheRectWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Breaks prefer a space, which is then dropped: "tap to" takes 33 of 35 px. A word without
    // spaces is cut where it stops fitting: five letters are 27.5 px, six would be 33 of 30.
    const Case kCases[] = {
        {"面积测量完成", 35, {"面积测", "量完成"}},
        {"tap to finish", 35, {"tap to", "finish"}},
        {"abcdefghij", 30, {"abcde", "fghij"}},
        {"点击 ok", 40, {"点击 ok"}},
        {"点击 ok", 30, {"点击", "ok"}},
        {"line one\nline two", 1000, {"line one", "line two"}},
    };
    for (const Case& c : kCases) {
        // 10 px font: wide characters 10 px, others 5.5 px.
        Text* t = MakeText(c.text, {c.width, 100}, 10);
        EXPECT_EQ(t->Lines(t->fontSize()), c.lines) << c.text;
    }
    Text* t = MakeText("面积测量完成", {35, 100}, 10);
    EXPECT_NEAR(t->preferredHeight(), 2 * 10 * TextMetrics::kLineHeight, 1e-3f);
    // With overflow the 60 px string stays on one line in its 35 px rect.
    t->setHorizontalOverflow(Text::HorizontalWrap::Overflow);
    EXPECT_EQ(t->Lines(10).size(), 1u);
}

TEST_F(UiText, BestFitPicksTheLargestSizeThatFits) {
    Text* t = MakeText("WIFI信号测量", {200, 50}, 14);
    EXPECT_EQ(t->resolvedFontSize(), 14);
    t->setBestFit(true);
    t->setBestFitMinSize(10);
    t->setBestFitMaxSize(40);
    // 6.2 font sizes wide: 32 is the largest size within 200 px (and 36.8 px tall).
    EXPECT_EQ(t->resolvedFontSize(), 32);
    // Even size 10 is too tall for 5 px, so the minimum is returned although the text does not
    // fit.
    t->node()->rectData().sizeDelta = {20, 5};
    EXPECT_EQ(t->resolvedFontSize(), 10);
}

TEST_F(UiText, InstalledMeasurerDecidesWidths) {
    struct Restore {
        ~Restore() { TextMetrics::SetMeasurer(nullptr); }
    } restore;
    TextMetrics::SetMeasurer([](std::string_view line, int fontSize) {
        return static_cast<float>(line.size()) * static_cast<float>(fontSize);  // per byte
    });
    Text* t = MakeText("abcd", {50, 100}, 10);
    EXPECT_EQ(t->preferredWidth(), 40);
    // The size passed in counts, not the component's 10: at 20 px per byte two letters fill 40 of
    // 50 px.
    EXPECT_EQ(t->Lines(20), (std::vector<std::string>{"ab", "cd"}));
    TextMetrics::SetMeasurer(nullptr);
    EXPECT_NEAR(t->preferredWidth(), 22, 1e-3f);
}
