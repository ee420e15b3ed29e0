// The finger on what the phone shows over the app: the ad's body and close button, the map
// screen and the web page, through the runner's touch commands as a user's finger would reach them
// (the splash's close button: tests/scenarios/splash-close.scn).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/overlays/MapOverlay.h"
#include "hosts/overlays/MapView.h"
#include "hosts/overlays/NetworkAdOverlay.h"
#include "hosts/script/Script.h"
#include "platform/android/Records.h"
#include "platform/android/app/Map2D.h"
#include "platform/android/app/MapScreen.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/android/toutiao/AdNetwork.h"

namespace {

// Runs the app host inside the test process and feeds it short scripts, then checks whether an
// overlay or the app took the finger, the wheel or the back key. A test calls Start once to build
// the host and its runner, then Run or RunCode as often as it likes; both keep their state between
// scripts, so a press in one can be released in the next. Results are read from process-wide
// objects such as the web view, the map screen, the records and the log. An unchanged frame number
// from EventSystem::lastDown is the proof that no press reached the app.
const char* kHintsSeen = R"({"LENGTH_HINT_KEY": 0, "HEIGHT_HINT_KEY": 0, "AREA_HINT_KEY": 0,
  "CIRCLE_HINT_KEY": 0, "VOLUME_HINT_KEY": 0, "VISION_HINT_KEY": 0, "GPS_HINT_KEY": 0, "TOOLS_HINT_KEY": 0})";

// Counts log entries, not occurrences: an entry holding the text twice adds one.
int CountLog(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Entries()) n += line.text.find(text) != std::string::npos;
    return n;
}

// Asks each root of the active scene in turn and returns the first match, or null when no root has
// one. The scene keeps the node, so look it up again after a scene change.
engine::Node* Find(std::string_view name) {
    engine::Scene& scene = engine::Engine::Get().activeScene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (engine::Node* n = scene.root(i)->FindDescendant(name)) return n;
    }
    return nullptr;
}

// Metres on the ground between two points a few hundred metres apart.
double Metres(const platform::android::app::MapPoint& a,
              const platform::android::app::MapPoint& b) {
    constexpr double kPerDegree = 6371000.0 * 3.141592653589793 / 180.0;
    const double north = (a.lat - b.lat) * kPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude: at 39.9 it is about 85.3 km,
    // against 111.2 km for a degree of latitude. Taking the latitude of `a` for both points only
    // holds while they are close.
    const double east = (a.lng - b.lng) * kPerDegree * std::cos(a.lat * 3.141592653589793 / 180.0);
    return std::hypot(north, east);
}

// The casts drop the fraction, so {540.7, 900.2} becomes "540 900" and a tap can land up to a
// pixel off. The map checks allow a metre or two for this.
std::string Pixel(engine::Vector2 at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

class OverlayTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Process id and test name together keep tests running side by side out of each other's
        // data.
        data_ = std::filesystem::temp_directory_path() /
                ("halvex-touch-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a directory left by a run that ended early is emptied
        // first.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    void TearDown() override {
        // The runner was built on *host_, so it must go before the host. The directory goes last,
        // when no host is left that was given it.
        runner_.reset();
        host_.reset();
        std::filesystem::remove_all(data_);
    }

    void Start(const std::string& scene, const char* prefs, std::vector<std::string> device = {}) {
        // The preferences have to be on disk before the host is constructed on this directory.
        // With null no file is written and the app starts without one.
        if (prefs) std::ofstream(data_ / "prefs.json") << prefs;
        hosts::HostOptions options;
        options.dataDir = data_;
        options.firstScene = scene;
        options.deviceSettings = std::move(device);
        if (const char* assets = std::getenv("HALVEX_ASSETS")) options.assetsDir = assets;
        host_ = std::make_unique<hosts::AppHost>(options);
        runner_ = std::make_unique<hosts::Runner>(*host_, out_, err_, false);
    }

    // Returns the runner's result, or -1 for source that does not parse. Tests that expect a
    // script to fail call this directly and compare the code.
    int RunCode(const std::string& source) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        return script ? runner_->Run(*script) : -1;
    }

    // ASSERT_EQ returns from Run only: after a failed script the test is marked failed but carries
    // on with its next statement.
    void Run(const std::string& source) { ASSERT_EQ(RunCode(source), 0) << err_.str(); }

    engine::Vector2 CloseButton() const {
        return hosts::NetworkAdOverlay::CloseButton(engine::Screen::width(),
                                                    engine::Screen::height());
    }

    std::filesystem::path data_;
    // Both streams gather the output of all scripts in a test, so a search in err_ also sees what
    // earlier scripts wrote.
    std::ostringstream out_, err_;
    std::unique_ptr<hosts::AppHost> host_;
    std::unique_ptr<hosts::Runner> runner_;
};

TEST_F(OverlayTouchTest, TheFullscreenAdKeepsTouchesFromTheAppUntilItsCloseButtonIsTapped) {
    Start("", kHintsSeen, {"ads.show-seconds=30"});
    Run("wait-for-scene Start 2\ntap AgreeButton\ntap ARButton\nwait-for-text 长度测量 5\nwait "
        "3\n");
    // The ad must not be up before the fourth tap: a node under an overlay is a script error, and
    // Run would fail.
    for (int i = 0; i < 4; ++i) Run("tap DeleteButton\n");
    Run("wait-for-log \"Showing fullscreen video\" 1\nwait 0.1\n");
    ASSERT_TRUE(host_->ads().overlay());
    EXPECT_EQ(host_->ads().overlay()->type, "fullscreen");

    // The app's button lies under the ad: a script names what covers it, a finger's tap
    // stays with the ad.
    EXPECT_EQ(RunCode("tap DeleteButton\n"), hosts::Runner::kScriptError);
    // The code alone could stand for some other script error; the text shows that the ad was the
    // reason.
    EXPECT_NE(err_.str().find("covered by the fullscreen ad"), std::string::npos) << err_.str();
    const long long lastAppTouch = engine::EventSystem::lastDown().frame;
    engine::Node* button = Find("DeleteButton");
    ASSERT_TRUE(button);
    // tap-at and press-at take bare pixels, so unlike tap they are not refused over a covered
    // button. The press is delivered, and the ad has to hold it.
    Run("tap-at " + Pixel(button->WorldRect().center()) +
        "\npress-at 540 900\ndrag 0 400\nrelease-at 540 1300\n");
    EXPECT_EQ(engine::EventSystem::lastDown().frame, lastAppTouch) << "nothing reached the app";
    EXPECT_TRUE(host_->ads().overlay());

    Run("tap-at " + Pixel(CloseButton()) + "\nwait 0.1\n");
    EXPECT_FALSE(host_->ads().overlay());
    EXPECT_EQ(CountLog("[TovelAds] Fullscreen video for ad id 945536110 closed"), 1);
    Run("tap DeleteButton\n");  // the app is the finger's again
    // 31 seconds outlast the 30 set by ads.show-seconds, so a timer still running after the tap
    // would log a second close here.
    Run("wait 31\n");
    EXPECT_EQ(CountLog("945536110 closed"), 1) << "closed once, not again when its time ran out";
}

TEST_F(OverlayTouchTest, DraggingTheWebPageScrollsItByTheFingersTravelWithinItsEnds) {
    Start("Start", nullptr);
    Run("wait 1\ntap PrivacyPolicyButton\nwait 0.5\ntap PrivacyFullTextButton\nwait 0.5\n");
    auto& screen = platform::android::WebViewScreen::Get();
    const platform::android::WebViewState view = screen.state();
    ASSERT_TRUE(view.shown);
    // Leaves more than one view height to scroll, so the two ends lie well apart.
    ASSERT_GT(view.contentHeight, view.height * 2) << "a page longer than its view";
    const engine::Vector2 mid{view.x + view.width / 2, view.y + view.height / 2};
    const long long lastAppTouch = engine::EventSystem::lastDown().frame;

    // Up by 300 shows what lies 300 pixels further down; back down by 100, 100 back.
    Run("press-at " + Pixel(mid) + "\ndrag 0 200\ndrag 30 100\nframes 1\n");
    // The drags add up, 200 + 100, and the 30 sideways count for nothing. The finger is still
    // down, and the next script goes on with the same gesture.
    EXPECT_FLOAT_EQ(screen.state().scroll, 300);
    Run("drag 0 -100\nrelease-at " + Pixel({mid.x + 30, mid.y + 200}) + "\n");
    // 300 - 100. The finger lifts where the drags left it, at 30 across and 200 + 100 - 100 = 200
    // up from the middle.
    EXPECT_FLOAT_EQ(screen.state().scroll, 200);
    // A flick past either end stops there.
    Run("press-at " + Pixel(mid) + "\ndrag 0 1000000\nrelease-at " + Pixel(mid) + "\n");
    // Lifting the finger back at the middle does not undo the drag: only drag commands move the
    // page.
    EXPECT_FLOAT_EQ(screen.state().scroll, view.contentHeight - view.height);
    Run("press-at " + Pixel(mid) + "\ndrag 0 -1000000\nrelease-at " + Pixel(mid) + "\n");
    EXPECT_FLOAT_EQ(screen.state().scroll, 0);
    EXPECT_EQ(engine::EventSystem::lastDown().frame, lastAppTouch) << "the page's, not the app's";

    // The app's own close button, above the page, is still the app's.
    Run("tap WebCloseButton\n");
    EXPECT_FALSE(screen.state().shown);
}

TEST_F(OverlayTouchTest, ATapOnTheOpenMapAddsThePointUnderTheFingerAndNothingReachesTheApp) {
    using platform::android::app::MapScreen;
    Start("Start", nullptr);
    Run("wait 1\n");
    // Holds no points of its own to compare with: what the scripts and the finger add to the map
    // screen is read back through it.
    platform::android::app::Map2D map;  // the app's own view of the map
    map.OpenMapActivity();
    Run("map-point 39.9000 116.3900\nmap-point 39.9010 116.3920\n");
    const int w = engine::Screen::width(), h = engine::Screen::height();

    // The finger lands between the two points; the point is where the pin is drawn under it.
    const platform::android::app::MapPoint target{39.9004, 116.3912};
    // Built from the same two points and screen size as the open map, so ToScreen gives the pixel
    // where the target is drawn. It has to come before the tap, which adds a third point.
    const hosts::MapView view(MapScreen::Get().points(), w, h);
    const long long lastAppTouch = engine::EventSystem::lastDown().frame;
    Run("tap-at " + Pixel(view.ToScreen(target)) + "\n");
    // The new point is appended, so it is read at index 2.
    ASSERT_EQ(map.GetPointCount(), 3);
    const platform::android::app::MapPoint added{map.GetLatitude(2), map.GetLongitude(2)};
    EXPECT_LT(Metres(added, target), 1.0) << added.lat << " " << added.lng;
    const auto records = platform::android::Records::Get().OfKind("map");
    EXPECT_EQ(records.back().Field("event"), "point") << "recorded as map-point records it";

    // The app's button under the map: a script names the map, a finger adds a point there.
    EXPECT_EQ(RunCode("tap PrivacyPolicyButton\n"), hosts::Runner::kScriptError);
    EXPECT_NE(err_.str().find("covered by the map screen"), std::string::npos) << err_.str();
    engine::Node* button = Find("PrivacyPolicyButton");
    ASSERT_TRUE(button);
    Run("tap-at " + Pixel(button->WorldRect().center()) + "\n");
    // Four and not five: the script's refused tap added no point, the finger's tap added one.
    EXPECT_EQ(map.GetPointCount(), 4);
    // A drag is no tap.
    Run("press-at 540 1200\ndrag 0 300\nrelease-at 540 1500\n");
    EXPECT_EQ(map.GetPointCount(), 4);
    EXPECT_EQ(engine::EventSystem::lastDown().frame, lastAppTouch) << "nothing reached the app";

    // The map's own buttons do what map-clear and map-close do.
    Run("tap-at " + Pixel(hosts::MapOverlay::ClearButton(w, h).center()) + "\n");
    // A tap on the button clears the list and is not also taken as a new point, which would leave
    // one.
    EXPECT_EQ(map.GetPointCount(), 0);
    EXPECT_TRUE(MapScreen::Get().isOpen());
    Run("tap-at " + Pixel(hosts::MapOverlay::BackButton(w, h).center()) + "\n");
    EXPECT_FALSE(MapScreen::Get().isOpen());
    EXPECT_EQ(platform::android::Records::Get().OfKind("map").back().Field("event"), "close");
    Run("tap PrivacyPolicyButton\n");  // the app is the finger's again
}

TEST_F(OverlayTouchTest, AnEmptyMapShowsTheStreetsAroundThePhonesFix) {
    Start("Start", nullptr, {"location.fix=31.2304,121.4737"});
    Run("wait 1\n");
    platform::android::app::Map2D map;
    map.OpenMapActivity();
    // With no points to fit, the view centres on the phone's fix, so a tap in the middle of the
    // screen must give back the fix's own coordinates.
    Run("tap-at " + std::to_string(engine::Screen::width() / 2) + " " +
        std::to_string(engine::Screen::height() / 2) + "\n");
    ASSERT_EQ(map.GetPointCount(), 1);
    const platform::android::app::MapPoint added{map.GetLatitude(0), map.GetLongitude(0)};
    EXPECT_LT(Metres(added, {31.2304, 121.4737}), 2.0) << added.lat << " " << added.lng;
}

TEST_F(OverlayTouchTest, TheBackKeyClosesTheOpenMapBeforeTheAppGetsIt) {
    using platform::android::app::MapScreen;
    Start("Main", nullptr);
    Run("wait 1\n");
    platform::android::app::Map2D map;
    map.OpenMapActivity();
    Run("key back\nwait 1\n");
    EXPECT_FALSE(MapScreen::Get().isOpen());
    // Checked after a full second, so a quit that takes some frames to come about would show.
    EXPECT_FALSE(host_->quit()) << "the map took the key, the app did not";
    Run("key back\nwait 1\n");
    EXPECT_TRUE(host_->quit()) << "with the map closed, the back key is the app's";
}

// The phone's overlays stack: the one on top takes the finger and the back key; what it
// does not take goes on to the one below.
TEST_F(OverlayTouchTest, TheTopOverlayTakesTheFingerAndTheBackKeyAndTheWheelGoesOnToThePage) {
    using platform::android::app::MapScreen;
    Start("Start", nullptr);
    Run("wait 1\ntap PrivacyPolicyButton\nwait 0.5\ntap PrivacyFullTextButton\nwait 0.5\n");
    auto& screen = platform::android::WebViewScreen::Get();
    const platform::android::WebViewState view = screen.state();
    ASSERT_TRUE(view.shown);
    const engine::Vector2 mid{view.x + view.width / 2, view.y + view.height / 2};
    EXPECT_EQ(host_->CoveredAt(mid), "the web page");
    // Halfway between the screen's corner and the page's nearest corner, hence outside the page.
    EXPECT_EQ(host_->CoveredAt({view.x / 2, view.y / 2}), "") << "outside the page: the app's";

    platform::android::app::Map2D map;
    map.OpenMapActivity();
    EXPECT_EQ(host_->CoveredAt(mid), "the map screen");
    EXPECT_EQ(host_->CoveredAt({view.x / 2, view.y / 2}), "the map screen");
    host_->Wheel(300);  // the map does not scroll; the page below it does
    // The page had not been scrolled before, so the whole 300 came from the wheel, passed on by
    // the map on top.
    EXPECT_FLOAT_EQ(screen.state().scroll, 300);

    Run("key back\nwait 0.5\n");
    EXPECT_FALSE(MapScreen::Get().isOpen());
    // One key press closes one overlay; the page would need a press of its own.
    EXPECT_TRUE(screen.state().shown) << "the back key closed the map only";
    EXPECT_EQ(host_->CoveredAt(mid), "the web page");
}

}  // namespace
