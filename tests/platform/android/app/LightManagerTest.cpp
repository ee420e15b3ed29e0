#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Launch.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaObject.h"
#include "platform/android/Records.h"
#include "platform/android/app/LightManager.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace platform::android::app {
namespace {

class LightManagerTest : public ::testing::Test {
protected:
    LightManagerTest() {
        ResetForLaunch();
        LightManager::Register();
        torch = JavaObject::Create(LightManager::kClassName);
    }
    ~LightManagerTest() override { Records::Get().Clear(); }

    void set(const char* key, const char* value) {
        std::string error;
        ASSERT_TRUE(state.Set(key, value, error)) << error;
    }
    std::vector<std::string> switches() const {
        std::vector<std::string> out;
        for (const Record& r : Records::Get().OfKind("torch")) out.push_back(r.line());
        return out;
    }

    // Order matters: the device is built on the state, and `installed` on the device.
    device::DeviceState state;
    device::SimDevice device{state};
    device::CurrentDevice installed{device};
    AndroidRuntime runtime{state};
    JavaObject torch;
};

TEST_F(LightManagerTest, SwitchingSetsTheDeviceStateAndIsRecorded) {
    EXPECT_TRUE(torch.Call<bool>("init"));
    EXPECT_TRUE(torch.Call<bool>("isSupportFlash"));
    EXPECT_FALSE(torch.Call<bool>("isTurnOnFlash"));
    torch.Call("lightsOn");
    EXPECT_EQ(state.Get("torch.lit"), "true");
    EXPECT_TRUE(torch.Call<bool>("isTurnOnFlash"));
    torch.Call("lightsOff");
    EXPECT_EQ(state.Get("torch.lit"), "false");
    EXPECT_EQ(switches(),
              (std::vector<std::string>{R"(torch lit="true")", R"(torch lit="false")"}));

    // Lit by another app: the torch says so.
    set("torch.lit", "true");
    EXPECT_TRUE(torch.Call<bool>("isTurnOnFlash"));
}

TEST_F(LightManagerTest, APhoneWithoutTorchSwitchesNothing) {
    set("torch.present", "false");
    EXPECT_FALSE(torch.Call<bool>("init"));
    EXPECT_FALSE(torch.Call<bool>("isSupportFlash"));
    torch.Call("lightsOn");
    EXPECT_EQ(state.Get("torch.lit"), "false");
    EXPECT_FALSE(torch.Call<bool>("isTurnOnFlash"));
    EXPECT_TRUE(switches().empty());
}

}  // namespace
}  // namespace platform::android::app
