#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/app/AppClasses.h"
#include "platform/android/app/SensorUtils.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace platform::android::app {
namespace {

class SensorUtilsTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the runtime already exists when the class is
    // registered.
    SensorUtilsTest() { SensorUtils::Register(); }

    void set(const char* key, const char* value) {
        std::string error;
        ASSERT_TRUE(state.Set(key, value, error)) << error;
    }

    // Declared first because the device and the runtime are built from it.
    device::DeviceState state;
    device::SimDevice device{state};
    device::CurrentDevice installed{device};
    AndroidRuntime runtime{state};
};

TEST_F(SensorUtilsTest, ReadsThePhonesSensorsOnlyWhileStarted) {
    JavaObject sensors = JavaObject::Create(SensorUtils::kClassName);
    EXPECT_TRUE(std::isnan(sensors.Call<float>("getTemperature"))) << "not started yet";
    sensors.Call("init");
    EXPECT_FLOAT_EQ(sensors.Call<float>("getTemperature"), 26.5f);
    EXPECT_FLOAT_EQ(sensors.Call<float>("getHumidity"), 48.0f);
    set("sensor.temperature", "-3.5");
    EXPECT_FLOAT_EQ(sensors.Call<float>("getTemperature"), -3.5f);

    sensors.Call("destroy");
    sensors.Call("destroy");  // stopping twice is harmless
    EXPECT_TRUE(std::isnan(sensors.Call<float>("getHumidity")));
}

TEST_F(SensorUtilsTest, APhoneWithoutTheSensorsHasNoReading) {
    set("sensor.present", "false");
    JavaObject sensors = JavaObject::Create(SensorUtils::kClassName);
    sensors.Call("init");
    EXPECT_TRUE(std::isnan(sensors.Call<float>("getTemperature")));
    EXPECT_TRUE(std::isnan(sensors.Call<float>("getHumidity")));
}

TEST(AppClasses, EveryClassOfTheAppIsReachableByName) {
    device::DeviceState state;
    AndroidRuntime runtime{state};
    AppClasses::Register();
    for (const char* name : {"com.quirna.flashlight.LightManager", "com.quirna.sensor.SensorUtils",
                             "com.quirna.wifisignal.MainActivity",
                             "com.quirna.sinwaveplay.SinWavePlay", "com.quirna.maputils.Map2D"}) {
        EXPECT_TRUE(JavaRegistry::Find(name)) << name;
    }
}

}  // namespace
}  // namespace platform::android::app
