#pragma once
// CelestialCoordinates: where the Sun stands in the sky for an observer, from approximate
// Keplerian elements of the Earth–Moon barycentre. Pure functions, callable from any
// thread; the caller supplies the time, so results are reproducible.
//
// Arithmetic and trigonometry are in 64 bits; the numeric constants keep their 32-bit
// stored values (widened before use), and results are rounded to 32 bits, as the panel
// that shows them expects.

#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Halvex {

class CelestialCoordinates {
public:
    // --- Constants, as stored ---
    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;
    static constexpr float kPi2 = 6.2831853f;  // a full turn; stored as 6.2831854820251465
    static constexpr float kDaysPerCentury = 36525.0f;
    // cos and sin of the obliquity of the ecliptic.
    static constexpr double kCosObliquity = 0.9174821294152371;
    static constexpr double kSinObliquity = 0.39777700059666854;

    // Altitude and azimuth in degrees (azimuth from north through east) and 1, of the body
    // `_name` at the UTC time `utc`, for an observer at `_longitude` east and `_latitude`
    // north in degrees. "Sun" is the only body known; any other name gives (0, 0, 0).
    static engine::Vector3 CalculateWorldCoordinates(double _longitude, double _latitude,
                                                     std::string_view _name,
                                                     const engine::DateTime& utc);

    // Altitude and azimuth in degrees and the geocentric distance in AU, of the body
    // `_name` at the UTC time `utc`; (0, 0, 0) for a name other than "Sun".
    static engine::Vector3 CalculateHorizontalCoordinatesPlanets(double _longitude,
                                                                 double _latitude,
                                                                 std::string_view _name,
                                                                 const engine::DateTime& utc);

    // The angle in radians brought into [0, full turn) by the 32-bit full turn; the whole
    // turns are counted in 32 bits, so this holds up to 2^24 turns.
    static double Mod2Pi(double _angle);

    // The true anomaly in [0, full turn) for mean anomaly M (radians) and eccentricity e,
    // from a second-order solution of Kepler's equation.
    static double TrueAnomaly(double M, double e);

    // Altitude and azimuth in degrees, rounded to 32 bits, for a body at hour angle
    // `hourAngle` and declination `declination` seen from latitude `latitude` (degrees).
    // Where rounding takes the azimuth's cosine outside −1…1 it is held at the bound;
    // a body in the zenith (altitude 90 in 32 bits) has azimuth 0.
    static engine::Vector2 EquatorialToHorizontal(double hourAngle, double declination,
                                                  double latitude);

    // A sidereal angle in degrees brought into 0…360 with the same bits as taking off 360
    // while above 360 (positive angles) or adding 360 while below 0 (the others).
    static double WrapDegrees(double theta);
};

}  // namespace Halvex
