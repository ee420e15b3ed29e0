/*
 * Feeds signal strength, frequency and network type to a simulated phone and checks the gauge's
 * texts and needle. A test sets device keys, calls show() to build the meter, and lets step() run
 * enough frames for a fixed update to pick the values up. Other cases lose the connection, hide
 * the panel, and read the meter before it has started.
 */
#include <gtest/gtest.h>

#include "app/tools/WifiSignalMeter.h"
#include "engine/math/Quaternion.h"
#include "platform/android/app/WifiSignal.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

class WifiSignalMeterTest : public paneltest::PanelTest {
protected:
    WifiSignalMeterTest() { platform::android::app::WifiSignal::Register(); }

    void show() {
        root = WifiSignalMeter::Build(canvas);
        meter = root->GetComponent<WifiSignalMeter>();
    }
    // Frames enough for a fixed step (0.02 s) to fall in.
    void step() { frames(2); }
    std::string signal() const { return textOf(root, "SignalText"); }
    std::string frequency() const { return textOf(root, "FrequencyText"); }
    bool frequencyShown() const { return root->Find("FrequencyText")->activeSelf(); }
    // The needle's turn, compared as rotations so that -108 and 252 agree.
    void expectNeedle(float z) const {
        const engine::Quaternion actual = root->Find("Dial/Indicator")->localRotation();
        EXPECT_NEAR(engine::Quaternion::Angle(actual, engine::Quaternion::Euler(0, 0, z)), 0, 0.01)
            << "needle at " << z;
    }

    engine::Node* root = nullptr;
    WifiSignalMeter* meter = nullptr;
};

TEST_F(WifiSignalMeterTest, NeedleAndTextsFollowTheSignalWithinThePhonesBounds) {
    setDevice("wifi.min-rssi", "-100");
    setDevice("wifi.max-rssi", "-30");
    setDevice("wifi.frequency", "5180");
    show();
    step();
    // The meter's limits come from the phone, so the keys above have to be set before it is shown.
    EXPECT_EQ(meter->MIN_RSSI, -100);
    EXPECT_EQ(meter->MAX_RSSI, -30);

    struct Case {
        const char* rssi;
        const char* text;
        float needle;
    };
    // The needle swings 216 degrees over the phone's range, from 108 at the weakest to -108 at the
    // strongest. Here the range is -100 to -30: -65 lies halfway and gives 0. Values outside are
    // clamped before they are shown, so -20 reads as -30dB.
    const Case kCases[] = {
        {"-65", "-65dB", 0},
        {"-20", "-30dB", -108},
        {"-120", "-100dB", 108},
        {"-100", "-100dB", 108},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rssi);
        setDevice("wifi.rssi", c.rssi);
        step();
        EXPECT_EQ(signal(), c.text);
        expectNeedle(c.needle);
        EXPECT_TRUE(frequencyShown());
        EXPECT_EQ(frequency(), "连接频率：5180MHz");
    }
}

TEST_F(WifiSignalMeterTest, WithoutWifiTheWarningReplacesTheReadingUntilItIsBack) {
    show();
    step();
    EXPECT_EQ(signal(), "-62dB");
    // Being online through the carrier counts as no WiFi, just like having no network.
    for (const char* network : {"none", "carrier"}) {
        SCOPED_TRACE(network);
        setDevice("network", network);
        step();
        EXPECT_EQ(signal(), "未检测到WIFI连接，请先连接WIFI！");
        EXPECT_FALSE(frequencyShown());
    }
    setDevice("network", "wifi");
    step();
    EXPECT_EQ(signal(), "-62dB");
    EXPECT_TRUE(frequencyShown());
    EXPECT_EQ(frequency(), "连接频率：2437MHz");
}

TEST_F(WifiSignalMeterTest, HiddenTheGaugeStandsStillAndTheBannerGoes) {
    withBanner();
    show();
    step();
    root->SetActive(false);
    setDevice("wifi.rssi", "-90");
    // Three times the frames step() needs, so a gauge still updating would have picked up -90.
    frames(6);
    EXPECT_EQ(signal(), "-62dB");
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));
    root->SetActive(true);
    step();
    EXPECT_EQ(signal(), "-90dB");
}

TEST_F(WifiSignalMeterTest, BeforeStartTheFirstReadMakesTheWifiObjectAndGivesZero) {
    engine::Node* hidden = engine::Node::CreateUI("Hidden", canvas);
    hidden->SetActive(false);
    show();
    // Moved under an inactive parent before any frame has run, so the meter has not started and
    // holds no WiFi object yet.
    root->SetParent(hidden);
    // The call that finds no object only creates it and returns 0; the next one reads the phone's
    // -62.
    EXPECT_EQ(meter->getRssi(), 0);
    EXPECT_EQ(meter->getRssi(), -62);
    // Emptying the object brings the same first-call path back for the frequency.
    meter->obj = {};
    EXPECT_EQ(meter->getFreqency(), 0);
    EXPECT_EQ(meter->getFreqency(), 2437);
}

}  // namespace
}  // namespace Halvex
