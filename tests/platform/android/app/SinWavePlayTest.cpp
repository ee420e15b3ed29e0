#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Launch.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaObject.h"
#include "platform/android/Records.h"
#include "platform/android/app/SinWavePlay.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace platform::android::app {
namespace {

class SinWavePlayTest : public ::testing::Test {
protected:
    SinWavePlayTest() {
        ResetForLaunch();
        SinWavePlay::Register();
    }
    ~SinWavePlayTest() override { Records::Get().Clear(); }

    static std::vector<std::string> toneLines() {
        std::vector<std::string> out;
        for (const Record& r : Records::Get().OfKind("tone")) out.push_back(r.line());
        return out;
    }

    // Comes first: the device and the runtime are constructed from it, and `installed` from the
    // device.
    device::DeviceState state;
    device::SimDevice device{state};
    device::CurrentDevice installed{device};
    AndroidRuntime runtime{state};
};

TEST_F(SinWavePlayTest, RangeFollowsTheDeviceKeysAtEachCall) {
    const JavaObject player = JavaObject::Create(SinWavePlay::kClassName);
    EXPECT_EQ(player.Call<int>("GetMinFrequency"), 20);
    EXPECT_EQ(player.Call<int>("GetMaxFrequency"), 20000);

    std::string error;
    ASSERT_TRUE(state.Set("tone.max-frequency", "16000", error)) << error;
    ASSERT_TRUE(state.Set("tone.min-frequency", "100", error)) << error;
    EXPECT_EQ(player.Call<int>("GetMinFrequency"), 100);
    EXPECT_EQ(player.Call<int>("GetMaxFrequency"), 16000);
}

TEST_F(SinWavePlayTest, TonesAreRecordedAndOnlyAnAudibleStopIs) {
    const JavaObject player = JavaObject::Create(SinWavePlay::kClassName);
    player.Call("Stop");  // nothing sounds yet
    player.Call("Play", 20);
    player.Call("Play", 22);
    player.Call("Stop");
    player.Call("Stop");
    player.Call("Play", 25000);  // above the reported range: played all the same
    EXPECT_EQ(toneLines(), (std::vector<std::string>{
                               R"(tone event="play" frequency="20")",
                               R"(tone event="play" frequency="22")",
                               R"(tone event="stop")",
                               R"(tone event="play" frequency="25000")",
                           }));
}

TEST_F(SinWavePlayTest, EachPlayerStopsOnlyItsOwnTone) {
    const JavaObject first = JavaObject::Create(SinWavePlay::kClassName);
    const JavaObject second = JavaObject::Create(SinWavePlay::kClassName);
    first.Call("Play", 440);
    second.Call("Stop");
    EXPECT_EQ(Records::Get().OfKind("tone").size(), 1u);
    first.Call("Stop");
    EXPECT_EQ(Records::Get().OfKind("tone").back().Field("event"), "stop");
}

}  // namespace
}  // namespace platform::android::app
