#pragma once
// AccuracyCase: one of a world's known sizes, measured through the app's own screens by a
// scenario script: what is measured, its true value (between the points the script aims at
// or holds the phone's corner on) and the script. Plain data.

#include <string>
#include <vector>

namespace accuracy {

struct AccuracyCase {
    std::string name;    // "length", "height", …
    std::string what;    // what is measured, for the report
    std::string unit;    // the unit errors are given in: "mm", "cm²", "cm³"
    double unitScale;    // SI value × unitScale = value in `unit`
    double truth;        // SI: metres, square metres, cubic metres
    std::string script;  // the scenario; a line "#mid" marks the middle of the measurement
    std::string world;   // the world it runs in, as --world takes it; empty: the default room
};

// The five cases: a length, a height, an area, a circle's radius and a volume.
const std::vector<AccuracyCase>& AccuracyCases();

}  // namespace accuracy
