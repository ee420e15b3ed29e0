/*
 * Checks a readout that waits about a second after being shown, takes one temperature and humidity
 * reading from the phone's sensors, logs it and then leaves the texts alone. Sensor values are set
 * before show(), and the tests stop on either side of that second to see the dashes and the
 * reading.
 */
#include <gtest/gtest.h>

#include "app/shell/UiBuilder.h"
#include "app/tools/Thermometer.h"
#include "engine/log/Log.h"
#include "platform/android/app/SensorUtils.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

class ThermometerTest : public paneltest::PanelTest {
protected:
    ThermometerTest() { platform::android::app::SensorUtils::Register(); }

    // The readout built and shown, as the tool menu's entry shows it.
    void show() {
        engine_->BeginBuild();
        panel = Thermometer::Build(canvas, 0);
        engine_->EndBuild();
        frames(1);
    }
    std::string temperature() const { return textOf(panel, "TempText"); }
    std::string humidity() const { return textOf(panel, "HumiText"); }

    engine::Node* panel = nullptr;
};

TEST_F(ThermometerTest, DashesForTheFirstSecondThenOneReadingThatIsLogged) {
    setDevice("sensor.temperature", "21.04");
    setDevice("sensor.humidity", "55.55");
    show();
    seconds(0.5);
    EXPECT_EQ(temperature(), "--- ℃");
    EXPECT_EQ(humidity(), "--- %RH");
    seconds(1);
    EXPECT_EQ(temperature(), "21.0 ℃");
    // Both values are shown to one decimal: 21.04 becomes 21.0 and 55.55 becomes 55.6.
    EXPECT_EQ(humidity(), "55.6 %RH");
    EXPECT_TRUE(engine::Log::Contains("Thermometer: 21.0 ℃"));
    EXPECT_TRUE(engine::Log::Contains("Thermometer: 55.6 %RH"));

    // Only the one reading is taken.
    setDevice("sensor.temperature", "30");
    seconds(2);
    EXPECT_EQ(temperature(), "21.0 ℃");
}

TEST_F(ThermometerTest, APhoneWithoutSensorsKeepsTheDashes) {
    setDevice("sensor.present", "false");
    show();
    // Well past the moment of the reading, so the dashes are the final state and not the initial
    // wait.
    seconds(1.5);
    EXPECT_EQ(temperature(), "--- ℃");
    EXPECT_EQ(humidity(), "--- %RH");
}

TEST_F(ThermometerTest, HidingEarlyCancelsTheReadingAndShowingAgainKeepsTheTexts) {
    withBanner();
    show();
    seconds(0.5);
    panel->SetActive(false);
    frames(1);
    // Crosses the one-second mark while hidden, when a reading left pending would be taken and
    // logged.
    seconds(1);
    panel->SetActive(true);
    seconds(2);
    EXPECT_EQ(temperature(), "--- ℃") << "neither restarted nor read again";
    EXPECT_FALSE(engine::Log::Contains("Thermometer: "));
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden", "shown bottom"}));
    const auto sensors = panel->GetComponent<Thermometer>()->obj;
    // NaN is unequal even to itself, hence isnan. It is read after the second showing, so it also
    // proves that showing again does not restart the sensors.
    EXPECT_TRUE(std::isnan(sensors.Call<float>("getTemperature"))) << "stopped on hiding";
}

}  // namespace
}  // namespace Halvex
