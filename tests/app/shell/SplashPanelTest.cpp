/*
 * Runs the splash scene with no ad provider and checks that it logs a warning and still moves on
 * to the start scene. The fixture registers both scenes, with the splash panel created by its
 * scene's callback, and installs a simulated phone. The result is read from the engine log and the
 * active scene name.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/SplashPanel.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "mob/TovelMob.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace Halvex {
namespace {

class SplashPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Emptied so that a warning left by an earlier test cannot satisfy this one.
        engine::Log::Clear();
        engine::PlayerPrefs::Close();
        engine::Device::Install(&device);
        engine::SceneManager::Register("Splash", [](engine::Scene&) {
            engine::Node::Create("SplashPanel")->AddComponent<SplashPanel>();
        });
        engine::SceneManager::Register("Start", [](engine::Scene&) {});
    }
    void TearDown() override {
        // The ad service is shut down while the device is still installed, and the device is
        // removed last.
        TovelMob::Shutdown();
        engine::PlayerPrefs::Close();
        engine::Device::Install(nullptr);
    }

    static bool Logged(engine::LogLevel level, const std::string& text) {
        // Level and text must both match in full, so the same words logged as an error would not
        // count.
        for (const auto& e : engine::Log::Entries()) {
            if (e.level == level && e.text == text) return true;
        }
        return false;
    }

    platform::device::DeviceState state;
    platform::device::SimDevice device{state};
    platform::device::CurrentDevice installed{device};
    platform::android::AndroidRuntime android{state};
    engine::Engine engine;
};

TEST_F(SplashPanelTest, WithTheAdServiceOffItWarnsAndGoesOnToStart) {
    // Chosen before the scene loads, since the panel turns to the ad service as soon as it runs.
    TovelMob::UseAdsProvider({Tovel::Mob::AdsProviderChoice::Provider::None});
    ASSERT_TRUE(engine.LoadFirstScene("Splash"));
    // One frame is all it gets: without ads the splash must not hold the user up.
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "广告服务未开启"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Start");
}

}  // namespace
}  // namespace Halvex
