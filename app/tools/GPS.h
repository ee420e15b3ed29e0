#pragma once
// GPS: conversions between the three datums of Chinese maps: WGS-84 (what a receiver
// reports), GCJ-02 (the offset datum of road maps) and BD-09 (a second offset laid over
// GCJ-02). Pure functions on degrees, callable from any thread.
//
// Results are bit-exact with the maps these offsets come from: arithmetic is in 64 bits,
// but every sine, cosine, arctangent and square root is taken in 32 bits (its argument
// rounded to a float, the float result of the double function widened back).

#include <string_view>

namespace Halvex {

class GPS {
public:
    // A position, longitude first in memory; the constructor takes latitude first.
    struct Coord {
        double lon = 0;  // degrees east
        double lat = 0;  // degrees north

        Coord() = default;
        Coord(double _lat, double _lon) : lon(_lon), lat(_lat) {}
    };

    static constexpr std::string_view BAIDU_LBS_TYPE = "bd09ll";
    static constexpr double pi = 3.141592653589793;
    static constexpr double a = 6378245.0;              // Krasovsky 1940 semi-major axis, m
    static constexpr double ee = 0.006693421622965943;  // its first eccentricity squared

    // Every function takes latitude before longitude, in degrees.

    // The GCJ-02 position of a WGS-84 position; outside China's box the input unchanged.
    static Coord gps84_To_Gcj02(double lat, double lon);
    // The WGS-84 position of a GCJ-02 position by one inverse step, good to about 1e-4°
    // (some metres); outside China's box the input unchanged.
    static Coord gcj_To_Gps84(double lat, double lon);
    // The BD-09 position of a GCJ-02 position; no box check.
    static Coord gcj02_To_Bd09(double gg_lat, double gg_lon);
    // The GCJ-02 position of a BD-09 position; no box check.
    static Coord bd09_To_Gcj02(double bd_lat, double bd_lon);
    // gcj_To_Gps84 of bd09_To_Gcj02.
    static Coord bd09_To_Gps84(double bd_lat, double bd_lon);

    // True outside the box 0.8293…55.8271 N, 72.004…137.8347 E; the bounds count as inside.
    static bool outOfChina(double lat, double lon);
    // Same result as gps84_To_Gcj02.
    static Coord transform(double lat, double lon);
    // The latitude and longitude offset polynomials of x = lon − 105, y = lat − 35.
    static double transformLat(double x, double y);
    static double transformLon(double x, double y);
};

}  // namespace Halvex
