#include "hosts/accuracy/AccuracyCase.h"

#include <cmath>
#include <sstream>

namespace accuracy {
namespace {

struct Point {
    double x, y, z;
};

double Distance(Point a, Point b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

std::string Text(Point p) {
    std::ostringstream out;
    out << p.x << " " << p.y << " " << p.z;
    return out.str();
}

// Walks the phone from `from` to `to` in ten steps of two frames, as a hand carries it.
std::string Walk(Point from, Point to) {
    std::string lines;
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        lines += "pose " +
                 Text({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                       from.z + (to.z - from.z) * t}) +
                 "\nframes 2\n";
    }
    return lines;
}

// From `at`, aims at `target`, holds it for half a second and taps `button`.
std::string AimAndTap(Point at, Point target, const char* button) {
    return "pose " + Text(at) + "\naim " + Text(target) + "\nwait 0.5\ntap " + button + "\n";
}

const std::string kStart = "wait-for-text 长度测量\nwait 1\n";

std::string Tool(const char* node) {
    return std::string("tap ToolsButton\nwait 0.3\ntap ") + node + "\nwait 0.6\n";
}

// A length between two aimed points, in millimetres: `a` aimed from `from`, then a walk to
// `to` and `b` aimed from there.
AccuracyCase TwoPoints(const char* name, const char* what, Point a, Point b, Point from, Point to) {
    return {name,
            what,
            "mm",
            1000,
            Distance(a, b),
            kStart + AimAndTap(from, a, "AddButton") + "#mid\n" + Walk(from, to) +
                AimAndTap(to, b, "EndButton"),
            {}};
}

AccuracyCase Length() {
    // Along the table's right short edge, 5 cm inside, so that a fault moves the points on
    // the top rather than off it.
    const Point a{0.55, 0.75, 0.25}, b{0.55, 0.75, 0.75};
    const Point from{0.3, 1.2, -0.3}, to{0.3, 1.2, 0.1};
    return TwoPoints("length", "along the table's short edge (aim, 0.4 m walk)", a, b, from, to);
}

AccuracyCase Height() {
    // From the floor in front of the table up to its top, each 5 cm from the front edge.
    const Point a{0, 0, 0.15}, b{0, 0.75, 0.25};
    const Point from{0, 1.2, -0.4}, to{0, 1.3, -0.2};
    return TwoPoints("height", "floor to table top (aim)", a, b, from, to);
}

AccuracyCase Area() {
    const Point c[] = {
        {-0.55, 0.75, 0.25}, {0.55, 0.75, 0.25}, {0.55, 0.75, 0.75}, {-0.55, 0.75, 0.75}};
    const Point at[] = {{-0.3, 1.2, -0.3}, {0.3, 1.2, -0.3}, {0.3, 1.2, 0.1}, {-0.3, 1.2, 0.1}};
    std::string script = kStart + Tool("ToolArea") + AimAndTap(at[0], c[0], "AddButton") + "#mid\n";
    for (int i = 1; i < 4; ++i)
        script += Walk(at[i - 1], at[i]) + AimAndTap(at[i], c[i], "AddButton");
    return {"area",      "table top, 5 cm inside its edges (aim)",
            "cm²",       1e4,
            1.10 * 0.50, script + "tap EndButton\n",
            {}};
}

AccuracyCase Radius() {
    const double r = 0.15;
    const Point centre{-1, 0.45, 1.2};
    const Point p[] = {{centre.x + r, centre.y, centre.z},
                       {centre.x, centre.y, centre.z + r},
                       {centre.x - r, centre.y, centre.z},
                       {centre.x, centre.y, centre.z - r}};
    const Point at[] = {{-1.1, 1.2, 0.6}, {-0.9, 1.2, 0.6}, {-0.85, 1.2, 0.7}, {-1.15, 1.2, 0.7}};
    std::string script = kStart + "pose -1 1.2 0.6\naim -1 0.45 1.2\nwait 2.5\n" +
                         Tool("ToolCircle") + AimAndTap(at[0], p[0], "AddButton") + "#mid\n";
    for (int i = 1; i < 4; ++i)
        script += Walk(at[i - 1], at[i]) + AimAndTap(at[i], p[i], "AddButton");
    return {"radius", "stool top, four points 3 cm inside its rim (aim)",
            "mm",     1000,
            r,        script + "tap EndButton\n",
            {}};
}

AccuracyCase Volume() {
    // The box with the phone's corner: the base on the floor, then its top.
    const Point c[] = {{0.8, 0, 1.35}, {1.2, 0, 1.35}, {1.2, 0, 1.65}, {0.8, 0, 1.65}};
    std::string script =
        kStart + Tool("ToolVolume") + "pose " + Text(c[0]) + "\nframes 2\ntap AddButton\n#mid\n";
    for (int i = 1; i < 4; ++i) script += Walk(c[i - 1], c[i]) + "tap AddButton\n";
    script += "tap EndButton\n" + Walk(c[3], {1, 0.25, 1.5}) + "tap EndButton\n";
    return {"volume", "box, 0.40 × 0.30 × 0.25 m (phone corner)", "cm³", 1e6, 0.03, script, {}};
}

}  // namespace

const std::vector<AccuracyCase>& AccuracyCases() {
    static const std::vector<AccuracyCase> cases = {Length(), Height(), Area(), Radius(), Volume()};
    return cases;
}

}  // namespace accuracy
