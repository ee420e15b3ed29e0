/*
 * Checks the Sun's computed place in the sky in three ways: against rounded reference values,
 * against geometry that must hold (rising in the east, the zenith, the meridian, the poles) and
 * against exact bit patterns. The two top-level calls take longitude before latitude and return
 * altitude in x and azimuth in y; they differ in z. The helpers for wrapping angles, solving the
 * orbit and turning the sky to the horizon are also called directly, so a failure can be traced to
 * one stage. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "app/tools/CelestialCoordinates.h"
#include "engine/core/DateTime.h"

namespace Halvex {
namespace {

using C = CelestialCoordinates;

// The sun panel's starting coordinates, as its 32-bit fields hold them.
constexpr float kLongitude = 114.40957f;
constexpr float kLatitude = 30.460993f;

// A UTC time to the whole minute, with the seconds fixed at 0. It stays an aggregate so that the
// case tables can write it as a braced list.
struct Moment {
    int year, month, day, hour, minute;
    engine::DateTime utc() const {
        return engine::DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
    }
};

TEST(CelestialCoordinates, SunPositionsToTwoDecimals) {
    struct Case {
        Moment when;
        float longitude, latitude;
        double altitude, azimuth, distance;
    };
    // Angles are in degrees, with azimuth running from north through east: 123.18 is south-east
    // and 179.23 almost due south. The tolerance of 0.005 used below is half a unit of the second
    // decimal.
    const Case kCases[] = {
        {{2000, 1, 1, 12, 0}, 0.0f, 0.0f, 66.95, 178.05, 0.98},
        {{2024, 6, 21, 4, 22}, kLongitude, kLatitude, 82.98, 179.23, 1.02},
        // Morning, the Sun low in the south-east.
        {{2024, 12, 21, 0, 0}, kLongitude, kLatitude, 7.88, 123.18, 0.98},
    };
    for (const auto& c : kCases) {
        const engine::DateTime utc = c.when.utc();
        const engine::Vector3 world =
            C::CalculateWorldCoordinates(c.longitude, c.latitude, "Sun", utc);
        EXPECT_NEAR(world.x, c.altitude, 0.005) << utc.ToString();
        EXPECT_NEAR(world.y, c.azimuth, 0.005) << utc.ToString();
        // For the Sun z is exactly 1, whatever its distance. The planets call below puts the
        // distance there instead, in astronomical units: 0.98 around the turn of the year, 1.02 in
        // June.
        EXPECT_EQ(world.z, 1.0f) << utc.ToString();

        const engine::Vector3 planets =
            C::CalculateHorizontalCoordinatesPlanets(c.longitude, c.latitude, "Sun", utc);
        // Compared without a tolerance: both calls must yield the very same angles, so they may
        // not drift apart in the order of their arithmetic.
        EXPECT_EQ(planets.x, world.x) << utc.ToString();
        EXPECT_EQ(planets.y, world.y) << utc.ToString();
        EXPECT_NEAR(planets.z, c.distance, 0.005) << utc.ToString();
    }
}

TEST(CelestialCoordinates, UnknownBodiesGiveZero) {
    const engine::DateTime utc = Moment{2024, 6, 21, 4, 22}.utc();
    // The name has to match exactly, so a different case or a trailing space is already unknown.
    // An unknown name gives z = 0 where the Sun gives 1, which tells it from a Sun that merely has
    // small angles.
    for (const char* name : {"", "sun", "SUN", "Sun ", "moon", "Moon", "Mars", "Sirius"}) {
        const engine::Vector3 world =
            C::CalculateWorldCoordinates(kLongitude, kLatitude, name, utc);
        EXPECT_EQ(world.x, 0.0f) << name;
        EXPECT_EQ(world.y, 0.0f) << name;
        EXPECT_EQ(world.z, 0.0f) << name;
        const engine::Vector3 planets =
            C::CalculateHorizontalCoordinatesPlanets(kLongitude, kLatitude, name, utc);
        EXPECT_EQ(planets.x, 0.0f) << name;
        EXPECT_EQ(planets.y, 0.0f) << name;
        EXPECT_EQ(planets.z, 0.0f) << name;
    }
}

TEST(CelestialCoordinates, SunRisesInTheEastAndSetsInTheWest) {
    // A day around the equinox at the panel's place, from local midnight, every 2 minutes.
    const engine::DateTime start = Moment{2024, 3, 20, 16, 0}.utc();
    // NAN stands for "not seen yet". If the Sun never came above the horizon, the rise and set
    // azimuths would stay NAN and the checks after the loop would fail, as NAN is near nothing.
    float riseAzimuth = NAN, setAzimuth = NAN, highest = -90.0f, azimuthAtHighest = NAN;
    for (int minute = 0; minute < 24 * 60; minute += 2) {
        const engine::Vector3 v = C::CalculateWorldCoordinates(kLongitude, kLatitude, "Sun",
                                                               start.AddSeconds(minute * 60.0));
        ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << minute;
        // The rise keeps the first sample above the horizon, while the set is overwritten by each
        // later one and so ends as the last. This works because the scan starts at night and
        // covers a single day.
        if (v.x > 0 && std::isnan(riseAzimuth)) riseAzimuth = v.y;
        if (v.x > 0) setAzimuth = v.y;
        if (v.x > highest) {
            highest = v.x;
            azimuthAtHighest = v.y;
        }
    }
    EXPECT_NEAR(riseAzimuth, 90.0, 2.0);
    EXPECT_NEAR(setAzimuth, 270.0, 2.0);
    // Near the equinox the noon altitude is 90° less the latitude, due south.
    EXPECT_NEAR(highest, 90.0 - kLatitude, 0.5);
    // At this height the azimuth moves about 1° in a 2-minute step near noon, so the highest
    // sample can lie about half a degree off due south.
    EXPECT_NEAR(azimuthAtHighest, 180.0, 1.0);
}

TEST(CelestialCoordinates, Mod2PiWrapsByTheStoredFullTurn) {
    // The stored turn is 2π rounded to a 32-bit float, about 1.7e-7 more than the double value.
    // The expected results use it too: after the 15 turns taken off 100, true 2π would be off by
    // some 2.6e-6, far beyond the tolerance of 1e-12.
    const double turn = C::kPi2;
    EXPECT_EQ(turn, 6.2831854820251465);
    struct Case {
        double angle, wrapped;
    };
    const Case kCases[] = {
        {0.0, 0.0},
        {1.0, 1.0},
        {turn, 0.0},
        {-turn, 0.0},
        {7.0, 7.0 - turn},
        {-1.0, turn - 1.0},
        {100.0, 100.0 - 15 * turn},
        {-100.0, 16 * turn - 100.0},
    };
    for (const auto& c : kCases) {
        const double w = C::Mod2Pi(c.angle);
        EXPECT_NEAR(w, c.wrapped, 1e-12) << c.angle;
        // The range is half open: a full turn itself has to wrap to 0. Negative angles go up into
        // the range, as −100 does after adding 16 turns.
        EXPECT_GE(w, 0.0) << c.angle;
        EXPECT_LT(w, turn) << c.angle;
    }
}

TEST(CelestialCoordinates, TrueAnomalyFollowsKeplersEquation) {
    // v − M = 2e sin M + 5/4 e² sin 2M + O(e³) for the Earth's eccentricity.
    const double e = 0.01671022;
    // For M = 1 the series gives 1 + 0.02812 + 0.00032 = 1.02844. The terms it leaves out are of
    // the order of e³, about 5e-6, hence the tolerance of 2e-5. Values of M above π check that the
    // second half of the orbit is not folded back onto the first.
    for (const double M : {0.3, 1.0, 2.0, 3.0, 3.5, 4.5, 6.0}) {
        const double series = M + 2 * e * std::sin(M) + 1.25 * e * e * std::sin(2 * M);
        EXPECT_NEAR(C::TrueAnomaly(M, e), series, 2e-5) << M;
        // On a circle the true anomaly is the mean one, in 0 … full turn.
        EXPECT_NEAR(C::TrueAnomaly(M, 0.0), M, 1e-6) << M;
    }
}

TEST(CelestialCoordinates, BodyInTheZenithHasAzimuthZero) {
    for (const double latitude : {0.0, 10.0, 23.44, double{kLatitude}, -15.0, -33.9}) {
        // The arguments are hour angle, declination and latitude. With hour angle 0 and
        // declination equal to latitude the body stands overhead, where no direction is defined;
        // the rule pinned here is altitude exactly 90 and azimuth exactly 0.
        const engine::Vector2 v = C::EquatorialToHorizontal(0.0, latitude, latitude);
        EXPECT_EQ(v.x, 90.0f) << latitude;
        EXPECT_EQ(v.y, 0.0f) << latitude;
    }
}

TEST(CelestialCoordinates, AzimuthOnTheMeridianStaysDueSouthOrNorth) {
    // Here rounding takes the azimuth's cosine a hair past −1 or 1.
    struct Case {
        double hourAngle, declination, latitude;
        float azimuth;
    };
    // At hour angle 0 the body is due south if its declination is below the latitude (12 at 45
    // gives 180) and due north if above (−23.4 at −60 gives 0). At hour angle 180 the sign of
    // declination plus latitude decides: 22.7 − 60 is negative, so south.
    const Case kCases[] = {
        {0.0, -23.4, -60.0, 0.0f},  {0.0, -23.4, -59.0, 0.0f}, {0.0, -23.4, -51.5, 0.0f},
        {0.0, -23.4, 30.0, 180.0f}, {0.0, 12.0, 45.0, 180.0f}, {180.0, 22.7, -60.0, 180.0f},
        {180.0, 20.0, 80.0, 0.0f},
    };
    for (const auto& c : kCases) {
        const engine::Vector2 v = C::EquatorialToHorizontal(c.hourAngle, c.declination, c.latitude);
        // An arccosine of a value just past ±1 is NaN, so this is tested first. The fmod below
        // then lets 360 count as 0, both being due north.
        ASSERT_FALSE(std::isnan(v.y)) << c.hourAngle << " " << c.declination << " " << c.latitude;
        EXPECT_NEAR(std::fmod(v.y, 360.0f), c.azimuth, 0.001f)
            << c.hourAngle << " " << c.declination << " " << c.latitude;
    }
}

TEST(CelestialCoordinates, ObserverAtAPoleGetsAnAzimuth) {
    for (const double latitude : {90.0, -90.0}) {
        const engine::Vector2 v = C::EquatorialToHorizontal(75.0, 20.0, latitude);
        // From the north pole the altitude equals the declination, and from the south pole its
        // negative. The azimuth has no natural value there, so it need only be a number from 0 to
        // 360, both ends allowed.
        EXPECT_NEAR(v.x, latitude > 0 ? 20.0 : -20.0, 0.01) << latitude;
        EXPECT_FALSE(std::isnan(v.y)) << latitude;
        EXPECT_GE(v.y, 0.0f) << latitude;
        EXPECT_LE(v.y, 360.0f) << latitude;
    }
}

// Taking off or adding whole turns one at a time, as the sidereal time is defined.
double TurnByTurn(double theta) {
    // The two branches end differently: 720 comes down to 360 and stays there, while −360 goes up
    // to 0. A tiny negative such as −1e-20 becomes 360, since the sum rounds. Both zeros and NaN
    // pass through untouched.
    if (theta > 0) {
        while (theta > 360) theta -= 360;
    } else {
        while (theta < 0) theta += 360;
    }
    return theta;
}

TEST(CelestialCoordinates, WrapDegreesMatchesTurnByTurn) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e-300,
                                  -1e-300,
                                  -1e-20,
                                  -4.9e-324,
                                  359.99999999999994,
                                  -359.99999999999994,
                                  3.2e6 + 0.123,
                                  -3.2e6 - 0.7,
                                  3217512.123456789,
                                  1e8 + 0.5};
    for (const double k : {1.0, 2.0, 3.0, 7.0, 1000.0, 12345.0, 99991.0}) {
        const double whole = 360.0 * k;
        // Each whole number of turns is tried with its nearest double on either side and with both
        // signs, because there a count of turns worked out by division could be one off.
        for (const double v : {whole, std::nextafter(whole, 0.0), std::nextafter(whole, 1e300)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    for (const double theta : values) {
        // Comparing bits also tells −0.0 from 0.0, which a plain equality would accept as the
        // same.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(C::WrapDegrees(theta)),
                  std::bit_cast<std::uint64_t>(TurnByTurn(theta)))
            << std::hexfloat << theta;
    }
    EXPECT_TRUE(std::isnan(C::WrapDegrees(std::numeric_limits<double>::quiet_NaN())));
}

// Reference bits from the debug build; the release build must agree.
TEST(CelestialCoordinates, ResultsAreBitExactInEveryBuild) {
    struct Case {
        Moment when;
        float longitude, latitude;
        std::uint32_t altitude, azimuth, distance;
    };
    // Besides daytime cases there is one at about 1:20 in the morning local solar time, with the
    // Sun below the horizon, and one in the southern hemisphere. Any change to the formulas or to
    // the order of operations can alter a last bit, so the values must then be taken anew.
    const Case kCases[] = {
        {{2000, 1, 1, 12, 0}, 0.0f, 0.0f, 0x4285e7acu, 0x43320cb7u, 0x3f7bb9f3u},
        {{2024, 6, 21, 4, 22}, kLongitude, kLatitude, 0x42a5f493u, 0x43333a61u, 0x3f82149eu},
        {{2024, 12, 21, 0, 0}, kLongitude, kLatitude, 0x40fc11c5u, 0x42f659aau, 0x3f7bd7f0u},
        {{2031, 3, 20, 6, 15}, -73.6f, 45.5f, 0xc227d48bu, 0x41ccf53cu, 0x3f7ee556u},
        {{2019, 9, 1, 23, 59}, 151.2f, -33.9f, 0x421f7476u, 0x42191e6du, 0x3f812be8u},
    };
    for (const auto& c : kCases) {
        const engine::DateTime utc = c.when.utc();
        const engine::Vector3 v =
            C::CalculateHorizontalCoordinatesPlanets(c.longitude, c.latitude, "Sun", utc);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v.x), c.altitude) << utc.ToString();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v.y), c.azimuth) << utc.ToString();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v.z), c.distance) << utc.ToString();
    }
}

}  // namespace
}  // namespace Halvex
