#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Launch.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/Records.h"
#include "platform/android/app/Map2D.h"
#include "platform/android/app/MapScreen.h"
#include "platform/device/DeviceState.h"

namespace platform::android::app {
namespace {

class Map2DTest : public ::testing::Test {
protected:
    Map2DTest() {
        ResetForLaunch();
        Map2D::Register();
    }
    ~Map2DTest() override { Records::Get().Clear(); }

    std::vector<std::string> mapRecords() const {
        std::vector<std::string> out;
        for (const Record& r : Records::Get().OfKind("map")) out.push_back(r.line());
        return out;
    }

    device::DeviceState state;
    AndroidRuntime runtime{state};
    // A reference to the shared screen, not a copy, so changes made through Java calls are visible
    // here.
    MapScreen& screen = MapScreen::Get();
};

TEST_F(Map2DTest, PointsTappedOnTheOpenMapReadBackInTappingOrder) {
    const JavaObject map = JavaObject::Create(Map2D::kClassName);
    EXPECT_FALSE(screen.isOpen());
    map.Call("OpenMapActivity");
    EXPECT_TRUE(screen.isOpen());

    const auto before = map.Call<std::int64_t>("GetChangeCount");
    ASSERT_TRUE(screen.AddPoint(30.5, 114.25));
    ASSERT_TRUE(screen.AddPoint(-33.75, -70.5));
    EXPECT_GT(map.Call<std::int64_t>("GetChangeCount"), before);
    ASSERT_EQ(map.Call<int>("GetPointCount"), 2);
    EXPECT_EQ(map.Call<double>("GetLatitude", 0), 30.5);
    EXPECT_EQ(map.Call<double>("GetLongitude", 0), 114.25);
    EXPECT_EQ(map.Call<double>("GetLatitude", 1), -33.75);
    EXPECT_EQ(map.Call<double>("GetLongitude", 1), -70.5);

    // Leaving and reopening the map keeps the measurement; the app's clear ends it.
    screen.Close();
    map.Call("OpenMapActivity");
    EXPECT_EQ(map.Call<int>("GetPointCount"), 2);
    const auto beforeClear = map.Call<std::int64_t>("GetChangeCount");
    map.Call("ClearPoints");
    EXPECT_EQ(map.Call<int>("GetPointCount"), 0);
    EXPECT_GT(map.Call<std::int64_t>("GetChangeCount"), beforeClear);

    EXPECT_EQ(mapRecords(), (std::vector<std::string>{
                                R"(map event="open")",
                                R"(map event="point" lat="30.5" lng="114.25")",
                                R"(map event="point" lat="-33.75" lng="-70.5")",
                                R"(map event="close")",
                                R"(map event="open")",
                                R"(map event="clear")",
                            }));
}

TEST_F(Map2DTest, ReadingAPointOutOfRangeThrowsAsJavaDoes) {
    const JavaObject map = JavaObject::Create(Map2D::kClassName);
    map.Call("OpenMapActivity");
    ASSERT_TRUE(screen.AddPoint(1, 2));
    for (int index : {-1, 1}) {
        try {
            map.Call<double>("GetLatitude", index);
            ADD_FAILURE() << "no exception for index " << index;
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), "java.lang.IndexOutOfBoundsException");
        }
    }
}

TEST_F(Map2DTest, PointsOffTheGlobeOrOnAClosedMapAreRefused) {
    // The coordinates are valid, so the closed screen is the only reason for the refusal.
    EXPECT_FALSE(screen.AddPoint(10, 10));  // closed
    screen.Open();
    const double kNaN = std::nan("");
    struct Case {
        double lat, lng;
    };
    // Each pair has one bad coordinate, so latitude and longitude are checked separately. NaN
    // needs care: every ordered comparison with it is false, so a test such as lat < -90 || lat >
    // 90 would let it in.
    const Case kBad[] = {{90.5, 0}, {-91, 0}, {0, 180.01}, {0, -200}, {kNaN, 0}, {0, kNaN}};
    for (const Case& c : kBad) EXPECT_FALSE(screen.AddPoint(c.lat, c.lng)) << c.lat << "," << c.lng;
    EXPECT_TRUE(screen.points().empty());
    // The limits themselves are valid: both poles and both ends of the longitude range.
    EXPECT_TRUE(screen.AddPoint(90, -180));
    EXPECT_TRUE(screen.AddPoint(-90, 180));
    EXPECT_EQ(screen.points().size(), 2u);
}

TEST_F(Map2DTest, TheNextLaunchStartsWithAClosedEmptyMap) {
    screen.Open();
    ASSERT_TRUE(screen.AddPoint(1, 2));
    // As the next host of the process does.
    ResetForLaunch();
    JavaRegistry::UnregisterClass(Map2D::kClassName);
    Map2D::Register();
    EXPECT_FALSE(screen.isOpen());
    EXPECT_TRUE(screen.points().empty());
}

}  // namespace
}  // namespace platform::android::app
