#include "app/tools/CelestialCoordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Halvex {
namespace {

using C = CelestialCoordinates;

// The published values as 32-bit floats; the results depend on the stored ones.
constexpr float kSemiMajorAxis = 1.00000011f;       // AU
constexpr float kSemiMajorAxisRate = -0.00000005f;  // AU per century
constexpr float kEccentricity = 0.01671022f;
constexpr float kEccentricityRate = -0.00003804f;    // per century
constexpr float kPerihelion = 102.94719f;            // longitude of perihelion, degrees
constexpr float kPerihelionRate = 1198.28f;          // arcseconds per century
constexpr float kMeanLongitude = 100.46435f;         // degrees
constexpr float kMeanLongitudeRate = 129597740.63f;  // arcseconds per century
constexpr float kSiderealAtEpoch = 280.46061837f;    // degrees
constexpr float kSiderealPerDay = 360.98564736629f;  // degrees per day
constexpr float kSiderealT2 = 0.000387933f;
constexpr double kSiderealT3Divisor = 38710000.0;

static_assert(C::kPi2 == 6.2831854820251465f);
static_assert(kMeanLongitudeRate == 129597744.0f);
static_assert(kSiderealAtEpoch == 280.46063232421875f);
static_assert(kSiderealPerDay == 360.98565673828125f);

constexpr double kArcsecondsPerDegree = 3600.0;

// An element given in degrees with a rate in arcseconds per century, in radians.
double ElementRadians(double T, float degrees, float arcsecondsPerCentury) {
    return (T * arcsecondsPerCentury / kArcsecondsPerDegree + degrees) * C::kDeg2Rad;
}

std::int64_t EpochTicks() {
    static const std::int64_t ticks = engine::DateTime(2000, 1, 1, 12, 0, 0).ticks();
    return ticks;
}

struct Equatorial {
    double rightAscension;  // radians, 0 … full turn
    double declination;     // radians
    double distance;        // AU
};

// The Sun seen from the Earth, on the equator's axes, T centuries after the epoch.
Equatorial SunFromEarth(double T) {
    const double a = kSemiMajorAxis + kSemiMajorAxisRate * T;
    const double e = kEccentricity + kEccentricityRate * T;
    const double perihelion = ElementRadians(T, kPerihelion, kPerihelionRate);
    const double L = C::Mod2Pi(ElementRadians(T, kMeanLongitude, kMeanLongitudeRate));

    const double M = C::Mod2Pi(L - perihelion);
    const double v = C::TrueAnomaly(M, e);
    const double r = a * (1.0 - e * e) / (1.0 + e * std::cos(v));

    // The Earth's heliocentric ecliptic position, turned round: the Sun from the Earth.
    const double x = -(r * std::cos(perihelion + v));
    const double y = -(r * std::sin(perihelion + v));
    const double z = 0.0;

    const double xq = x;
    const double yq = y * C::kCosObliquity - z * C::kSinObliquity;
    const double zq = z * C::kCosObliquity + y * C::kSinObliquity;
    return {C::Mod2Pi(std::atan2(yq, xq)), std::atan(zq / std::sqrt(xq * xq + yq * yq)),
            std::sqrt(xq * xq + yq * yq + zq * zq)};
}

// Local sidereal time in degrees, 0…360.
double LocalSiderealDegrees(double d, double T, double longitude) {
    const double theta = kSiderealAtEpoch + kSiderealPerDay * d + kSiderealT2 * T * T -
                         T * T * T / kSiderealT3Divisor;
    return C::WrapDegrees(theta + longitude);
}

}  // namespace

engine::Vector3 CelestialCoordinates::CalculateWorldCoordinates(double _longitude, double _latitude,
                                                                std::string_view _name,
                                                                const engine::DateTime& utc) {
    if (_name != "Sun") return {0, 0, 0};
    engine::Vector3 v = CalculateHorizontalCoordinatesPlanets(_longitude, _latitude, _name, utc);
    v.z = 1;
    return v;
}

engine::Vector3 CelestialCoordinates::CalculateHorizontalCoordinatesPlanets(
    double _longitude, double _latitude, std::string_view _name, const engine::DateTime& utc) {
    if (_name != "Sun") return {0, 0, 0};
    const double d = static_cast<double>(utc.ticks() - EpochTicks()) /
                     static_cast<double>(engine::DateTime::kTicksPerDay);
    const double T = d / kDaysPerCentury;

    const Equatorial sun = SunFromEarth(T);
    const double theta = LocalSiderealDegrees(d, T, _longitude);
    double hourAngle = theta - sun.rightAscension * kRad2Deg;
    if (hourAngle < 0) hourAngle += 360.0;

    const engine::Vector2 horizontal =
        EquatorialToHorizontal(hourAngle, sun.declination * kRad2Deg, _latitude);
    return {horizontal.x, horizontal.y, static_cast<float>(sun.distance)};
}

double CelestialCoordinates::Mod2Pi(double _angle) {
    const double turns = _angle / kPi2;
    const double whole = static_cast<float>(std::floor(turns));
    double angle = (turns - whole) * kPi2;
    if (angle < 0) angle += kPi2;
    return angle;
}

double CelestialCoordinates::TrueAnomaly(double M, double e) {
    const double E = M + e * std::sin(M) * (1.0 + e * std::cos(M));
    double v = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
    if (v < 0) v += kPi2;
    return v;
}

engine::Vector2 CelestialCoordinates::EquatorialToHorizontal(double hourAngle, double declination,
                                                             double latitude) {
    const double H = hourAngle * kDeg2Rad;
    const double delta = declination * kDeg2Rad;
    const double phi = latitude * kDeg2Rad;
    // Rounding can take either cosine a hair past ±1 (body in the zenith, on the meridian,
    // observer at a pole); the bound is the value meant.
    const double sinAltitude = std::clamp(
        std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(H), -1.0, 1.0);
    const double h = std::asin(sinAltitude);
    const double cosA = std::clamp(
        (std::sin(delta) - std::sin(h) * std::sin(phi)) / (std::cos(h) * std::cos(phi)), -1.0, 1.0);
    const double A = std::acos(cosA) * kRad2Deg;

    const float altitude = static_cast<float>(h * kRad2Deg);
    // In the zenith every direction is as good as another; north reads best.
    if (altitude >= 90.0f) return {altitude, 0.0f};
    return {altitude, static_cast<float>(std::sin(H) > 0 ? 360.0 - A : A)};
}

double CelestialCoordinates::WrapDegrees(double theta) {
    // All the turns in one step. The one-at-a-time loop's steps are exact but the last
    // when adding (360 is a multiple of the spacing of every double they meet), so one
    // correctly rounded step gives its bits. The rounded quotient has the loop's count:
    // the doubles next to a multiple of 360 lie over half a unit of the quotient's last
    // place away from it, so the quotient never rounds onto the whole number.
    if (theta > 360.0) {
        theta -= 360.0 * (std::ceil(theta / 360.0) - 1.0);
    } else if (theta < 0.0) {
        // At least one turn, also when the quotient of a tiny angle underflows to 0.
        theta += 360.0 * std::max(1.0, std::ceil(-theta / 360.0));
    }
    return theta;
}

}  // namespace Halvex
