/*
 * Turns a world's JSON text into a VirtualWorld, or gives one error message. The library parses
 * the text first; ReadWorld then walks the document and hands each part to the function that reads
 * its kind. They share one Reader, which holds the error text and the running count of plane
 * vertices. A step that fails sets the error and returns false, and its callers must return false
 * at once, since a later fault would overwrite the message. When a number is too large for the
 * library to parse, a second pass over the text finds its path.
 */
#include "platform/ar/VirtualWorld.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/math/Polygon.h"
#include "engine/resources/Resources.h"

// Index: the reader (paths and typed fields), poses, planes, feature points, solids, the
// noise, the whole file.

namespace platform::ar {
namespace {

using Json = nlohmann::json;
using engine::Vector2;
using engine::Vector3;

// --- The reader ---

std::string Child(const std::string& path, std::string_view key) {
    // Child("planes[0]", "pose") gives "planes[0].pose"; at the root, where the path is empty, the
    // key stands alone without a dot.
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Reads typed fields and keeps the first fault, with the path of the field that has it.
class Reader {
public:
    // Empty until a check fails. fail() overwrites it, so the first fault survives because the
    // readers stop there.
    std::string error;
    std::size_t planeVertices = 0;  // read so far, in all polygons

    // Counts `count` more polygon vertices at `path`; false past the world's limit.
    bool addVertices(std::size_t count, const std::string& path) {
        // The total runs over the whole world, so many modest polygons can pass the limit together
        // even when no single one would.
        planeVertices += count;
        if (planeVertices <= VirtualWorld::kMaxPlaneVertices) return true;
        return fail(path, std::to_string(planeVertices) +
                              " plane vertices in all; a world holds at most " +
                              std::to_string(VirtualWorld::kMaxPlaneVertices));
    }

    // An array of at most `max` items (`what` names them in the message).
    bool bounded(const Json& v, const std::string& path, std::size_t max, const char* what) {
        // A value that is no array passes here; list(), called next, reports it as the wrong type.
        if (!v.is_array() || v.size() <= max) return true;
        return fail(path, std::to_string(v.size()) + " " + what + "; a world holds at most " +
                              std::to_string(max));
    }

    bool fail(const std::string& path, const std::string& message) {
        error = path.empty() ? message : path + ": " + message;
        return false;
    }

    // An object whose fields are all in `known`.
    bool object(const Json& v, const std::string& path,
                std::initializer_list<std::string_view> known) {
        if (!v.is_object()) return fail(path, "expected an object");
        // Refusing unknown keys turns a misspelt optional field into an error instead of a silent
        // default.
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            std::string expected;
            for (std::string_view k : known) {
                expected += (expected.empty() ? "" : ", ") + std::string(k);
            }
            return fail(Child(path, it.key()), "unknown field; expected one of " + expected);
        }
        return true;
    }

    // The pointer leads into the document and is good as long as the document lives unchanged. A
    // field given as null counts as present, not as left out.
    static const Json* member(const Json& object, std::string_view key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const Json* required(const Json& object, const std::string& path, std::string_view key) {
        const Json* v = member(object, key);
        if (!v) fail(Child(path, key), "missing");
        return v;
    }

    bool number(const Json& v, const std::string& path, double& out) {
        if (!v.is_number()) return fail(path, "expected a number");
        out = v.get<double>();
        if (!std::isfinite(out)) return fail(path, "expected a finite number");
        return true;
    }

    bool number(const Json& v, const std::string& path, float& out, double min, double max,
                const char* range) {
        double value = 0;
        if (!number(v, path, value)) return false;
        // Both ends are allowed. The check runs on the double, before rounding to float could move
        // a value onto or past a bound.
        if (value < min || value > max) return fail(path, std::string("expected ") + range);
        out = static_cast<float>(value);
        return true;
    }

    bool text(const Json& v, const std::string& path, std::string& out) {
        if (!v.is_string()) return fail(path, "expected a text");
        out = v.get<std::string>();
        return true;
    }

    // An array of `count` numbers, described as `shape` ("[x, y, z]") in the message.
    bool numbers(const Json& v, const std::string& path, std::size_t minCount, std::size_t maxCount,
                 const char* shape, float* out) {
        const std::string message = std::string("expected ") + shape;
        // `out` needs room for maxCount floats. With fewer items than that, the remaining places
        // keep what the caller put there, which is how ReadColor gets its default alpha.
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return fail(path, message);
        for (std::size_t i = 0; i < v.size(); ++i) {
            double value = 0;
            if (!v[i].is_number()) return fail(path, message);
            value = v[i].get<double>();
            if (!std::isfinite(value)) return fail(Index(path, i), "expected a finite number");
            // Converting a double that lies beyond float's range is undefined behaviour, so 1e39
            // must stop here, before the cast.
            if (std::fabs(value) > std::numeric_limits<float>::max()) {
                return fail(Index(path, i), "expected a number within a float's range");
            }
            out[i] = static_cast<float>(value);
        }
        return true;
    }

    bool vector3(const Json& v, const std::string& path, Vector3& out) {
        float xyz[3] = {};
        if (!numbers(v, path, 3, 3, "[x, y, z], three numbers", xyz)) return false;
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    }

    // An array of objects or values, each read by `each(item, path, index)`.
    template <class F>
    bool list(const Json& v, const std::string& path, F each) {
        if (!v.is_array()) return fail(path, "expected an array");
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!each(v[i], Index(path, i))) return false;
        }
        return true;
    }
};

// --- Poses ---

bool ReadPose(Reader& r, const Json& v, const std::string& path, ArPose& pose) {
    if (!r.object(v, path, {"position", "rotation", "lookAt"})) return false;
    const Json* position = r.required(v, path, "position");
    // The position has to be read first, because lookAt is turned into a direction from it.
    if (!position || !r.vector3(*position, Child(path, "position"), pose.position)) return false;
    const Json* rotation = Reader::member(v, "rotation");
    const Json* lookAt = Reader::member(v, "lookAt");
    if (rotation && lookAt) return r.fail(path, "give rotation or lookAt, not both");
    pose.rotation = engine::Quaternion::identity;
    if (rotation) {
        Vector3 euler;
        if (!r.vector3(*rotation, Child(path, "rotation"), euler)) return false;
        pose.rotation = engine::Quaternion::Euler(euler);
    } else if (lookAt) {
        Vector3 target;
        if (!r.vector3(*lookAt, Child(path, "lookAt"), target)) return false;
        // From (0, 1, 0) to a lookAt of (0, 1, 2) the direction is (0, 0, 2). The normalised
        // vector is what gets tested, since LookRotation needs a direction and a target on the
        // position gives none.
        const Vector3 forward = target - pose.position;
        if (forward.normalized() == Vector3::zero) {
            return r.fail(Child(path, "lookAt"), "the point to look at is the position itself");
        }
        // The up vector fixes the roll about the view direction, which a point to look at leaves
        // open.
        pose.rotation = engine::Quaternion::LookRotation(forward, Vector3::up);
    }
    return true;
}

// --- Planes ---

double PolygonArea(const std::vector<Vector2>& polygon) {
    // The sign depends on the winding; dropping it lets vertices run either way round.
    return std::fabs(engine::SignedArea(polygon));
}

bool ReadPolygon(Reader& r, const Json& v, const std::string& path, std::vector<Vector2>& out) {
    // Counted before any vertex is read, so an oversized polygon is refused without being copied.
    if (v.is_array() && !r.addVertices(v.size(), path)) return false;
    if (!r.list(v, path, [&](const Json& item, const std::string& itemPath) {
            float xz[2] = {};
            if (!r.numbers(item, itemPath, 2, 2, "[x, z], two numbers", xz)) return false;
            out.push_back({xz[0], xz[1]});
            return true;
        })) {
        return false;
    }
    // Three vertices are not enough by themselves: (0, 0), (1, 0), (2, 0) lie on one line and fail
    // the area test below.
    if (out.size() < 3) return r.fail(path, "a polygon needs at least three vertices");
    if (PolygonArea(out) < 1e-10) return r.fail(path, "the polygon has no area");
    return true;
}

bool ReadCircle(Reader& r, const Json& v, const std::string& path, std::vector<Vector2>& out) {
    if (!r.object(v, path, {"radius", "sides"})) return false;
    const Json* radiusField = r.required(v, path, "radius");
    float radius = 0;
    if (!radiusField ||
        !r.number(*radiusField, Child(path, "radius"), radius, 1e-6, 1e6, "a radius above 0")) {
        return false;
    }
    const Json* sidesField = r.required(v, path, "sides");
    if (!sidesField) return false;
    // 3.0 is refused, as the library stores it as a float. An unsigned value above long long's
    // range comes out negative and fails the lower bound.
    if (!sidesField->is_number_integer() || sidesField->get<long long>() < 3 ||
        sidesField->get<long long>() > 4096) {
        return r.fail(Child(path, "sides"), "expected a whole number from 3 to 4096");
    }
    const int sides = sidesField->get<int>();
    // A circle's vertices draw on the same budget as written ones, and are counted before they are
    // made.
    if (!r.addVertices(static_cast<std::size_t>(sides), Child(path, "sides"))) return false;
    // Vertex k sits on the circle at k · 360° / sides from the local +x axis towards +z.
    for (int k = 0; k < sides; ++k) {
        // Radius 1 and 4 sides give, up to rounding, (1, 0), (0, 1), (-1, 0), (0, -1).
        const double angle = 2.0 * 3.14159265358979323846 * k / sides;
        out.push_back({static_cast<float>(radius * std::cos(angle)),
                       static_cast<float>(radius * std::sin(angle))});
    }
    return true;
}

bool ReadPlane(Reader& r, const Json& v, const std::string& path, WorldPlane& plane) {
    if (!r.object(v, path,
                  {"name", "orientation", "pose", "polygon", "circle", "recognizeAfter"})) {
        return false;
    }
    if (const Json* name = Reader::member(v, "name")) {
        if (!r.text(*name, Child(path, "name"), plane.name)) return false;
    }
    const Json* orientation = r.required(v, path, "orientation");
    std::string orientationText;
    if (!orientation || !r.text(*orientation, Child(path, "orientation"), orientationText)) {
        return false;
    }
    if (orientationText != "horizontal" && orientationText != "vertical") {
        return r.fail(Child(path, "orientation"), "expected horizontal or vertical");
    }
    plane.vertical = orientationText == "vertical";

    const Json* pose = r.required(v, path, "pose");
    if (!pose || !ReadPose(r, *pose, Child(path, "pose"), plane.pose)) return false;
    // A plane's normal is the pose's y axis; it must agree with the stated orientation.
    const float upness = std::fabs(plane.pose.yAxis().y);
    // upness is the cosine of the normal's angle from the vertical: 0.9998 allows about 1.1
    // degrees of tilt, and the 0.0175 below about 1 degree off level. The absolute value lets a
    // normal point down, as on a ceiling.
    if (!plane.vertical && upness < 0.9998f) {
        return r.fail(Child(path, "pose"),
                      "a horizontal plane's y axis (its normal) must point straight up or down");
    }
    if (plane.vertical && upness > 0.0175f) {
        return r.fail(Child(path, "pose"), "a vertical plane's y axis (its normal) must be level");
    }

    const Json* polygon = Reader::member(v, "polygon");
    const Json* circle = Reader::member(v, "circle");
    if (polygon && circle) return r.fail(path, "give polygon or circle, not both");
    if (!polygon && !circle) return r.fail(Child(path, "polygon"), "missing (or give a circle)");
    // Both readers append to the same list; the checks above ensure that just one of them runs.
    if (polygon && !ReadPolygon(r, *polygon, Child(path, "polygon"), plane.polygon)) return false;
    if (circle && !ReadCircle(r, *circle, Child(path, "circle"), plane.polygon)) return false;

    const Json* after = r.required(v, path, "recognizeAfter");
    if (!after || !r.number(*after, Child(path, "recognizeAfter"), plane.recognizeAfter)) {
        return false;
    }
    // The number() that takes a range writes a float, so the lower bound of this double is tested
    // by hand. There is no upper bound beyond being finite.
    if (plane.recognizeAfter < 0) {
        return r.fail(Child(path, "recognizeAfter"), "expected seconds, 0 or more");
    }
    return true;
}

// --- Feature points ---

bool ReadFeaturePoint(Reader& r, const Json& v, const std::string& path, WorldFeaturePoint& point) {
    if (!r.object(v, path, {"position", "normal"})) return false;
    const Json* position = r.required(v, path, "position");
    if (!position || !r.vector3(*position, Child(path, "position"), point.position)) return false;
    if (const Json* normal = Reader::member(v, "normal")) {
        Vector3 n;
        if (!r.vector3(*normal, Child(path, "normal"), n)) return false;
        // The given length does not matter: (0, 2, 0) is stored as (0, 1, 0). A vector that
        // normalises to zero has no direction and is refused.
        point.normal = n.normalized();
        if (point.normal == Vector3::zero) return r.fail(Child(path, "normal"), "a zero normal");
    }
    return true;
}

// --- Solids ---

bool ReadColor(Reader& r, const Json& v, const std::string& path, engine::Color& color) {
    // The fourth value is the alpha used when the array has three numbers.
    float rgba[4] = {0, 0, 0, 1};
    const char* shape = "[r, g, b] or [r, g, b, a], each from 0 to 1";
    if (!r.numbers(v, path, 3, 4, shape, rgba)) return false;
    for (float c : rgba) {
        if (c < 0.0f || c > 1.0f) return r.fail(path, std::string("expected ") + shape);
    }
    color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

bool ReadSolid(Reader& r, const Json& v, const std::string& path, WorldSolid& solid) {
    // The field list covers both shapes; fields of the wrong shape are refused further down, once
    // the shape is known.
    if (!r.object(v, path,
                  {"name", "shape", "center", "size", "radius", "height", "rotation", "color"})) {
        return false;
    }
    if (const Json* name = Reader::member(v, "name")) {
        if (!r.text(*name, Child(path, "name"), solid.name)) return false;
    }
    const Json* shape = r.required(v, path, "shape");
    std::string shapeText;
    if (!shape || !r.text(*shape, Child(path, "shape"), shapeText)) return false;
    if (shapeText != "box" && shapeText != "cylinder") {
        return r.fail(Child(path, "shape"), "expected box or cylinder");
    }
    const bool box = shapeText == "box";
    solid.shape = box ? WorldSolidShape::Box : WorldSolidShape::Cylinder;

    const Json* center = r.required(v, path, "center");
    if (!center || !r.vector3(*center, Child(path, "center"), solid.center)) return false;
    if (const Json* rotation = Reader::member(v, "rotation")) {
        Vector3 euler;
        if (!r.vector3(*rotation, Child(path, "rotation"), euler)) return false;
        solid.rotation = engine::Quaternion::Euler(euler);
    }
    if (box) {
        if (Reader::member(v, "radius") || Reader::member(v, "height")) {
            return r.fail(path, "a box takes a size, not a radius or height");
        }
        const Json* size = r.required(v, path, "size");
        if (!size || !r.vector3(*size, Child(path, "size"), solid.size)) return false;
        if (solid.size.x <= 0 || solid.size.y <= 0 || solid.size.z <= 0) {
            return r.fail(Child(path, "size"), "every size must be above 0");
        }
    } else {
        // Refused rather than ignored, because the size is derived from radius and height below
        // and a given one would be lost.
        if (Reader::member(v, "size")) {
            return r.fail(path, "a cylinder takes a radius and height, not a size");
        }
        const Json* radius = r.required(v, path, "radius");
        if (!radius ||
            !r.number(*radius, Child(path, "radius"), solid.radius, 1e-6, 1e6, "metres above 0")) {
            return false;
        }
        const Json* height = r.required(v, path, "height");
        if (!height ||
            !r.number(*height, Child(path, "height"), solid.height, 1e-6, 1e6, "metres above 0")) {
            return false;
        }
        // The box around the cylinder, whose axis is the local y: radius 0.5 and height 2 give (1,
        // 2, 1). `size` is thus filled for both shapes.
        solid.size = {2.0f * solid.radius, solid.height, 2.0f * solid.radius};
    }
    if (const Json* color = Reader::member(v, "color")) {
        if (!ReadColor(r, *color, Child(path, "color"), solid.color)) return false;
    }
    return true;
}

// --- The noise ---

bool ReadNoise(Reader& r, const Json& v, const std::string& path, WorldNoise& noise) {
    // Each of these fields may be left out and then keeps WorldNoise's own default.
    if (!r.object(v, path, {"position", "rotation", "seed"})) return false;
    if (const Json* position = Reader::member(v, "position")) {
        if (!r.number(*position, Child(path, "position"), noise.position, 0, 1,
                      "metres from 0 to 1")) {
            return false;
        }
    }
    if (const Json* rotation = Reader::member(v, "rotation")) {
        if (!r.number(*rotation, Child(path, "rotation"), noise.rotation, 0, 45,
                      "degrees from 0 to 45")) {
            return false;
        }
    }
    if (const Json* seed = Reader::member(v, "seed")) {
        // The library stores whole numbers without a minus sign as unsigned, so -1 and 3.0 both
        // fail here, while the full 64-bit range is taken.
        if (!seed->is_number_unsigned()) {
            return r.fail(Child(path, "seed"), "expected a whole number, 0 or more");
        }
        noise.seed = seed->get<std::uint64_t>();
    }
    return true;
}

// --- Where the JSON reader stopped ---

// Follows the JSON reader through the document, so a value it cannot take (a number too
// large for a double) is reported with the path of its field, like every other fault.
class FieldTracker : public nlohmann::json_sax<Json> {
public:
    std::string error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& key) override {
        // The key stays until the next one in the same object, so it names the member while its
        // value, nested or not, is read.
        levels_.back().key = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception&) override {
        // This pass runs after the library has refused a number as out of range, so the token at
        // hand is that number. It was not passed to number_float(), so the index still points at
        // it.
        const std::string path = here();
        error = (path.empty() ? "" : path + ": ") + "expected a finite number ('" + token +
                "' is too large)";
        return false;
    }

private:
    // One entry for each array or object still open, outermost first; `array` decides whether
    // `index` or `key` counts.
    struct Level {
        bool array;
        std::size_t index = 0;  // of the element being read
        std::string key;        // of the member being read
    };

    // The path of the value being read.
    std::string here() const {
        std::string path;
        // For a number too large in the y of the second plane's position, the levels hold planes,
        // 1, pose, position, 1 and come out as "planes[1].pose.position[1]".
        for (const Level& l : levels_) path = l.array ? Index(path, l.index) : Child(path, l.key);
        return path;
    }
    bool Value() {
        // An array moves to its next element once one is complete. Objects need no step, since
        // key() names the next member, and a lone value at the root has no level at all.
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool Open(bool array) {
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        // After the pop, the closed container is itself one finished value of its parent, so an
        // array around it moves on by one.
        return Value();
    }

    std::vector<Level> levels_;
};

// --- The whole file ---

bool ReadWorld(Reader& r, const Json& v, VirtualWorld& world) {
    // Of these fields only phone is required; a world without planes, feature points or solids is
    // valid.
    if (!r.object(v, "", {"name", "phone", "noise", "planes", "featurePoints", "solids"})) {
        return false;
    }
    if (const Json* name = Reader::member(v, "name")) {
        if (!r.text(*name, "name", world.name)) return false;
    }
    const Json* phone = r.required(v, "", "phone");
    if (!phone || !ReadPose(r, *phone, "phone", world.phoneStart)) return false;
    if (const Json* noise = Reader::member(v, "noise")) {
        // Read into a local value, so world.noise changes only after the given fields have passed.
        WorldNoise value;
        if (!ReadNoise(r, *noise, "noise", value)) return false;
        world.noise = value;
    }
    if (const Json* planes = Reader::member(v, "planes")) {
        // The length is checked before the first item is read, so an overlong list is refused
        // without building its planes.
        if (!r.bounded(*planes, "planes", VirtualWorld::kMaxPlanes, "planes")) return false;
        if (!r.list(*planes, "planes", [&](const Json& item, const std::string& path) {
                return ReadPlane(r, item, path, world.planes.emplace_back());
            })) {
            return false;
        }
    }
    if (const Json* points = Reader::member(v, "featurePoints")) {
        if (!r.bounded(*points, "featurePoints", VirtualWorld::kMaxFeaturePoints,
                       "feature points")) {
            return false;
        }
        if (!r.list(*points, "featurePoints", [&](const Json& item, const std::string& path) {
                return ReadFeaturePoint(r, item, path, world.featurePoints.emplace_back());
            })) {
            return false;
        }
    }
    if (const Json* solids = Reader::member(v, "solids")) {
        // Bound first, then items, as for the planes; a solid that fails goes away with the whole
        // world, which Parse() does not return.
        if (!r.bounded(*solids, "solids", VirtualWorld::kMaxSolids, "solids")) return false;
        if (!r.list(*solids, "solids", [&](const Json& item, const std::string& path) {
                return ReadSolid(r, item, path, world.solids.emplace_back());
            })) {
            return false;
        }
    }
    return true;
}

}  // namespace

// On success `error` is left untouched, so callers go by the returned optional and not by the
// text.
std::optional<VirtualWorld> VirtualWorld::Parse(std::string_view json, std::string& error) {
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& e) {
        // Keep the library's position and reason, drop its exception id.
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ..."; a
        // text of another form is kept whole.
        if (const auto bracket = what.find("] "); what.starts_with("[") && bracket != what.npos) {
            what = what.substr(bracket + 2);
        }
        error = "not valid JSON: " + what;
        return std::nullopt;
    } catch (const Json::out_of_range&) {
        // The exception does not say which field held the number, so the text is parsed again with
        // a handler that tracks the path.
        FieldTracker tracker;
        Json::sax_parse(json, &tracker);
        error = tracker.error;
        return std::nullopt;
    }
    Reader reader;
    VirtualWorld world;
    if (!ReadWorld(reader, document, world)) {
        error = reader.error;
        return std::nullopt;
    }
    return world;
}

std::optional<VirtualWorld> VirtualWorld::LoadAsset(std::string_view name, std::string& error) {
    // Asked first, so a missing asset and one that fails to load get different messages.
    if (!engine::Resources::Exists(name)) {
        error = "world \"" + std::string(name) + "\": no such asset";
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) {
        error = "world \"" + std::string(name) + "\": cannot be read";
        return std::nullopt;
    }
    std::optional<VirtualWorld> world = Parse(*text, error);
    // Puts the asset's name in front of Parse()'s message, as in: world "room": phone: missing.
    if (!world) error = "world \"" + std::string(name) + "\": " + error;
    return world;
}

}  // namespace platform::ar
