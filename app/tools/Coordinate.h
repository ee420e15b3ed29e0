#pragma once
// Tools::Poi and Tools::Coordinate: the geodesic functions of the GPS-area tool, on
// 64-bit degrees and metres. Pure functions, callable from any thread.

#include <cstddef>
#include <span>

namespace Halvex::Tools {

// A map point, latitude first in memory; the constructor takes longitude first.
struct Poi {
    double lat = 0;  // degrees north
    double lng = 0;  // degrees east

    Poi() = default;
    Poi(double _lng, double _lat) : lat(_lat), lng(_lng) {}
};

class Coordinate {
public:
    static constexpr double kDegreesToRadians = 0.017453292519943295;  // π / 180
    static constexpr double kMetresPerDegree = 111319.49079327357;     // 6378137 × π / 180
    static constexpr double kEarthDiameter = 12756274.0;               // 2 × 6378137 m

    // Area in square metres enclosed by the ring (closed implicitly, either winding), with
    // each point projected by the cosine of its own latitude; 0 for fewer than 3 points.
    static double getArea(std::span<const Poi> ring);
    // Length in metres of the open path through the points; 0 for fewer than 2.
    static double Distance(std::span<const Poi> ring);
    static double Distance(const Poi& s, const Poi& e);
    // Great-circle (haversine) distance in metres between two points in degrees.
    static double Distance(double lat1, double lon1, double lat2, double lon2);
    // sin(theta / 2)².
    static double HaverSin(double theta);
    static double ConvertDegreesToRadians(double degrees);
    static double ConvertRadiansToDegrees(double radian);
};

// The length and the area of a path that grows point by point, each point at a constant
// cost: the same sums in the same order as Coordinate::Distance and getArea over all the
// points, so the results are the same to the last bit.
class PathMeasure {
public:
    void Add(const Poi& p);
    void Clear() { *this = {}; }
    std::size_t count() const { return count_; }
    double length() const { return length_; }
    double area() const;

private:
    std::size_t count_ = 0;
    Poi last_;
    double length_ = 0;
    double firstX_ = 0, firstY_ = 0, prevX_ = 0, prevY_ = 0;
    double sum_ = 0;  // the ring's cross terms so far, without the one that closes it
};

}  // namespace Halvex::Tools
