/*
 * Checks the panel that lists the points set on the map and shows their path length and area.
 * Points go into the shared MapScreen, and the panel picks them up on a frame while it is shown,
 * so the tests tap first, run a frame, and then read rows and texts. Clearing works in both
 * directions: a cleared map empties the list at the next look, and clearing the panel empties the
 * map.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/tools/GpsPanel.h"
#include "app/tools/GpsTexts.h"
#include "engine/text/Format.h"
#include "platform/android/app/MapScreen.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

using platform::android::app::MapScreen;

class GpsPanelTest : public paneltest::PanelTest {
protected:
    GpsPanelTest() : root(GpsPanel::Build(canvas)), panel(root->GetComponent<GpsPanel>()) {}

    std::string length() const { return textOf(root, "LengthText"); }
    std::string area() const { return textOf(root, "AreaText"); }
    // The list's visible rows, top first.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        const engine::Node* content = root->Find("PointList/Content");
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            const engine::Node* row = content->child(i);
            // Surplus rows are hidden first and removed by the end of the frame, so the number of
            // children can exceed the number of rows on show.
            if (row->activeSelf()) out.push_back(textOf(row, "Title"));
        }
        return out;
    }
    // Takes latitude first, as the map does, while the rows and Poi put longitude first: tap(5, 6)
    // is listed as "6.000000, 5.000000".
    void tap(double lat, double lng) { ASSERT_TRUE(MapScreen::Get().AddPoint(lat, lng)); }

    engine::Node* root;
    GpsPanel* panel;
};

TEST_F(GpsPanelTest, OpensTheMapScreenOnceWhenFirstShown) {
    frames(1);
    EXPECT_TRUE(MapScreen::Get().isOpen());
    EXPECT_EQ(mapEvents("open").size(), 1u);
    EXPECT_EQ(length(), "0.00m");
    EXPECT_EQ(area(), "0.00㎡");

    root->SetActive(false);
    frames(1);
    root->SetActive(true);
    frames(1);
    // Still one: showing the panel again does not reopen the map.
    EXPECT_EQ(mapEvents("open").size(), 1u);
}

TEST_F(GpsPanelTest, PointsSetOnTheMapReachTheListAndTheTexts) {
    frames(1);
    tap(0, 0);
    tap(0, 1);
    frames(1);
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"[1] 0.000000, 0.000000", "[2] 1.000000, 0.000000"}));
    EXPECT_EQ(length(), "111.32km");
    EXPECT_EQ(area(), "0.00㎡");

    // A new measurement: a square of 0.01° sides on the equator.
    MapScreen::Get().Clear();
    tap(0, 0);
    tap(0, 0.01);
    tap(0.01, 0.01);
    tap(0.01, 0);
    frames(1);
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[2], "[3] 0.010000, 0.010000");
    // Three sides of 1113.19 m make 3339.58 m; the closing side is not counted. The area does
    // close the ring: 1113.19 m squared is 1,239,203 m², shown as 1.24 square kilometres.
    EXPECT_EQ(length(), "3.34km");
    EXPECT_EQ(area(), "1.24k㎡");
    ASSERT_EQ(panel->pois.size(), 4u);
    EXPECT_EQ(panel->pois[1].lng, 0.01);
    EXPECT_EQ(panel->pois[1].lat, 0);
}

TEST_F(GpsPanelTest, RowsAreStackedFromTheTopAndTheListGrowsWithThem) {
    frames(1);
    for (int i = 0; i < 3; ++i) tap(30 + i, 114);
    frames(1);
    const engine::Node* content = root->Find("PointList/Content");
    ASSERT_EQ(content->childCount(), 3u);
    const float h = content->child(0)->rectData().sizeDelta.y;
    for (std::size_t i = 0; i < 3; ++i) {
        // Offsets run downwards from the top, so row i sits at -i times the row height.
        EXPECT_EQ(content->child(i)->rectData().anchoredPosition.y, -h * static_cast<float>(i));
    }
    EXPECT_EQ(content->rectData().sizeDelta.y, 3 * h);

    // The clear and the new point fall between two frames, so the list must shrink from three rows
    // to one in a single step.
    MapScreen::Get().Clear();
    tap(1, 2);
    frames(1);
    EXPECT_EQ(rows(), std::vector<std::string>{"[1] 2.000000, 1.000000"});
    EXPECT_EQ(content->rectData().sizeDelta.y, h);
    frames(1);  // the surplus rows are gone by the end of the frame
    EXPECT_EQ(content->childCount(), 1u);
}

TEST_F(GpsPanelTest, ClearEmptiesTheListAndTheMapSoTheNextPointStartsAfresh) {
    frames(1);
    tap(0, 0);
    tap(0, 1);
    frames(1);
    // Takes effect at once: no frame runs before the checks.
    panel->Clear();
    EXPECT_TRUE(panel->pois.empty());
    EXPECT_TRUE(MapScreen::Get().points().empty());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(length(), "0.00m");
    EXPECT_EQ(area(), "0.00㎡");

    tap(5, 6);
    frames(1);
    EXPECT_EQ(rows(), std::vector<std::string>{"[1] 6.000000, 5.000000"});
}

TEST_F(GpsPanelTest, PointsSetWhileThePanelIsHiddenShowWhenItIsShownAgain) {
    frames(1);
    root->SetActive(false);
    tap(0, 0);
    tap(0, 1);
    // Closing the map keeps its points, so the panel can still fetch them when it comes back.
    MapScreen::Get().Close();
    frames(2);
    EXPECT_TRUE(rows().empty());

    root->SetActive(true);
    frames(1);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(length(), "111.32km");
}

// One point a frame, as a user taps them, ends where reading all points at once does; a
// clear and new points between two looks replace the list.
TEST_F(GpsPanelTest, PointsTakenOneAFrameMatchAListReadWhole) {
    frames(1);
    std::vector<Tools::Poi> all;
    for (int i = 0; i < 40; ++i) {
        const double lat = 39.9 + 0.001 * std::sin(i), lng = 116.39 + 0.001 * i;
        tap(lat, lng);
        // Longitude first here, the reverse of the tap above.
        all.emplace_back(lng, lat);
        frames(1);
    }
    ASSERT_EQ(rows().size(), 40u);
    EXPECT_EQ(rows()[0], "[1] 116.390000, 39.900000");
    EXPECT_EQ(rows()[39],
              "[40] 116.429000, " + engine::FormatNumber(39.9 + 0.001 * std::sin(39), "0.000000"));
    // The expected texts come from measuring the complete list at once, so a slip in taking over
    // single points would show.
    EXPECT_EQ(length(), GpsTexts::LengthText(Tools::Coordinate::Distance(all)));
    EXPECT_EQ(area(), GpsTexts::AreaText(Tools::Coordinate::getArea(all)));
    const engine::Node* content = root->Find("PointList/Content");
    const float h = content->child(0)->rectData().sizeDelta.y;
    EXPECT_EQ(content->child(39)->rectData().anchoredPosition.y, -39 * h);
    EXPECT_EQ(content->rectData().sizeDelta.y, 40 * h);

    MapScreen::Get().Clear();
    // 41 points after 40 look like one added point if just the counts are compared. The panel must
    // notice the clear and replace the old rows; keeping them would leave the old longitude in
    // pois[39].
    for (int i = 0; i < 41; ++i) tap(1, i);
    frames(1);
    ASSERT_EQ(rows().size(), 41u);
    EXPECT_EQ(rows()[0], "[1] 0.000000, 1.000000");
    EXPECT_EQ(rows()[40], "[41] 40.000000, 1.000000");
    EXPECT_EQ(panel->pois.size(), 41u);
    EXPECT_EQ(panel->pois[39].lng, 39);
}

TEST_F(GpsPanelTest, PanelsShareOneMapObject) {
    frames(1);
    const platform::android::JavaObject first = GpsPanel::obj;
    engine::Node* second = GpsPanel::Build(canvas);
    frames(1);
    // The map object is static and both panels use the same instance, yet each panel opens the map
    // at its own first showing, hence two "open" events.
    EXPECT_EQ(GpsPanel::obj.instance(), first.instance());
    EXPECT_EQ(mapEvents("open").size(), 2u);
    tap(0, 0);
    frames(1);
    EXPECT_EQ(textOf(second, "PointList/Content/Item/Title"), "[1] 0.000000, 0.000000");
    EXPECT_EQ(rows(), std::vector<std::string>{"[1] 0.000000, 0.000000"});
}

}  // namespace
}  // namespace Halvex
