// The toast's line breaking: CJK punctuation stays with its neighbour, unlike the app's own
// text, which breaks between any two wide characters.

#include "hosts/overlays/ToastOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextMetrics.h"

namespace {

std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// On the 1080 x 2340 screen a toast line holds 19 wide characters (40-pixel text).
TEST(ToastOverlayTest, AToastLineNeverStartsWithClosingPunctuationNorEndsWithAnOpeningBracket) {
    const std::string full = Repeat("测", 18);
    struct Case {
        std::string text;
        std::vector<std::string> toast;  // the toast's lines
        std::vector<std::string> app;    // the app's UI wrap of the same text and width
    };
    const Case cases[] = {
        {full + "量。", {full, "量。"}, {full + "量", "。"}},
        {full + "量，完成", {full, "量，完成"}, {full + "量", "，完成"}},
        {full + "量」。", {full, "量」。"}, {full + "量", "」。"}},
        {full + "「测量」", {full, "「测量」"}, {full + "「", "测量」"}},
        {Repeat("测", 17) + "（米）",
         {Repeat("测", 17), "（米）"},
         {Repeat("测", 17) + "（米", "）"}},
        // Narrow brackets break as before, at the space.
        {full + "量 (m)", {full + "量", "(m)"}, {full + "量", "(m)"}},
        {"请先打开定位权限。", {"请先打开定位权限。"}, {"请先打开定位权限。"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hosts::ToastOverlay::Lines(c.text, 1080, 2340), c.toast) << c.text;
        const float width = 1080 * 0.8f - 2.4f * 40;
        EXPECT_EQ(engine::TextMetrics::Wrap(c.text, 40, width), c.app) << c.text;
    }
}

}  // namespace
