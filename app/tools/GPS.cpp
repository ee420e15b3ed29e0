/*
 * Shifts positions between WGS-84, GCJ-02 and BD-09. The forward GCJ-02 step evaluates two offset
 * polynomials around 105° E, 35° N and scales their metres to degrees on the ellipsoid; the way
 * back subtracts that offset once. The BD-09 steps treat a position as radius and angle, nudge
 * both and apply a fixed shift. Intermediate values pass through the 32-bit helpers, so regrouping
 * an expression can change the last bits of a result.
 */
#include "app/tools/GPS.h"

#include <cmath>

#include "app/tools/Trig32.h"

namespace Halvex {
namespace {

// A value "taken in 32 bits": the argument rounded to a float, the double function of
// it rounded to a float. Not sinf and friends: those differ from it in the last bit for
// about one argument in a hundred.
double Round32(double x) {
    return static_cast<double>(static_cast<float>(x));
}
double Sin32(double x) {
    return Trig32::Sin(x);
}
double Cos32(double x) {
    return Trig32::Cos(x);
}
double Sqrt32(double x) {
    return Round32(std::sqrt(Round32(x)));
}
double Atan2_32(double y, double x) {
    return Round32(std::atan2(Round32(y), Round32(x)));
}

// The terms of the two offset polynomials that depend on x alone in the same way; the
// forward conversion needs both polynomials at one x, so it takes these once.
struct SharedTerms {
    double sqrtAbsX;
    double sin6x;
    double sin2x;
};

SharedTerms TermsOf(double x) {
    // West of 105° E x is negative, so the root needs the absolute value; the sines keep the sign.
    return {Sqrt32(std::fabs(x)), Sin32(x * 6.0 * GPS::pi), Sin32((x + x) * GPS::pi)};
}

double LatOffset(double x, double y, const SharedTerms& t) {
    constexpr double pi = GPS::pi;
    double ret = 0.1 * x * y + (2.0 * x - 100.0 + 3.0 * y + 0.2 * y * y);
    ret += 0.2 * t.sqrtAbsX;
    ret += (20.0 * t.sin6x + 20.0 * t.sin2x) * 2.0 / 3.0;
    ret += (20.0 * Sin32(pi * y) + 40.0 * Sin32(y / 3.0 * pi)) * 2.0 / 3.0;
    // Unlike its neighbours, this term is multiplied in 32 bits: both 320.0f and sin30 are floats,
    // and the product is rounded before it is widened. Making either a double could change the
    // result.
    const float sin30 = Trig32::Sin(pi * y / 30.0);
    ret += (160.0 * Sin32(y / 12.0 * pi) + static_cast<double>(320.0f * sin30)) * 2.0 / 3.0;
    return ret;
}

double LonOffset(double x, double y, const SharedTerms& t) {
    constexpr double pi = GPS::pi;
    double ret = 0.1 * x * y + (0.1 * x * x + (x + 300.0 + 2.0 * y));
    ret += 0.1 * t.sqrtAbsX;
    ret += (20.0 * t.sin6x + 20.0 * t.sin2x) * 2.0 / 3.0;
    ret += (20.0 * Sin32(pi * x) + 40.0 * Sin32(x / 3.0 * pi)) * 2.0 / 3.0;
    ret += (150.0 * Sin32(x / 12.0 * pi) + 300.0 * Sin32(x / 30.0 * pi)) * 2.0 / 3.0;
    return ret;
}

}  // namespace

GPS::Coord GPS::gps84_To_Gcj02(double lat, double lon) {
    if (outOfChina(lat, lon)) return Coord(lat, lon);
    const double x = lon - 105.0;
    const double y = lat - 35.0;
    const SharedTerms terms = TermsOf(x);
    double dLat = LatOffset(x, y, terms);
    double dLon = LonOffset(x, y, terms);
    const float radLat = static_cast<float>(lat / 180.0 * pi);
    const Trig32::SinCosPair trig = Trig32::SinCos(radLat);
    const double s = trig.sin;
    const double magic = 1.0 - ee * s * s;
    const double sqrtMagic = Sqrt32(magic);
    // The divisor is π times the meridian's radius of curvature, which turns metres into degrees.
    // At the equator magic is 1 and the radius about 6335553 m, so one degree is about 110.6 km.
    dLat = dLat * 180.0 / (pi * (a * (1.0 - ee) / (magic * sqrtMagic)));
    // East-west degrees shrink with the cosine of the latitude, so the same offset in metres gives
    // more degrees further north.
    dLon = dLon * 180.0 / (a / sqrtMagic * trig.cos * pi);
    return Coord(lat + dLat, lon + dLon);
}

GPS::Coord GPS::gcj_To_Gps84(double lat, double lon) {
    const Coord t = transform(lat, lon);
    // Equals the input minus the offset found at the input: if transform moves 30.000 to 30.002,
    // the result is 29.998. It is approximate because the offset is taken at the GCJ-02 position,
    // not at the WGS-84 one being sought.
    return Coord(2.0 * lat - t.lat, 2.0 * lon - t.lon);
}

GPS::Coord GPS::gcj02_To_Bd09(double gg_lat, double gg_lon) {
    const double x = gg_lon;
    const double y = gg_lat;
    const double z = Sqrt32(y * y + x * x) + 0.00002 * Sin32(pi * y);
    const Trig32::SinCosPair trig = Trig32::SinCos(Atan2_32(y, x) + 0.000003 * Cos32(pi * x));
    return Coord(z * trig.sin + 0.006, z * trig.cos + 0.0065);
}

GPS::Coord GPS::bd09_To_Gcj02(double bd_lat, double bd_lon) {
    // The fixed shift was added last on the way to BD-09, so it comes off first, before radius and
    // angle are taken.
    const double x = bd_lon - 0.0065;
    const double y = bd_lat - 0.006;
    const double z = Sqrt32(y * y + x * x) - 0.00002 * Sin32(y * pi);
    const Trig32::SinCosPair trig = Trig32::SinCos(Atan2_32(y, x) - 0.000003 * Cos32(x * pi));
    return Coord(z * trig.sin, z * trig.cos);
}

GPS::Coord GPS::bd09_To_Gps84(double bd_lat, double bd_lon) {
    const Coord gcj = bd09_To_Gcj02(bd_lat, bd_lon);
    return gcj_To_Gps84(gcj.lat, gcj.lon);
}

bool GPS::outOfChina(double lat, double lon) {
    return lat < 0.8293 || lon > 137.8347 || lon < 72.004 || lat > 55.8271;
}

GPS::Coord GPS::transform(double lat, double lon) {
    return gps84_To_Gcj02(lat, lon);
}

double GPS::transformLat(double x, double y) {
    return LatOffset(x, y, TermsOf(x));
}

double GPS::transformLon(double x, double y) {
    return LonOffset(x, y, TermsOf(x));
}

}  // namespace Halvex
