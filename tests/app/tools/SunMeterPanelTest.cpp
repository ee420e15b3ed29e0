/*
 * Checks the panel that shows the Sun's azimuth and altitude for the phone's position, with clock
 * and position set by the fixture so that the angles are reproducible. Showing the panel leads
 * from the location permission to a fix, then to texts recomputed each second from the phone's
 * clock. The tests break that chain at different points: permission refused, no fix, panel hidden
 * or destroyed midway. They then check that the texts keep their dashes and the location service
 * ends up stopped. Settings must be made before show(), since the panel acts on them from then on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/shell/Global.h"
#include "app/tools/CelestialCoordinates.h"
#include "app/tools/SunMeterPanel.h"
#include "engine/device/Clock.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

class SunMeterPanelTest : public paneltest::PanelTest {
protected:
    SunMeterPanelTest() {
        setDevice("clock", "2024-12-21 00:00:00Z");
        setDevice("location.fix", "30.460993,114.40957,21");
    }

    void show() {
        root = SunMeterPanel::Build(canvas);
        panel = root->GetComponent<SunMeterPanel>();
    }
    std::string azimuth() const { return textOf(root, "AzimuthText"); }
    std::string altitude() const { return textOf(root, "AltitudeText"); }
    // These two texts depend on neither position nor time, so they must read the same with and
    // without a fix.
    void expectFixedTexts() const {
        EXPECT_EQ(textOf(root, "AscText"), "3h 28m 33s");
        EXPECT_EQ(textOf(root, "DecText"), "18°53′34.66″");
    }
    void expectSceneTexts() const {
        EXPECT_EQ(azimuth(), "--");
        EXPECT_EQ(altitude(), "--");
    }
    // The two texts as the Sun stands now for the panel's position.
    std::pair<std::string, std::string> sunNow() const {
        // Reads the clock at the moment of the call, so compare it in the same frame as the
        // panel's update; a frame later the Sun has already moved on.
        const engine::Vector3 sun = CelestialCoordinates::CalculateWorldCoordinates(
            panel->longitude, panel->latitude, "Sun", engine::Clock::UtcNow());
        // The vector holds altitude in x and azimuth in y; they are swapped here to give azimuth
        // first.
        return {Global::DegreeToDMS(sun.y), Global::DegreeToDMS(sun.x)};
    }

    // Counts whole lines that match exactly, so a second fix logging the same coordinates is
    // noticed.
    static int logLines(const std::string& text) {
        int n = 0;
        for (const engine::LogEntry& e : engine::Log::Entries()) n += e.text == text;
        return n;
    }

    engine::Node* root = nullptr;
    SunMeterPanel* panel = nullptr;
};

// Shows the sun panel from inside a frame, as a tool menu reacting in Update would.
class ShowInUpdate : public engine::Component {
public:
    std::function<void()> show;
    void Update() override {
        // The callback is emptied before it runs, so the panel is built on one frame only and
        // later updates do nothing.
        if (show) std::exchange(show, nullptr)();
    }
};

TEST_F(SunMeterPanelTest, RefusedPermissionShowsTheToastAndKeepsTheTexts) {
    setDevice("permission.location", "ask-deny");
    show();
    seconds(8);
    const auto toasts = records("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].Field("text"),
              "该功能需要使用您的位置信息，请在设置->应用->权限管理里打开对应的“位置信息”权限！");
    EXPECT_EQ(toasts[0].Field("duration"), "long");
    expectFixedTexts();
    expectSceneTexts();
    EXPECT_FALSE(panel->bCoordValid);
    EXPECT_EQ(state.Get("location.status"), "stopped");
}

TEST_F(SunMeterPanelTest, GrantedFixShowsTheSunAndFollowsTheClockEachSecond) {
    // ask-grant: the first fix fails for want of the permission, the grant starts another.
    show();
    seconds(4);
    ASSERT_TRUE(panel->bCoordValid);
    EXPECT_TRUE(records("toast").empty());
    EXPECT_TRUE(engine::Log::Contains("[i] GetLocationInfo()"));
    // The coordinates appear with seven significant digits: 30.460993 becomes 30.46099 and
    // 114.40957 becomes 114.4096. A count of one means that the failed first attempt logged no
    // position and the grant led to a single fix.
    EXPECT_EQ(logLines("[i] latitude = 30.46099, longitude = 114.4096"), 1);
    EXPECT_EQ(state.Get("location.status"), "stopped");
    expectFixedTexts();
    // Shortly after midnight UTC the Sun is low in the south-east of Wuhan: 7.88°, 123.18°.
    EXPECT_EQ(altitude().rfind("7°5", 0), 0u) << altitude();
    EXPECT_EQ(azimuth().rfind("123°1", 0), 0u) << azimuth();

    // Each update shows the Sun for the phone's time of that moment, once a second.
    std::vector<int> updateFrames;
    std::string lastAltitude = altitude();
    for (int frame = 1; frame <= 180; ++frame) {
        frames(1);
        // The sky turns 15 arcseconds a second, enough to alter the altitude text at each update,
        // so a changed text marks an update. The 180 frames are three seconds and must hold three
        // of them.
        if (altitude() == lastAltitude) continue;
        lastAltitude = altitude();
        updateFrames.push_back(frame);
        EXPECT_EQ(std::make_pair(azimuth(), altitude()), sunNow()) << "frame " << frame;
    }
    ASSERT_EQ(updateFrames.size(), 3u);
    // A second is 60 frames; one frame of slack absorbs the rounding of summed frame times.
    EXPECT_NEAR(updateFrames[1] - updateFrames[0], 60, 1);
    EXPECT_NEAR(updateFrames[2] - updateFrames[1], 60, 1);

    // Hidden, the panel stops following the Sun.
    root->SetActive(false);
    const std::string hidden = altitude();
    seconds(3);
    EXPECT_EQ(altitude(), hidden);
}

TEST_F(SunMeterPanelTest, PanelShownWithinAFrameGetsItsFixOnceTheGrantArrives) {
    // Here the first fix starts, and fails, before the answer; it must not stop the
    // service under the fix that the grant starts.
    engine::Node::Create("Menu")->AddComponent<ShowInUpdate>()->show = [this] { show(); };
    seconds(4);
    // Still null if the menu's Update did not run show().
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->bCoordValid);
    EXPECT_EQ(logLines("[i] latitude = 30.46099, longitude = 114.4096"), 1);
    EXPECT_EQ(altitude().rfind("7°5", 0), 0u) << altitude();
}

TEST_F(SunMeterPanelTest, NoFixLeavesTheTextsAlone) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case kCases[] = {
        {"location.delay", "never"},  // the receiver keeps looking
        {"location.fix", "none"},     // the service fails
        {"location.enabled", "false"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        // Granting beforehand leaves the missing fix as the only obstacle.
        setDevice("permission.location", "granted");
        setDevice(c.key, c.value);
        show();
        // Long enough for the panel to give up by itself: even with a receiver that keeps looking,
        // the service must be stopped by then.
        seconds(10);
        expectFixedTexts();
        expectSceneTexts();
        EXPECT_FALSE(panel->bCoordValid);
        EXPECT_EQ(state.Get("location.status"), "stopped");
        root->Destroy();
        frames(1);
        // Puts all three settings back, so each case differs from a working phone in one setting
        // only.
        setDevice("location.delay", "2");
        setDevice("location.fix", "30.460993,114.40957,21");
        setDevice("location.enabled", "true");
    }
    EXPECT_TRUE(records("toast").empty());
}

TEST_F(SunMeterPanelTest, FixCutShortByHidingStopsTheServiceAndResumesWhenShown) {
    setDevice("permission.location", "granted");
    show();
    seconds(1);
    EXPECT_EQ(state.Get("location.status"), "initializing");
    root->SetActive(false);
    frames(1);
    EXPECT_EQ(state.Get("location.status"), "stopped");
    // A fix takes less than four seconds when the panel is visible, so one continuing in the
    // background would have arrived by now.
    seconds(5);
    EXPECT_FALSE(panel->bCoordValid);

    root->SetActive(true);
    seconds(4);
    EXPECT_TRUE(panel->bCoordValid);
    EXPECT_EQ(altitude().rfind("7°", 0), 0u) << altitude();
    EXPECT_EQ(state.Get("location.status"), "stopped");
}

TEST_F(SunMeterPanelTest, BannerFollowsTheShowingAndHidingOfThePanel) {
    withBanner();
    show();
    // No frame runs between these calls, so the banner must follow the panel's state directly.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden", "shown bottom"}));
}

TEST_F(SunMeterPanelTest, GrantArrivingAfterThePanelIsGoneStartsNothing) {
    show();
    // Destroyed before a frame has run, so the answer to the permission request finds no panel.
    // The granted state checked below proves that the answer did arrive.
    root->Destroy();
    seconds(3);
    EXPECT_EQ(state.Get("permission.location"), "granted");
    EXPECT_EQ(state.Get("location.status"), "stopped");
    EXPECT_FALSE(engine::Log::Contains("[i] latitude"));
}

}  // namespace
}  // namespace Halvex
