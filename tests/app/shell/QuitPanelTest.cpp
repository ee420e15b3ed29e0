/*
 * Checks the panel that shows a stored system message and, on OK, leaves AR mode for the Normal
 * scene. Text is read as the panel wakes, so tests store the message first and build the panel
 * after.
 */
#include <gtest/gtest.h>

#include "app/shell/Global.h"
#include "app/shell/QuitPanel.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace Halvex {
namespace {

using engine::PlayerPrefs;

class QuitPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closing the preferences on both sides keeps one test's message from reaching the next.
        PlayerPrefs::Close();
        // An empty scene is enough, as it gives the load a target to find.
        engine::SceneManager::Register("Normal", [](engine::Scene&) {});
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Global::bARMode = true;
    }

    QuitPanel* MakePanel() {
        // Wired before it wakes, as the scene build does.
        engine::Node* node = engine::Node::Create("QuitPanel");
        node->SetActive(false);
        auto* panel = node->AddComponent<QuitPanel>();
        panel->infoLabel = engine::Node::Create("InfoLabel", node)->AddComponent<engine::Text>();
        node->SetActive(true);
        return panel;
    }

    engine::Engine engine;
};

TEST_F(QuitPanelTest, ShowsTheStoredMessageAndKeepsIt) {
    PlayerPrefs::SetString("SYSTEM_MESSAGE", "您的设备不支持华为AR功能，当前应用将启用普通模式。");
    QuitPanel* panel = MakePanel();
    EXPECT_EQ(panel->infoLabel->text(), "您的设备不支持华为AR功能，当前应用将启用普通模式。");
    // Showing the message does not use it up; the key stays stored.
    EXPECT_TRUE(PlayerPrefs::HasKey("SYSTEM_MESSAGE"));
}

TEST_F(QuitPanelTest, ShowsNoErrorMessageWithoutOne) {
    EXPECT_EQ(MakePanel()->infoLabel->text(), "No error message!");
}

TEST_F(QuitPanelTest, OkLeavesArModeAndLoadsNormal) {
    Global::bARMode = true;
    MakePanel()->OnOK();
    // The mode changes within the click itself, before any frame has run.
    EXPECT_FALSE(Global::bARMode);
    // The scene change needs frames to complete. The limit of ten turns a load that never happens
    // into a failure, not an endless loop.
    for (int i = 0; i < 10 && engine::SceneManager::ActiveSceneName() != "Normal"; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Normal");
}

}  // namespace
}  // namespace Halvex
