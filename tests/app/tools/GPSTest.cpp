/*
 * Checks the conversions between the WGS-84, GCJ-02 and BD-09 datums, all plain functions from a
 * latitude and a longitude to a pair. Known positions are compared to five decimals, round trips
 * show how much an inverse loses, and the box test decides where the GCJ-02 shift applies at all.
 * Below that, the offset polynomials are compared with a second, plain form of the same formulas.
 * Exact bit patterns at the end pin the arithmetic itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "app/tools/GPS.h"

namespace Halvex {
namespace {

using Convert = GPS::Coord (*)(double, double);

// Half a unit of the fifth decimal, which is about half a metre of latitude.
constexpr double kFiveDecimals = 0.000005;

TEST(GPS, CoordTakesLatitudeFirst) {
    const GPS::Coord c(39.9, 116.4);
    EXPECT_EQ(c.lat, 39.9);
    EXPECT_EQ(c.lon, 116.4);
}

TEST(GPS, ConvertsBetweenDatumsToFiveDecimals) {
    struct Case {
        const char* name;
        Convert convert;
        double lat, lon;
        // The expected pair has longitude first, unlike the input pair on the line above. Keep to
        // this order when adding a row.
        double wantLon, wantLat;
    };
    // The rows form a chain: the first result, rounded, is the input of the BD-09 step, and the
    // row after that leads back to it. The second row holds transform to the same result as
    // gps84_To_Gcj02.
    const Case kCases[] = {
        {"gps84_To_Gcj02", &GPS::gps84_To_Gcj02, 39.9, 116.4, 116.40624, 39.90140},
        {"transform", &GPS::transform, 39.9, 116.4, 116.40624, 39.90140},
        {"gcj02_To_Bd09", &GPS::gcj02_To_Bd09, 39.90140, 116.40624, 116.41270, 39.90750},
        {"bd09_To_Gcj02", &GPS::bd09_To_Gcj02, 39.90750, 116.41270, 116.40624, 39.90140},
        // The box bounds themselves are inside, so this one is converted.
        {"gps84_To_Gcj02", &GPS::gps84_To_Gcj02, 55.8271, 72.004, 72.00945, 55.82732},
    };
    for (const auto& c : kCases) {
        const GPS::Coord r = c.convert(c.lat, c.lon);
        EXPECT_NEAR(r.lon, c.wantLon, kFiveDecimals) << c.name << " " << c.lat << ", " << c.lon;
        EXPECT_NEAR(r.lat, c.wantLat, kFiveDecimals) << c.name << " " << c.lat << ", " << c.lon;
    }
}

TEST(GPS, InverseStepsComeBackNearTheStart) {
    const GPS::Coord beijing = GPS::gps84_To_Gcj02(39.9, 116.4);
    // The shift at this place is 0.0014° of latitude and 0.00624° of longitude. The way back has
    // to remove it to within 0.00001°.
    const GPS::Coord start = GPS::gcj_To_Gps84(beijing.lat, beijing.lon);
    EXPECT_NEAR(start.lat, 39.9, 0.00001);
    EXPECT_NEAR(start.lon, 116.4, 0.00001);

    // Across the box one inverse step stays within 1e-4° (about 10 m), and the BD-09
    // round trip within 5e-5°, the 32-bit angle's share.
    for (double lat = 1.0; lat < 55.8; lat += 1.1) {
        for (double lon = 72.1; lon < 137.8; lon += 1.3) {
            const GPS::Coord gcj = GPS::gps84_To_Gcj02(lat, lon);
            const GPS::Coord wgs = GPS::gcj_To_Gps84(gcj.lat, gcj.lon);
            EXPECT_NEAR(wgs.lat, lat, 0.0001) << lat << ", " << lon;
            EXPECT_NEAR(wgs.lon, lon, 0.0001) << lat << ", " << lon;

            const GPS::Coord bd = GPS::gcj02_To_Bd09(gcj.lat, gcj.lon);
            const GPS::Coord back = GPS::bd09_To_Gcj02(bd.lat, bd.lon);
            EXPECT_NEAR(back.lat, gcj.lat, 0.00005) << lat << ", " << lon;
            EXPECT_NEAR(back.lon, gcj.lon, 0.00005) << lat << ", " << lon;

            // Goes from BD-09 to WGS-84 in one call. It has the same limit as the GCJ-02 inverse
            // alone, so the extra BD-09 step may not use up more than that.
            const GPS::Coord wgsFromBd = GPS::bd09_To_Gps84(bd.lat, bd.lon);
            EXPECT_NEAR(wgsFromBd.lat, lat, 0.0001) << lat << ", " << lon;
            EXPECT_NEAR(wgsFromBd.lon, lon, 0.0001) << lat << ", " << lon;
        }
    }
}

TEST(GPS, BoxBoundsCountAsInside) {
    struct Case {
        double lat, lon;
        bool out;
    };
    // The first two cases lie exactly on two edges each and count as inside. The next ones step
    // over one edge at a time by 0.00001°, with the other coordinate well within the box, so each
    // of the four comparisons is tested alone.
    const Case kCases[] = {
        {55.8271, 72.004, false}, {0.8293, 137.8347, false}, {39.9, 116.4, false},
        {0.82929, 100.0, true},   {55.82711, 100.0, true},   {30.0, 72.00399, true},
        {30.0, 137.83471, true},  {10.0, 10.0, true},        {-30.0, 116.4, true},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(GPS::outOfChina(c.lat, c.lon), c.out) << c.lat << ", " << c.lon;
    }
}

TEST(GPS, OutsideTheBoxPositionsComeBackUnchanged) {
    // The conversions that look at the box before shifting. Outside it they must return the input
    // exactly, hence the comparison without a tolerance.
    const Convert kBoxed[] = {&GPS::gps84_To_Gcj02, &GPS::transform, &GPS::gcj_To_Gps84};
    struct Place {
        double lat, lon;
    };
    const Place kOutside[] = {{10.0, 10.0}, {0.82929, 100.0}, {55.82711, 100.0}, {30.0, 137.83471}};
    for (const Convert convert : kBoxed) {
        for (const auto& p : kOutside) {
            const GPS::Coord r = convert(p.lat, p.lon);
            EXPECT_EQ(r.lat, p.lat) << p.lat << ", " << p.lon;
            EXPECT_EQ(r.lon, p.lon) << p.lat << ", " << p.lon;
        }
    }
}

TEST(GPS, BdConversionsApplyEverywhere) {
    const GPS::Coord bd = GPS::gcj02_To_Bd09(10.0, 10.0);
    // The point 10, 10 lies outside the box, yet it is moved by about 0.0065° of longitude and
    // 0.006° of latitude. The way back subtracts about the same: 10 − 0.0065 = 9.9935.
    EXPECT_NEAR(bd.lon, 10.0065, 0.0001);
    EXPECT_NEAR(bd.lat, 10.006, 0.0001);
    const GPS::Coord gcj = GPS::bd09_To_Gcj02(10.0, 10.0);
    EXPECT_NEAR(gcj.lon, 9.9935, 0.0001);
    EXPECT_NEAR(gcj.lat, 9.994, 0.0001);
}

// The offset polynomials in plain double arithmetic: the 32-bit trigonometry moves them
// by far less than any wrong coefficient or term would.
double PlainLat(double x, double y) {
    // The first pair of sines runs on x and the other two pairs on y. The square root takes the
    // magnitude of x, since x can be negative.
    const double pi = GPS::pi;
    return -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x)) +
           (20.0 * std::sin(6.0 * x * pi) + 20.0 * std::sin(2.0 * x * pi)) * 2.0 / 3.0 +
           (20.0 * std::sin(y * pi) + 40.0 * std::sin(y / 3.0 * pi)) * 2.0 / 3.0 +
           (160.0 * std::sin(y / 12.0 * pi) + 320.0 * std::sin(y * pi / 30.0)) * 2.0 / 3.0;
}

// Here all the sines run on x; y enters just through the terms 2y and 0.1xy.
double PlainLon(double x, double y) {
    const double pi = GPS::pi;
    return 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x)) +
           (20.0 * std::sin(6.0 * x * pi) + 20.0 * std::sin(2.0 * x * pi)) * 2.0 / 3.0 +
           (20.0 * std::sin(x * pi) + 40.0 * std::sin(x / 3.0 * pi)) * 2.0 / 3.0 +
           (150.0 * std::sin(x / 12.0 * pi) + 300.0 * std::sin(x / 30.0 * pi)) * 2.0 / 3.0;
}

TEST(GPS, OffsetPolynomialsFollowTheirTerms) {
    // At the origin every term but the constant is zero, so these two values are exact.
    EXPECT_EQ(GPS::transformLat(0, 0), -100.0);
    EXPECT_EQ(GPS::transformLon(0, 0), 300.0);
    // The points mix signs and sizes. Negative x exercises the magnitude under the root, and
    // fractional values keep the sines of whole multiples of π from all vanishing, which would
    // hide a wrong coefficient.
    const double kPoints[][2] = {{11.4, 4.9},  {-31.0, -30.0}, {9.0, -12.5},
                                 {32.8, 20.8}, {-0.37, 0.25},  {1.5, 17.0}};
    for (const auto& p : kPoints) {
        EXPECT_NEAR(GPS::transformLat(p[0], p[1]), PlainLat(p[0], p[1]), 0.01)
            << p[0] << ", " << p[1];
        EXPECT_NEAR(GPS::transformLon(p[0], p[1]), PlainLon(p[0], p[1]), 0.01)
            << p[0] << ", " << p[1];
    }
}

// Reference bits from the debug build. Optimisers that drop a float rounding (g++ 12's
// SLP vectoriser does, for pairs) change these, so the release build runs them too.
TEST(GPS, ResultsAreBitExactInEveryBuild) {
    struct Case {
        const char* name;
        Convert convert;
        double lat, lon;
        // Longitude comes first here as well, in the opposite order to the inputs.
        std::uint64_t lonBits, latBits;
    };
    const Case kCases[] = {
        {"gps84_To_Gcj02", &GPS::gps84_To_Gcj02, 39.9, 116.4, 0x405d19ffe1bd6036ull,
         0x4043f36130dcd704ull},
        {"gps84_To_Gcj02", &GPS::gps84_To_Gcj02, 22.5431, 114.0579, 0x405c84086bddfa4full,
         0x40368a56873393fdull},
        {"gps84_To_Gcj02", &GPS::gps84_To_Gcj02, 31.2304, 121.4737, 0x405e5e9b34e270beull,
         0x403f3a7c34ca32c3ull},
        {"gps84_To_Gcj02", &GPS::gps84_To_Gcj02, 45.75, 126.65, 0x405fa9fbb361fe21ull,
         0x4046e0406847ce3cull},
        {"gcj_To_Gps84", &GPS::gcj_To_Gps84, 39.9014, 116.40624, 0x405d199990181a94ull,
         0x4043f333165ca663ull},
        {"gcj02_To_Bd09", &GPS::gcj02_To_Bd09, 39.9014, 116.40624, 0x405d1a69afb9257aull,
         0x4043f4290cadb10full},
        {"gcj02_To_Bd09", &GPS::gcj02_To_Bd09, 30.460993, 114.40957, 0x405c9aa0d6adf8c9ull,
         0x403e779378406a06ull},
        {"bd09_To_Gcj02", &GPS::bd09_To_Gcj02, 39.9075, 116.4127, 0x405d19ffdca68be1ull,
         0x4043f361200b1ee4ull},
        {"bd09_To_Gps84", &GPS::bd09_To_Gps84, 22.55, 114.07, 0x405c83bd39fd5835ull,
         0x40368bdeebe10b33ull},
    };
    for (const auto& c : kCases) {
        const GPS::Coord r = c.convert(c.lat, c.lon);
        // A double near 116 has steps of about 1.4e-14°, so this catches changes that no tolerance
        // in degrees would show. A deliberate change to the arithmetic needs new reference values.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.lon), c.lonBits)
            << c.name << " " << c.lat << ", " << c.lon;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.lat), c.latBits)
            << c.name << " " << c.lat << ", " << c.lon;
    }
}

}  // namespace
}  // namespace Halvex
