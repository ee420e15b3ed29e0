#include <gtest/gtest.h>

#include <string>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaObject.h"
#include "platform/android/app/WifiSignal.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace platform::android::app {
namespace {

TEST(WifiSignal, AnswersFromTheWifiKeysOfTheDevice) {
    device::DeviceState state;
    device::SimDevice device{state};
    device::CurrentDevice installed{device};
    AndroidRuntime runtime{state};
    WifiSignal::Register();
    const JavaObject wifi = JavaObject::Create("com.quirna.wifisignal.MainActivity");

    EXPECT_EQ(wifi.Call<int>("GetMinRssi"), -100);
    EXPECT_EQ(wifi.Call<int>("GetMaxRssi"), -55);
    EXPECT_EQ(wifi.Call<int>("GetRssi"), -62);
    EXPECT_EQ(wifi.Call<int>("GetFrequency"), 2437);
    std::string error;
    ASSERT_TRUE(state.Set("wifi.rssi", "-71", error)) << error;
    ASSERT_TRUE(state.Set("wifi.frequency", "5745", error)) << error;
    EXPECT_EQ(wifi.Call<int>("GetRssi"), -71);
    EXPECT_EQ(wifi.Call<int>("GetFrequency"), 5745);
}

}  // namespace
}  // namespace platform::android::app
