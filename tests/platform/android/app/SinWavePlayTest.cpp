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
    ~SinWavePlayTest() override { Records::Get().clear(); }

    static std::vector<std::string> toneLines() {
        std::vector<std::string> out;
        for (const Record& r : Records::Get().ofKind("tone")) out.push_back(r.line());
        return out;
    }

    device::DeviceState state;
    device::SimDevice device{state};
    device::CurrentDevice installed{device};
    AndroidRuntime runtime{state};
};

TEST_F(SinWavePlayTest, RangeFollowsTheDeviceKeysAtEachCall) {
    const JavaObject player = JavaObject::create(SinWavePlay::kClassName);
    EXPECT_EQ(player.call<int>("GetMinFrequency"), 20);
    EXPECT_EQ(player.call<int>("GetMaxFrequency"), 20000);

    std::string error;
    ASSERT_TRUE(state.set("tone.max-frequency", "16000", error)) << error;
    ASSERT_TRUE(state.set("tone.min-frequency", "100", error)) << error;
    EXPECT_EQ(player.call<int>("GetMinFrequency"), 100);
    EXPECT_EQ(player.call<int>("GetMaxFrequency"), 16000);
}

TEST_F(SinWavePlayTest, TonesAreRecordedAndOnlyAnAudibleStopIs) {
    const JavaObject player = JavaObject::create(SinWavePlay::kClassName);
    player.call("Stop");  // nothing sounds yet
    player.call("Play", 20);
    player.call("Play", 22);
    player.call("Stop");
    player.call("Stop");
    player.call("Play", 25000);  // above the reported range: played all the same
    EXPECT_EQ(toneLines(), (std::vector<std::string>{
                               R"(tone event="play" frequency="20")",
                               R"(tone event="play" frequency="22")",
                               R"(tone event="stop")",
                               R"(tone event="play" frequency="25000")",
                           }));
}

TEST_F(SinWavePlayTest, EachPlayerStopsOnlyItsOwnTone) {
    const JavaObject first = JavaObject::create(SinWavePlay::kClassName);
    const JavaObject second = JavaObject::create(SinWavePlay::kClassName);
    first.call("Play", 440);
    second.call("Stop");
    EXPECT_EQ(Records::Get().ofKind("tone").size(), 1u);
    first.call("Stop");
    EXPECT_EQ(Records::Get().ofKind("tone").back().field("event"), "stop");
}

}  // namespace
}  // namespace platform::android::app
