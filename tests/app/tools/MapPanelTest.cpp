/*
 * Checks that opening the map hides the banner, leaves one "open" record and sends the title to
 * the subscribers, first through a bare MapPanel and then through the button of the real tool
 * panel. Records pile up within a test, so whole event lists or running totals are compared.
 */
#include <gtest/gtest.h>

#include "app/tools/GpsPanel.h"
#include "app/tools/MapPanel.h"
#include "engine/ui/EventSystem.h"
#include "platform/android/app/MapScreen.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

using platform::android::app::MapScreen;

class MapPanelTest : public paneltest::PanelTest {
protected:
    // The handler collects the titles in the order they are raised, so a repeated or missing one
    // shows up.
    MapPanel* makePanel() {
        engine::Node* node = engine::Node::CreateUI("MapPanel", canvas);
        auto* panel = node->AddComponent<MapPanel>();
        panel->UpdateTitleEvent.Add([this](const std::string& title) { titles.push_back(title); });
        return panel;
    }

    std::vector<std::string> titles;
};

TEST_F(MapPanelTest, OpenMapHidesTheBannerOpensTheMapOnceAndRaisesTheTitle) {
    withBanner();
    MapPanel* panel = makePanel();
    frames(1);
    EXPECT_EQ(bannerEvents(), std::vector<std::string>{"shown bottom"});

    panel->OnOpenMap();
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));
    EXPECT_TRUE(MapScreen::Get().isOpen());
    EXPECT_EQ(mapEvents("open").size(), 1u);
    EXPECT_EQ(titles, std::vector<std::string>{"GPS面积测量"});
    EXPECT_TRUE(MapPanel::obj);
}

TEST_F(MapPanelTest, OpenMapWithoutBannerOrSubscribersStillOpensTheMap) {
    engine::Node* node = engine::Node::CreateUI("MapPanel", canvas);
    // The title event is raised here with no handler added, and no ads have been set up to hide.
    node->AddComponent<MapPanel>()->OnOpenMap();
    EXPECT_EQ(mapEvents("open").size(), 1u);
    EXPECT_TRUE(bannerEvents().empty());
}

TEST_F(MapPanelTest, BannerFollowsTheShowingAndHidingOfThePanel) {
    withBanner();
    MapPanel* panel = makePanel();
    // No frame runs in this test, so the banner has to react within the activation calls
    // themselves.
    panel->node()->SetActive(false);
    panel->node()->SetActive(true);
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden", "shown bottom"}));
}

TEST_F(MapPanelTest, OpenMapButtonOfTheGpsToolPanelOpensTheMapAgain) {
    engine::Node* root = GpsPanel::Build(canvas);
    auto* panel = root->GetComponent<MapPanel>();
    ASSERT_NE(panel, nullptr);
    panel->UpdateTitleEvent.Add([this](const std::string& title) { titles.push_back(title); });
    frames(1);
    EXPECT_EQ(mapEvents("open").size(), 1u);  // the list form opens it when first shown
    EXPECT_TRUE(titles.empty());
    MapScreen::Get().Close();

    const engine::Vector2 at = root->Find("OpenMapButton")->WorldRect().center();
    // The press goes through hit testing at the button's centre, so a node lying over the button
    // would fail this check.
    EXPECT_EQ(engine::EventSystem::PointerDown(at), root->Find("OpenMapButton"));
    engine::EventSystem::PointerUp(at);
    EXPECT_EQ(mapEvents("open").size(), 2u);
    EXPECT_TRUE(MapScreen::Get().isOpen());
    EXPECT_EQ(titles, std::vector<std::string>{"GPS面积测量"});
}

}  // namespace
}  // namespace Halvex
