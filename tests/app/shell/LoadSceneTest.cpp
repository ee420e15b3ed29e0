/*
 * Checks what the start screen does as it opens: it picks the AR or the normal scene from the
 * device's engine mask, keeps the screen awake and shows the buttons with both hints hidden. The
 * simulated device must be installed and its state set before the screen is built, because the
 * choice is made on opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/Global.h"
#include "app/shell/LoadScene.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace Halvex {
namespace {

class LoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Device::Install(&device); }
    void TearDown() override {
        // Global::bARMode is static and outlives the test, so it is put back to true for the tests
        // that follow.
        engine::Device::Install(nullptr);
        Global::bARMode = true;
    }

    // The start screen as its scene wires it, built once the phone is set.
    LoadScene* MakeStartScreen() {
        engine::Node* screen = engine::Node::Create("StartPanel");
        // Kept inactive while being wired, since the component opens once the screen is activated
        // and needs its buttons and hints by then.
        screen->SetActive(false);
        auto* start = screen->AddComponent<LoadScene>();
        start->buttons = engine::Node::Create("Buttons", screen);
        start->loadHint = engine::Node::Create("LoadHint", screen);
        start->modeHint = engine::Node::Create("ModeHint", screen);
        // Both hints start visible, so finding them hidden later proves that opening the screen
        // did it.
        start->loadHint->SetActive(true);
        start->modeHint->SetActive(true);
        screen->SetActive(true);
        return start;
    }

    platform::device::DeviceState state;
    platform::device::SimDevice device{state};
    platform::device::CurrentDevice installed{device};
    engine::Engine engine;
};

TEST_F(LoadSceneTest, OpensChoosingWithTheScreenKeptAwakeAndTheModeFromBitZero) {
    struct Case {
        const char* engines;
        bool arMode;
        const char* scene;
    };
    // Only bit 0, the Huawei AR Engine, counts.
    const Case kCases[] = {
        {"1", true, "Main"}, {"3", true, "Main"}, {"0", false, "Normal"}, {"2", false, "Normal"}};
    for (const auto& c : kCases) {
        std::string error;
        ASSERT_TRUE(state.Set("ar.engines", c.engines, error)) << error;
        // The mode and the sleep timeout start at values other than the expected ones, so a case
        // cannot pass on what the one before left behind.
        Global::bARMode = !c.arMode;
        engine::Screen::setSleepTimeout(engine::SleepTimeout::SystemSetting);

        LoadScene* start = MakeStartScreen();
        EXPECT_EQ(Global::bARMode, c.arMode) << c.engines;
        EXPECT_EQ(start->sceneName, c.scene) << c.engines;
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep) << c.engines;
        EXPECT_TRUE(start->buttons->activeSelf()) << c.engines;
        EXPECT_FALSE(start->loadHint->activeSelf()) << c.engines;
        EXPECT_FALSE(start->modeHint->activeSelf()) << c.engines;
        EXPECT_EQ(start->currentProgress, 0);
        EXPECT_EQ(start->targetProgress, 0);
    }
}

}  // namespace
}  // namespace Halvex
