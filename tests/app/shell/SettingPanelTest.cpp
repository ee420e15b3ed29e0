/*
 * Checks how one hint switch stands for seven stored hint keys. Opening the panel for the first
 * time reads the keys to set the switch, and flipping the switch writes them. The fixture builds
 * the panel hidden, so a test can store keys before the first activation reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/SettingPanel.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Toggle.h"

namespace Halvex {
namespace {

using engine::PlayerPrefs;

// A key counts as on when it is missing or 1, and 0 means that its hint has been seen.
const char* const kMeasureKeys[] = {"LENGTH_HINT_KEY", "HEIGHT_HINT_KEY", "AREA_HINT_KEY",
                                    "CIRCLE_HINT_KEY", "VOLUME_HINT_KEY", "VISION_HINT_KEY",
                                    "GPS_HINT_KEY"};

class SettingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        MakePanel();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // As the measuring scenes hold it: hidden until the settings button shows it.
    void MakePanel() {
        panelNode = engine::Node::Create("SettingPanel");
        panelNode->SetActive(false);
        panel = panelNode->AddComponent<SettingPanel>();
        toggle = engine::Node::Create("HintToggle", panelNode)->AddComponent<engine::Toggle>();
        // Wired to the real handler, so a switch position set by the panel itself could also reach
        // OnToggleHint and write keys. The tests of opening watch for that.
        toggle->onValueChanged.Add([this](bool) { panel->OnToggleHint(); });
        panel->showHintToggle = toggle;
    }

    engine::Engine engine;
    engine::Node* panelNode = nullptr;
    SettingPanel* panel = nullptr;
    engine::Toggle* toggle = nullptr;
};

TEST_F(SettingPanelTest, FreshInstallShowsTheSwitchOnAndStoresNothing) {
    panelNode->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
    // Missing keys are read as on, but that default must not be written back.
    for (const char* key : kMeasureKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(SettingPanelTest, AnySeenMeasureHintShowsTheSwitchOffWithoutRewritingTheOthers) {
    for (const char* seen : kMeasureKeys) {
        // Each round starts from empty preferences and a new panel, because a panel that has
        // already opened would not read the keys again.
        PlayerPrefs::Close();
        MakePanel();
        PlayerPrefs::SetInt(seen, 0);
        panelNode->SetActive(true);
        EXPECT_FALSE(toggle->isOn()) << seen;
        // One seen hint turns the whole switch off, yet the other six keys must stay absent and
        // not be set to 0 along with it.
        for (const char* key : kMeasureKeys) {
            if (std::string(key) != seen) {
                EXPECT_FALSE(PlayerPrefs::HasKey(key)) << seen << " " << key;
            }
        }
    }
}

TEST_F(SettingPanelTest, TheToolMenuHintDoesNotCountForTheSwitch) {
    PlayerPrefs::SetInt("TOOLS_HINT_KEY", 0);
    panelNode->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(SettingPanelTest, SwitchingWritesTheSevenMeasureKeysOnly) {
    PlayerPrefs::SetInt("TOOLS_HINT_KEY", 0);
    panelNode->SetActive(true);
    toggle->setIsOn(false);
    // The fallback of -1 tells a missing key apart from a stored 0.
    for (const char* key : kMeasureKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    toggle->setIsOn(true);
    for (const char* key : kMeasureKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1) << key;
    // Still 0 after the switch went on, when the other seven became 1.
    EXPECT_EQ(PlayerPrefs::GetInt("TOOLS_HINT_KEY", -1), 0);
}

// Keys are read on the first opening only. A new panel would open with the switch off once
// AREA_HINT_KEY is 0, but this one has already opened with it on.
TEST_F(SettingPanelTest, LaterOpeningsKeepTheSwitchAsTheUserLeftIt) {
    panelNode->SetActive(true);
    panel->OnClose();
    EXPECT_FALSE(panelNode->activeSelf());
    // A hint seen meanwhile does not flip the switch on the next opening.
    PlayerPrefs::SetInt("AREA_HINT_KEY", 0);
    panelNode->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace Halvex
