// The map screen's script words, as a user's taps on the open map.

#include "hosts/headless/MapWords.h"
#include "platform/Launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/Records.h"
#include "platform/android/app/Map2D.h"
#include "platform/android/app/MapScreen.h"
#include "platform/device/DeviceState.h"

namespace {

using platform::android::Records;
using platform::android::app::MapScreen;

// The map screen and the records are reached through Get() and outlive a single test, so the
// constructor resets for a launch and the destructor clears the records.
class MapWordsTest : public ::testing::Test {
protected:
    MapWordsTest() {
        // The members below are already built when this body runs, so runtime exists before the
        // reset and Register.
        platform::ResetForLaunch();
        platform::android::app::Map2D::Register();
    }
    ~MapWordsTest() override { Records::Get().Clear(); }

    bool run(const std::string& name, std::vector<std::string> args, std::string& error) {
        return hosts::MapWords::Run(name, args, error);
    }

    platform::device::DeviceState state;
    // Declared after state, which it is given, so it is built later and destroyed first.
    platform::android::AndroidRuntime runtime{state};
    MapScreen& screen = MapScreen::Get();
};

TEST_F(MapWordsTest, TheyDriveTheScreenAndRefuseWhatTheUserCannotDo) {
    std::string error;
    // The arguments are valid here, so the closed screen is the only ground for refusal.
    EXPECT_FALSE(run("map-point", {"1", "2"}, error));
    EXPECT_EQ(error, "map-point: the map screen is not open");
    EXPECT_FALSE(run("map-close", {}, error));
    EXPECT_EQ(error, "map-close: the map screen is not open");

    screen.Open();
    struct Bad {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    };
    // With the screen open, only the arguments or the name can be at fault; 95 is past the
    // latitude limit of 90.
    const Bad kBad[] = {
        {"map-point", {"1"}, "map-point needs two numbers: LAT LNG (degrees)"},
        {"map-point", {"1", "east"}, "map-point needs two numbers: LAT LNG (degrees)"},
        {"map-point", {"95", "2"}, "map-point: LAT must lie in -90..90 and LNG in -180..180"},
        {"map-clear", {"now"}, "map-clear takes no arguments"},
        {"map-zoom", {}, "unknown map command 'map-zoom'"},
    };
    for (const Bad& b : kBad) {
        // Keeps the message of the row before from passing for this one's.
        error.clear();
        EXPECT_FALSE(run(b.name, b.args, error)) << b.name;
        EXPECT_EQ(error, b.error);
    }
    EXPECT_TRUE(screen.points().empty());

    EXPECT_TRUE(run("map-point", {"39.906217", "116.3912757"}, error)) << error;
    ASSERT_EQ(screen.points().size(), 1u);
    // Exact comparison: the coordinates must survive parsing and storing without losing digits.
    EXPECT_EQ(screen.points()[0].lat, 39.906217);
    EXPECT_EQ(screen.points()[0].lng, 116.3912757);
    EXPECT_TRUE(run("map-clear", {}, error)) << error;
    EXPECT_TRUE(screen.points().empty());
    EXPECT_TRUE(run("map-close", {}, error)) << error;
    EXPECT_FALSE(screen.isOpen());

    for (const char* name : {"map-point", "map-clear", "map-close"}) {
        EXPECT_TRUE(hosts::MapWords::Handles(name)) << name;
    }
    // Names must match whole; "map" is only the start of the three.
    EXPECT_FALSE(hosts::MapWords::Handles("map"));
}

}  // namespace
