/*
 * Checks the map geometry against values that can be worked out by hand: distances between points,
 * open path lengths, ring areas and angle conversions. PathMeasure, which takes points one at a
 * time, is held to exactly the results of the functions that take a whole list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/tools/Coordinate.h"

namespace Halvex::Tools {
namespace {

TEST(Coordinate, PoiTakesLongitudeFirst) {
    // Longitude comes first here, while MapScreen::AddPoint takes latitude first; swapping them
    // still compiles.
    const Poi p(116.4, 39.9);
    EXPECT_EQ(p.lng, 116.4);
    EXPECT_EQ(p.lat, 39.9);
}

TEST(Coordinate, OneDegreeOfLongitudeOnTheEquator) {
    // 360 such degrees make about 40,075 km, the length of the equator.
    EXPECT_NEAR(Coordinate::Distance(0, 0, 0, 1), 111319.49, 0.005);
    EXPECT_NEAR(Coordinate::Distance(0, 1, 0, 0), 111319.49, 0.005);
    EXPECT_NEAR(Coordinate::Distance(Poi(0, 0), Poi(1, 0)), 111319.49, 0.005);
    // A degree of latitude is the same arc on the sphere.
    EXPECT_NEAR(Coordinate::Distance(Poi(114.4, 30), Poi(114.4, 31)), 111319.49, 0.005);
    EXPECT_EQ(Coordinate::Distance(Poi(114.4, 30.46), Poi(114.4, 30.46)), 0);
}

TEST(Coordinate, PathLengthLeavesTheRingOpen) {
    // One degree along the equator, then one along a meridian. The way back to the start is not
    // counted, so the sum is two degrees.
    const std::vector<Poi> path = {Poi(0, 0), Poi(1, 0), Poi(1, 1)};
    EXPECT_NEAR(Coordinate::Distance(path), 2 * 111319.49, 0.01);
    EXPECT_EQ(Coordinate::Distance(std::vector<Poi>{}), 0);
    EXPECT_EQ(Coordinate::Distance(std::vector<Poi>{Poi(1, 1)}), 0);
}

TEST(Coordinate, SquareAreasAreTheSameInBothWindings) {
    struct Case {
        double side;
        double area;
    };
    // A side of 0.001° is 111.31949 m, and its square is 12392.03 m². Ten times the side gives a
    // hundred times the area.
    const Case kCases[] = {{0.001, 12392.03}, {0.01, 1239202.89}};
    for (const auto& c : kCases) {
        const double s = c.side;
        std::vector<Poi> ring = {Poi(0, 0), Poi(s, 0), Poi(s, s), Poi(0, s)};
        EXPECT_NEAR(Coordinate::getArea(ring), c.area, 0.005) << s;
        std::reverse(ring.begin(), ring.end());
        EXPECT_NEAR(Coordinate::getArea(ring), c.area, 0.005) << s << " reversed";
        // Rotates the ring that was just reversed, so the start corner changes while the winding
        // stays reversed.
        std::rotate(ring.begin(), ring.begin() + 1, ring.end());
        EXPECT_NEAR(Coordinate::getArea(ring), c.area, 0.005) << s << " from another corner";
    }
}

TEST(Coordinate, FewerThanThreePointsEncloseNothing) {
    const std::vector<Poi> two = {Poi(114.4, 30.4), Poi(114.5, 30.5)};
    EXPECT_EQ(Coordinate::getArea(two), 0);
    // Two points have a length although they enclose no area.
    EXPECT_GT(Coordinate::Distance(two), 0);
    EXPECT_EQ(Coordinate::getArea(std::vector<Poi>{Poi(1, 1)}), 0);
    EXPECT_EQ(Coordinate::getArea(std::vector<Poi>{}), 0);
}

TEST(Coordinate, EachPointUsesTheCosineOfItsOwnLatitude) {
    // A 0.01° square at 60° north: the projected widths shrink with their own latitudes.
    const std::vector<Poi> ring = {Poi(0, 60), Poi(0.01, 60), Poi(0.01, 60.01), Poi(0, 60.01)};
    const double m = Coordinate::kMetresPerDegree;
    const double d = Coordinate::kDegreesToRadians;
    const double width60 = 0.01 * m * std::cos(60 * d);
    const double width6001 = 0.01 * m * std::cos(60.01 * d);
    // A trapezoid: the mean of the two widths times the height. The widths are about 556.60 m and
    // 556.43 m and the height 1113.19 m, which gives roughly 619,500 m².
    EXPECT_NEAR(Coordinate::getArea(ring), (width60 + width6001) / 2 * 0.01 * m, 0.01);
}

// Every prefix of an irregular ring, point by point: the same bits as the sums over all.
TEST(Coordinate, APathMeasuredPointByPointGivesTheSameLengthAndArea) {
    std::vector<Poi> ring;
    PathMeasure measure;
    for (int i = 0; i < 200; ++i) {
        ring.emplace_back(116.39 + 0.01 * std::cos(i * 0.53) + i * 1e-6,
                          39.9 + 0.01 * std::sin(i * 0.37));
        measure.Add(ring.back());
        // Compared without tolerance, so the running sums must add the same terms in the same
        // order as the list functions; another order could round differently. The first two rounds
        // also cover paths too short for an area.
        ASSERT_EQ(measure.length(), Coordinate::Distance(ring)) << i;
        ASSERT_EQ(measure.area(), Coordinate::getArea(ring)) << i;
    }
    measure.Clear();
    EXPECT_EQ(measure.count(), 0u);
    EXPECT_EQ(measure.length(), 0.0);
    EXPECT_EQ(measure.area(), 0.0);
}

TEST(Coordinate, AngleConversions) {
    EXPECT_DOUBLE_EQ(Coordinate::ConvertDegreesToRadians(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Coordinate::ConvertRadiansToDegrees(std::numbers::pi / 2), 90);
    // HaverSin(x) is (1 - cos x) / 2: cos π = -1 gives 1, and cos π/2 = 0 gives 0.5.
    EXPECT_DOUBLE_EQ(Coordinate::HaverSin(std::numbers::pi), 1);
    EXPECT_DOUBLE_EQ(Coordinate::HaverSin(std::numbers::pi / 2), 0.5);
}

}  // namespace
}  // namespace Halvex::Tools
