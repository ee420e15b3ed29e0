/*
 * Builds the astigmatism panel, lets one frame pass and inspects its nodes: a square chart picture
 * with twelve labels set round it like a clock face. Hiding and showing the panel afterwards
 * checks that the picture outlives a deactivation.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/tools/AstigmatismPanel.h"
#include "engine/ui/Image.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

using AstigmatismPanelTest = paneltest::PanelTest;

TEST_F(AstigmatismPanelTest, ShowsTheDialChartWithTheHoursAroundIt) {
    engine::Node* root = AstigmatismPanel::Build(canvas);
    frames(1);
    EXPECT_EQ(root->name(), "AstigmatismPanel");
    const auto* chart = root->Find("Chart")->GetComponent<engine::Image>();
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->sprite(), nullptr) << "the chart picture did not load";
    EXPECT_EQ(chart->sprite()->name(), "Chart");
    EXPECT_EQ(chart->sprite()->width(), chart->sprite()->height());
    EXPECT_TRUE(chart->enabled());

    // Twelve at the top, three at the right, six at the bottom, nine at the left.
    auto at = [&](int hour) {
        return root->Find("Chart/Hour" + std::to_string(hour))->rectData().anchoredPosition;
    };
    for (int hour = 1; hour <= 12; ++hour) {
        EXPECT_EQ(textOf(root, "Chart/Hour" + std::to_string(hour)), std::to_string(hour));
    }
    // Anchored y grows upwards and x to the right, so twelve has a large positive y and six a
    // large negative one. The other eight hours are checked for their text, not their place.
    EXPECT_GT(at(12).y, 400);
    EXPECT_GT(at(3).x, 400);
    EXPECT_LT(at(6).y, -400);
    EXPECT_LT(at(9).x, -400);

    root->SetActive(false);
    frames(1);
    root->SetActive(true);
    frames(1);
    EXPECT_EQ(chart->sprite()->name(), "Chart");
}

}  // namespace
}  // namespace Halvex
