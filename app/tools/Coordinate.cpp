/*
 * Measures paths of points given by latitude and longitude in degrees. Areas are taken on a flat
 * projection, lengths along great circles of a sphere. Coordinate works on a whole span at once,
 * while PathMeasure keeps running sums with the same formulas, so a growing path needs no second
 * pass.
 */
#include "app/tools/Coordinate.h"

#include <cmath>

namespace Halvex::Tools {

namespace {

// A degree of longitude shrinks with the cosine of the point's own latitude: at 60 degrees it
// counts half as much as at the equator.
void Project(const Poi& p, double& x, double& y) {
    x = p.lng * Coordinate::kMetresPerDegree * std::cos(p.lat * Coordinate::kDegreesToRadians);
    y = p.lat * Coordinate::kMetresPerDegree;
}

}  // namespace

double Coordinate::getArea(std::span<const Poi> ring) {
    const std::size_t n = ring.size();
    if (n < 3) return 0;
    // Each point is projected once and kept for the next term.
    double firstX, firstY;
    Project(ring[0], firstX, firstY);
    double prevX = firstX, prevY = firstY;
    double sum = 0;
    for (std::size_t i = 1; i < n; ++i) {
        double x, y;
        Project(ring[i], x, y);
        // Each edge adds twice the signed area of its triangle with the origin. For (0,0), (4,0),
        // (4,3) the terms are 0 and 12, the closing edge adds 0, and half of 12 is 6.
        sum += prevX * y - x * prevY;
        prevX = x;
        prevY = y;
    }
    // Closes the ring, so the caller need not repeat the first point; a repeated one adds only a
    // zero term.
    sum += prevX * firstY - firstX * prevY;
    // The sign depends on the direction of travel, which the absolute value removes.
    return std::fabs(sum) * 0.5;
}

double Coordinate::Distance(std::span<const Poi> ring) {
    double sum = 0;
    // The path stays open: no edge leads back to the start, and fewer than two points give 0.
    for (std::size_t i = 1; i < ring.size(); ++i) sum += Distance(ring[i - 1], ring[i]);
    return sum;
}

double Coordinate::Distance(const Poi& s, const Poi& e) {
    return Distance(s.lat, s.lng, e.lat, e.lng);
}

double Coordinate::Distance(double lat1, double lon1, double lat2, double lon2) {
    lat1 = ConvertDegreesToRadians(lat1);
    lon1 = ConvertDegreesToRadians(lon1);
    lat2 = ConvertDegreesToRadians(lat2);
    lon2 = ConvertDegreesToRadians(lon2);
    const double h = HaverSin(std::fabs(lat1 - lat2)) +
                     std::cos(lat1) * std::cos(lat2) * HaverSin(std::fabs(lon1 - lon2));
    // The arcsine gives half the central angle, so it is scaled by the diameter and not the
    // radius.
    return std::asin(std::sqrt(h)) * kEarthDiameter;
}

double Coordinate::HaverSin(double theta) {
    const double v = std::sin(theta * 0.5);
    return v * v;
}

double Coordinate::ConvertDegreesToRadians(double degrees) {
    return degrees * 3.141592653589793 / 180.0;
}

double Coordinate::ConvertRadiansToDegrees(double radian) {
    return radian * 180.0 / 3.141592653589793;
}

void PathMeasure::Add(const Poi& p) {
    double x, y;
    Project(p, x, y);
    if (count_ == 0) {
        firstX_ = x;
        firstY_ = y;
    } else {
        length_ += Coordinate::Distance(last_, p);
        sum_ += prevX_ * y - x * prevY_;
    }
    prevX_ = x;
    prevY_ = y;
    last_ = p;
    ++count_;
}

double PathMeasure::area() const {
    if (count_ < 3) return 0;
    // The closing edge is added to the result only, not to sum_, so more points can follow after a
    // reading.
    return std::fabs(sum_ + (prevX_ * firstY_ - firstX_ * prevY_)) * 0.5;
}

}  // namespace Halvex::Tools
