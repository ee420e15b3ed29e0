/*
 * Turns a world's list of known sizes into accuracy cases, each with a true value and a script
 * that measures it in the app. Cases reads the JSON file beside the world, loads the world itself,
 * and checks entries through Reader, which also brings points into the engine's axes. Scripts then
 * writes the phone's moves and taps as text, using the world's planes and mesh to choose where the
 * phone stands. Nothing is run here; the scripts carry a "#mid" marker line where a condition may
 * insert its own lines. The first bad entry ends the whole conversion with an error that names its
 * path in the file.
 */
#include "hosts/accuracy/KnownSizes.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/resources/FileBytes.h"
#include "engine/resources/Resources.h"
#include "hosts/common/AppHost.h"
#include "platform/ar/MeshBvh.h"
#include "platform/ar/MeshWorld.h"
#include "platform/ar/ShippedWorlds.h"
#include "platform/ar/VirtualWorld.h"

namespace accuracy {
namespace {

using engine::Vector3;
using Json = nlohmann::json;

// --- Places in the world ---

std::string Text(const Vector3& p) {
    // Space-separated, as the script's pose and aim lines take their coordinates; also used in
    // error messages.
    std::ostringstream out;
    out << p.x << " " << p.y << " " << p.z;
    return out.str();
}

// The plane of the world that holds `p`, or null.
const platform::ar::WorldPlane* PlaneAt(const platform::ar::VirtualWorld& world, const Vector3& p) {
    // The point is moved into each plane's own space, where y is the distance off the plane and
    // must be within 5 mm. The polygon is two-dimensional: its x is local x, its y is local z. The
    // first plane that fits wins.
    for (const platform::ar::WorldPlane& plane : world.planes) {
        const Vector3 local = plane.pose.inverseTransformPoint(p);
        if (std::fabs(local.y) > 0.005f) continue;
        bool inside = false;
        const auto& poly = plane.polygon;
        // Even-odd test: each edge crossed on the way towards +x flips `inside`. For a square from
        // -1 to 1, the point (0, 0) crosses one edge and is inside; (-2, 0) crosses two and is
        // outside. The first comparison also rules out edges of constant z, so the division never
        // meets a zero.
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            if ((poly[i].y > local.z) != (poly[j].y > local.z) &&
                local.x <
                    (poly[j].x - poly[i].x) * (local.z - poly[i].y) / (poly[j].y - poly[i].y) +
                        poly[i].x) {
                inside = !inside;
            }
        }
        if (inside) return &plane;
    }
    return nullptr;
}

// The mean of the corners in world space. The polygon must not be empty; PlaneAt returns no plane
// with an empty one, because nothing could flip `inside`.
Vector3 PlaneCentre(const platform::ar::WorldPlane& plane) {
    Vector3 sum = Vector3::zero;
    for (const auto& c : plane.polygon) sum += plane.pose.transformPoint({c.x, 0, c.y});
    return sum / static_cast<float>(plane.polygon.size());
}

// Writes script text for one world. It keeps a reference, so the world must outlive it.
class Scripts {
public:
    explicit Scripts(const platform::ar::VirtualWorld& world) : world_(world) {}

    // Where the phone aims at `p` from: half a metre back towards the phone's start and
    // 0.45 m above it, or, where something stands between, the first clear place turning
    // round the point and rising.
    Vector3 View(const Vector3& p) const {
        // Only the horizontal direction counts. If the phone starts straight above or below the
        // point, none is left and a fixed direction stands in.
        Vector3 back = world_.phoneStart.position - p;
        back.y = 0;
        back = back.normalized();
        if (back == Vector3::zero) back = Vector3::back;
        // Tries all eight turns at 0.45 m before going up to 0.8 m, sixteen places at most, so the
        // phone stays as low and as near its start's side as it can.
        for (const float height : {0.45f, 0.8f}) {
            for (const float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
                const Vector3 view =
                    p + engine::Quaternion::Euler(0, turn, 0) * back * 0.5f + Vector3(0, height, 0);
                if (Clear(view, p)) return view;
            }
        }
        // With no clear place the first candidate is used regardless, so a view is returned even
        // for an enclosed point.
        return p + back * 0.5f + Vector3(0, 0.45f, 0);
    }

    // Shows the phone each plane under `points` until it is recognised.
    std::string Recognise(const std::vector<Vector3>& points, std::string& error) const {
        // An empty result means failure, with the reason in `error`. Callers rely on this: they
        // pass at least one point, so success yields at least one plane's lines.
        std::string lines;
        std::vector<const platform::ar::WorldPlane*> shown;
        for (const Vector3& p : points) {
            const platform::ar::WorldPlane* plane = PlaneAt(world_, p);
            if (!plane) {
                error = "no plane holds the point (" + Text(p) + ") in the engine's axes";
                return {};
            }
            // Points that share a plane show it only once; a length on one table top needs a
            // single look.
            if (std::find(shown.begin(), shown.end(), plane) != shown.end()) continue;
            shown.push_back(plane);
            const Vector3 centre = PlaneCentre(*plane);
            // The extra 0.6 m puts the phone normally 1.05 m above the centre. A vertical plane is
            // viewed from 1.2 m out along its normal instead, since a place above it would look
            // along its surface.
            Vector3 from = View(centre) + Vector3(0, 0.6f, 0);
            if (plane->vertical) from = centre + plane->pose.yAxis() * 1.2f;
            std::ostringstream wait;
            // Waits 0.3 beyond the plane's own recognition time: 1.0 becomes 1.3.
            wait << plane->recognizeAfter + 0.3;
            lines += "pose " + Text(from) + "\naim " + Text(centre) + "\nwait " + wait.str() + "\n";
        }
        return lines;
    }

    // Jumps to the viewing place and holds the aim for half a second before the tap.
    std::string AimAndTap(const Vector3& p, const char* button) const {
        return "pose " + Text(View(p)) + "\naim " + Text(p) + "\nwait 0.5\ntap " + button + "\n";
    }

    // Ten equal steps of two frames each, so motion is spread over 20 frames instead of one leap.
    // Counting from 1 skips the place the phone is already at, and step 10 lands on `to`: over 1
    // m, each step is 0.1 m.
    static std::string Walk(const Vector3& from, const Vector3& to) {
        std::string lines;
        for (int i = 1; i <= 10; ++i)
            lines += "pose " + Text(Vector3::Lerp(from, to, i / 10.0f)) + "\nframes 2\n";
        return lines;
    }

    // Aims at each point in turn, walking between them; the last tap is `last`.
    std::string Points(const std::vector<Vector3>& points, const char* last) const {
        // The marker follows the first tap, so a jump placed there falls between the first point
        // and the rest. `points` must not be empty, and `last` is used only from two points on.
        std::string lines = AimAndTap(points[0], "AddButton") + "#mid\n";
        for (std::size_t i = 1; i < points.size(); ++i) {
            lines += Walk(View(points[i - 1]), View(points[i])) +
                     AimAndTap(points[i], i + 1 == points.size() ? last : "AddButton");
        }
        return lines;
    }

private:
    // Whether nothing of the model lies between `view` and `p`.
    bool Clear(const Vector3& view, const Vector3& p) const {
        // A world without a mesh has nothing to block the view, so View's first candidate is
        // taken.
        if (!world_.meshBvh) return true;
        const engine::Ray ray(view, p - view);
        float distance = 0;
        Vector3 normal;
        // A hit within 5 mm of the point is taken as the surface the point lies on, not as an
        // obstacle.
        return !world_.meshBvh->Raycast(ray, distance, normal) ||
               distance >= (p - view).magnitude() - 0.005f;
    }

    const platform::ar::VirtualWorld& world_;
};

// Common opening of the scripts: waits for the app's label to appear, then a second more.
const std::string kStart = "wait-for-text 长度测量\nwait 1\n";

// Opens the tools and picks one, with a pause after each tap. Lengths and heights do without it
// and measure with the tool the app starts in.
std::string Tool(const char* node) {
    return std::string("tap ToolsButton\nwait 0.3\ntap ") + node + "\nwait 0.6\n";
}

// --- The file ---

struct Reader {
    bool mirror;  // a 3D file's points are in its own axes
    std::string error;

    // Like the other checks here, returns false and leaves a message with the entry's path in
    // `error`; `out` is set only on success.
    bool point(const Json& v, const std::string& path, Vector3& out) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            error = path + ": expected [x, y, z]";
            return false;
        }
        const double x = v[0].get<double>(), y = v[1].get<double>(), z = v[2].get<double>();
        out = mirror ? platform::ar::FromFileAxes(x, y, z)
                     : Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        return true;
    }
    // `count` is a minimum, so longer lists pass. After a failure `out` may hold the points read
    // so far.
    bool points(const Json& v, const std::string& path, std::size_t count,
                std::vector<Vector3>& out) {
        if (!v.is_array() || v.size() < count) {
            error = path + ": expected at least " + std::to_string(count) + " points";
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!point(v[i], path + "[" + std::to_string(i) + "]", out.emplace_back()))
                return false;
        }
        return true;
    }
    bool number(const Json& v, const std::string& path, double& out) {
        // Written as "not above 0" so that zero and negative sizes are both refused.
        if (!v.is_number() || !(v.get<double>() > 0)) {
            error = path + ": expected a size above 0";
            return false;
        }
        out = v.get<double>();
        return true;
    }
    std::string name(const Json& entry, const std::string& fallback) {
        const auto it = entry.find("name");
        return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
    }
};

// Half the length of the summed cross products of neighbouring corners, for a flat polygon at any
// tilt, position or winding. A 1 m square at the origin sums to (0, -2, 0) and gives 1 m². Corners
// must be in order round the outline.
double PolygonArea(const std::vector<Vector3>& c) {
    Vector3 sum = Vector3::zero;
    for (std::size_t i = 0; i < c.size(); ++i) sum += Vector3::Cross(c[i], c[(i + 1) % c.size()]);
    return 0.5 * sum.magnitude();
}

}  // namespace

// A path to an existing file wins over an asset of that name under the resource root. Only the
// last extension is replaced: "rooms/flat.glb" gives "rooms/flat.sizes.json". The result need not
// exist.
std::filesystem::path KnownSizes::FileFor(const std::string& world) {
    std::filesystem::path path(world);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) path = engine::Resources::Root() / world;
    return path.parent_path() / (path.stem().string() + ".sizes.json");
}

// Tests only that the sizes file is there; its contents are checked when Cases reads it.
std::vector<std::string> KnownSizes::ShippedWorlds() {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::string& world : platform::ar::ShippedWorlds()) {
        if (std::filesystem::is_regular_file(FileFor(world), ec)) names.push_back(std::move(world));
    }
    return names;
}

// Returns either the complete list or nothing with `error` set, never part of a list.
std::optional<std::vector<AccuracyCase>> KnownSizes::Cases(const std::string& world,
                                                           std::string& error) {
    const std::filesystem::path file = FileFor(world);
    const std::string label = "sizes file '" + file.string() + "': ";
    const std::optional<std::string> text = engine::ReadFileBytes(file);
    if (!text) {
        error = label + "cannot be read";
        return std::nullopt;
    }
    // With exceptions off, malformed text yields a discarded value, which is no object, so one
    // check covers both bad syntax and a wrong top-level type.
    const Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        error = label + "not a JSON object";
        return std::nullopt;
    }
    std::optional<platform::ar::VirtualWorld> loaded = hosts::AppHost::LoadWorld(world, error);
    if (!loaded) return std::nullopt;
    // A 3D file's points are given in its own axes, a JSON world's in the engine's.
    Reader r{loaded->mesh != nullptr, {}};
    Scripts s(*loaded);
    std::vector<AccuracyCase> cases;
    // `why` is a finished string by the time `error` is overwritten, so callers may build it from
    // `error` itself.
    const auto fail = [&](const std::string& why) {
        error = label + why;
        return std::nullopt;
    };
    // An absent key, or one that is no array, gives an empty list and its loop does nothing. The
    // empty list is static because a reference to it is returned.
    const auto list = [&](const char* key) -> const Json& {
        static const Json kEmpty = Json::array();
        const auto it = doc.find(key);
        return it != doc.end() && it->is_array() ? *it : kEmpty;
    };
    const std::string prefix = loaded->name.empty() ? "" : loaded->name + ": ";
    // Both kinds are the straight distance between two points: (0, 0, 0) to (0.3, 0, 0.4) is 0.5
    // m, or 500 in the case's mm.
    for (const char* kind : {"lengths", "heights"}) {
        const Json& entries = list(kind);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string path = std::string(kind) + "[" + std::to_string(i) + "]";
            Vector3 a, b;
            if (!entries[i].is_object() || !entries[i].contains("from") ||
                !entries[i].contains("to"))
                return fail(path + ": expected {\"name\", \"from\": [x, y, z], \"to\": [x, y, z]}");
            if (!r.point(entries[i]["from"], path + ".from", a) ||
                !r.point(entries[i]["to"], path + ".to", b))
                return fail(r.error);
            const std::string recognise = s.Recognise({a, b}, error);
            if (recognise.empty()) return fail(path + ": " + error);
            const std::string tag = std::string(kind) == "lengths" ? "length" : "height";
            // The number counts cases of all kinds so far, so after two lengths the first area is
            // "area 3". EndButton takes the second point and ends the measurement in one tap.
            cases.push_back({tag + " " + std::to_string(cases.size() + 1),
                             prefix + r.name(entries[i], tag), "mm", 1000, (a - b).magnitude(),
                             kStart + recognise + s.Points({a, b}, "EndButton"), world});
        }
    }
    const Json& areas = list("areas");
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const std::string path = "areas[" + std::to_string(i) + "]";
        std::vector<Vector3> corners;
        // The object test must come first, because value() throws on anything else. A missing
        // "corners" becomes null, which the reader refuses with its own message; an empty r.error
        // thus means the entry was no object.
        if (!areas[i].is_object() ||
            !r.points(areas[i].value("corners", Json()), path + ".corners", 3, corners))
            return fail(r.error.empty()
                            ? path + ": expected {\"name\", \"corners\": [[x, y, z], …]}"
                            : r.error);
        const std::string recognise = s.Recognise(corners, error);
        if (recognise.empty()) return fail(path + ": " + error);
        // Here the last corner is added like the others, and a separate EndButton tap closes the
        // outline.
        cases.push_back({"area " + std::to_string(cases.size() + 1),
                         prefix + r.name(areas[i], "area"), "cm²", 1e4, PolygonArea(corners),
                         kStart + recognise + Tool("ToolArea") + s.Points(corners, "AddButton") +
                             "tap EndButton\n",
                         world});
    }
    const Json& circles = list("circles");
    for (std::size_t i = 0; i < circles.size(); ++i) {
        const std::string path = "circles[" + std::to_string(i) + "]";
        Vector3 centre;
        double radius = 0;
        if (!circles[i].is_object() ||
            !r.point(circles[i].value("center", Json()), path + ".center", centre) ||
            !r.number(circles[i].value("radius", Json()), path + ".radius", radius))
            return fail(r.error);
        const float rad = static_cast<float>(radius);
        // Four rim points a quarter turn apart at the centre's height, so the circle is taken as
        // horizontal. Radius 0.2 about (1, 0, 1) gives x of 1.2 and 0.8, then z of 1.2 and 0.8.
        // Each rim point must lie on a plane; the centre is not tested.
        const std::vector<Vector3> rim = {centre + Vector3(rad, 0, 0), centre + Vector3(0, 0, rad),
                                          centre + Vector3(-rad, 0, 0),
                                          centre + Vector3(0, 0, -rad)};
        const std::string recognise = s.Recognise(rim, error);
        if (recognise.empty()) return fail(path + ": " + error);
        cases.push_back({"radius " + std::to_string(cases.size() + 1),
                         prefix + r.name(circles[i], "circle"), "mm", 1000, radius,
                         kStart + recognise + Tool("ToolCircle") + s.Points(rim, "AddButton") +
                             "tap EndButton\n",
                         world});
    }
    // Boxes need no recognised planes and no aiming: the phone itself is moved to the points, so
    // Recognise and View are not used.
    const Json& boxes = list("boxes");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string path = "boxes[" + std::to_string(i) + "]";
        std::vector<Vector3> base;
        double height = 0;
        if (!boxes[i].is_object() ||
            !r.points(boxes[i].value("base", Json()), path + ".base", 4, base) ||
            !r.number(boxes[i].value("height", Json()), path + ".height", height))
            return fail(r.error);
        // The phone's corner on each base corner, then held at the top's height.
        std::string script = kStart + Tool("ToolVolume") + "pose " + Text(base[0]) +
                             "\nframes 2\ntap AddButton\n#mid\n";
        // The first corner was added above; this walks to the other three. Only the first four
        // base points count.
        for (std::size_t k = 1; k < 4; ++k)
            script += Scripts::Walk(base[k - 1], base[k]) + "tap AddButton\n";
        // Above the middle of the diagonal from corner 0 to corner 2, so the corners must run in
        // order round the base. The first EndButton tap closes the base, the second takes the
        // height.
        const Vector3 top = (base[0] + base[2]) * 0.5f + Vector3(0, static_cast<float>(height), 0);
        script += "tap EndButton\n" + Scripts::Walk(base[3], top) + "tap EndButton\n";
        // Base area times height: 0.4 m by 0.3 m by 0.25 m is 0.03 m³, or 30000 cm³.
        cases.push_back(
            {"volume " + std::to_string(cases.size() + 1), prefix + r.name(boxes[i], "box"), "cm³",
             1e6, PolygonArea({base[0], base[1], base[2], base[3]}) * height, script, world});
    }
    // A file that yields no case counts as an error, so a returned list holds at least one.
    if (cases.empty()) return fail("names no lengths, heights, areas, circles or boxes");
    return cases;
}

}  // namespace accuracy
