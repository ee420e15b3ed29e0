#include "platform/ar/PlaneFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Index: the faces that may lie on a plane, grouping them, one plane's outline, the planes.

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Corners closer than this are one corner (scans and exporters repeat them).
constexpr double kWeld = 1e-3;

// --- The faces that may lie on a plane ---

enum class Facing { Up, Down, Side };

struct Face {
    Vector3 corner[3];
    Vector3 normal;  // of a side face: its level part, unit length
    float area = 0;
    Facing facing = Facing::Up;
    float azimuth = 0;  // degrees, side faces
    float offset = 0;   // along the normal
};

std::vector<Face> Faces(const WorldMesh& mesh) {
    const float upright = std::cos(PlaneFinder::kAngleTolerance * kDegrees);
    const float level = std::sin(PlaneFinder::kAngleTolerance * kDegrees);
    std::vector<Face> faces;
    for (const WorldMeshPart& part : mesh.parts) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            Face f;
            for (int k = 0; k < 3; ++k) f.corner[k] = part.vertices[part.indices[i + k]].position;
            const Vector3 cross =
                Vector3::Cross(f.corner[1] - f.corner[0], f.corner[2] - f.corner[0]);
            const float length = cross.magnitude();
            if (!(length > 1e-12f)) continue;
            const Vector3 n = cross / length;
            f.area = 0.5f * length;
            const Vector3 centre = (f.corner[0] + f.corner[1] + f.corner[2]) / 3.0f;
            if (n.y >= upright || n.y <= -upright) {
                f.facing = n.y > 0 ? Facing::Up : Facing::Down;
                f.normal = n.y > 0 ? Vector3::up : Vector3::down;
            } else if (std::fabs(n.y) <= level) {
                f.facing = Facing::Side;
                f.normal = Vector3(n.x, 0, n.z).normalized();
                f.azimuth = std::atan2(f.normal.z, f.normal.x) / kDegrees;
            } else {
                continue;
            }
            f.offset = Vector3::Dot(f.normal, centre);
            faces.push_back(f);
        }
    }
    return faces;
}

// --- Grouping ---

using Group = std::vector<std::uint32_t>;

// Splits `members` where the sorted key jumps by more than `gap`.
template <class Key>
std::vector<Group> SplitByKey(Group members, float gap, Key key) {
    std::sort(members.begin(), members.end(),
              [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    std::vector<Group> groups;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i == 0 || key(members[i]) - key(members[i - 1]) > gap) groups.emplace_back();
        groups.back().push_back(members[i]);
    }
    return groups;
}

// Side faces by the direction they face: a circle, so the cut goes at the widest gap.
std::vector<Group> SplitByAzimuth(const std::vector<Face>& faces, Group members, float gap) {
    if (members.empty()) return {};
    std::sort(members.begin(), members.end(), [&](std::uint32_t a, std::uint32_t b) {
        return faces[a].azimuth < faces[b].azimuth;
    });
    std::size_t cut = 0;
    float widest = faces[members.front()].azimuth + 360.0f - faces[members.back()].azimuth;
    for (std::size_t i = 1; i < members.size(); ++i) {
        const float g = faces[members[i]].azimuth - faces[members[i - 1]].azimuth;
        if (g > widest) {
            widest = g;
            cut = i;
        }
    }
    std::rotate(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(cut), members.end());
    std::vector<Group> groups;
    for (std::size_t i = 0; i < members.size(); ++i) {
        float step = 0;
        if (i > 0) {
            step = faces[members[i]].azimuth - faces[members[i - 1]].azimuth;
            if (step < 0) step += 360.0f;
        }
        if (i == 0 || step > gap) groups.emplace_back();
        groups.back().push_back(members[i]);
    }
    return groups;
}

struct CornerKey {
    std::int64_t x, y, z;
    bool operator==(const CornerKey&) const = default;
};
struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
        return static_cast<std::size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
};
CornerKey KeyOf(const Vector3& p) {
    return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
}

// The pieces of a group whose faces share corners.
std::vector<Group> Pieces(const std::vector<Face>& faces, const Group& group) {
    std::vector<std::uint32_t> parent(group.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](std::uint32_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> owner;
    owner.reserve(group.size() * 2);
    for (std::uint32_t i = 0; i < group.size(); ++i) {
        for (const Vector3& c : faces[group[i]].corner) {
            const auto [it, added] = owner.emplace(KeyOf(c), i);
            if (!added) parent[root(i)] = root(it->second);
        }
    }
    std::unordered_map<std::uint32_t, Group> byRoot;
    for (std::uint32_t i = 0; i < group.size(); ++i) byRoot[root(i)].push_back(group[i]);
    std::vector<Group> pieces;
    for (auto& [r, members] : byRoot) pieces.push_back(std::move(members));
    // The map's order is not the file's; sort so that every run finds the same planes.
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// --- One plane's outline ---

double SignedArea(const std::vector<Vector2>& polygon) {
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum * 0.5;
}

double Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Drops corners that lie on the straight line between their neighbours.
std::vector<Vector2> WithoutStraightCorners(const std::vector<Vector2>& loop) {
    std::vector<Vector2> out;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& prev = out.empty() ? loop[(i + n - 1) % n] : out.back();
        const Vector2& next = loop[(i + 1) % n];
        if (std::fabs(Cross(prev, loop[i], next)) > 1e-9) out.push_back(loop[i]);
    }
    return out.size() >= 3 ? out : loop;
}

// The outer boundary of the faces in the plane's local x, z; the convex outline where the
// faces do not meet edge to edge.
std::vector<Vector2> Outline(const std::vector<Face>& faces, const Group& piece,
                             const ArPose& pose) {
    std::vector<Vector2> corners;
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> ids;
    std::unordered_set<std::uint64_t> edges;
    const auto id = [&](const Vector3& p) {
        const Vector3 local = pose.inverseTransformPoint(p);
        const Vector2 flat{local.x, local.z};
        const auto [it, added] =
            ids.emplace(KeyOf({flat.x, 0, flat.y}), static_cast<std::uint32_t>(corners.size()));
        if (added) corners.push_back(flat);
        return it->second;
    };
    for (const std::uint32_t f : piece) {
        std::uint32_t v[3] = {id(faces[f].corner[0]), id(faces[f].corner[1]),
                              id(faces[f].corner[2])};
        const double turn = Cross(corners[v[0]], corners[v[1]], corners[v[2]]);
        if (turn == 0) continue;
        if (turn < 0) std::swap(v[1], v[2]);
        for (int k = 0; k < 3; ++k) {
            edges.insert(static_cast<std::uint64_t>(v[k]) << 32 | v[(k + 1) % 3]);
        }
    }
    std::unordered_map<std::uint32_t, std::uint32_t> next;
    bool clean = true;
    for (const std::uint64_t e : edges) {
        const auto from = static_cast<std::uint32_t>(e >> 32);
        const auto to = static_cast<std::uint32_t>(e & 0xffffffffu);
        if (edges.count(static_cast<std::uint64_t>(to) << 32 | from)) continue;
        if (!next.emplace(from, to).second) clean = false;  // two boundaries meet here
    }
    std::vector<Vector2> best;
    double bestArea = 0;
    std::unordered_set<std::uint32_t> seen;
    for (const auto& [start, unused] : next) {
        if (!clean) break;
        if (seen.count(start)) continue;
        std::vector<Vector2> loop;
        std::uint32_t at = start;
        do {
            seen.insert(at);
            loop.push_back(corners[at]);
            const auto it = next.find(at);
            if (it == next.end() || loop.size() > next.size()) {
                clean = false;
                break;
            }
            at = it->second;
        } while (at != start);
        const double area = clean ? SignedArea(loop) : 0;
        if (area > bestArea) {
            bestArea = area;
            best = std::move(loop);
        }
    }
    if (!clean || best.size() < 3) return ConvexHull(corners);
    return WithoutStraightCorners(best);
}

// --- The planes ---

double RecognizeAfter(Facing facing, double area) {
    if (facing != Facing::Up) return 3.0;
    if (area >= 4.0) return 1.5;
    if (area >= 0.5) return 1.0;
    return 2.0;
}

std::optional<WorldPlane> PlaneOf(const std::vector<Face>& faces, const Group& piece) {
    const Face& first = faces[piece.front()];
    double area = 0, offset = 0;
    Vector3 normal = Vector3::zero, centre = Vector3::zero;
    for (const std::uint32_t f : piece) {
        const Face& face = faces[f];
        area += face.area;
        offset += static_cast<double>(face.area) * face.offset;
        normal += face.normal * face.area;
        centre += (face.corner[0] + face.corner[1] + face.corner[2]) * (face.area / 3.0f);
    }
    if (area <= 0) return std::nullopt;
    offset /= area;
    centre = centre / static_cast<float>(area);
    normal =
        first.facing == Facing::Side ? Vector3(normal.x, 0, normal.z).normalized() : first.normal;
    if (normal == Vector3::zero) return std::nullopt;

    WorldPlane plane;
    plane.vertical = first.facing == Facing::Side;
    plane.pose.position =
        centre - normal * (Vector3::Dot(normal, centre) - static_cast<float>(offset));
    if (first.facing == Facing::Up) {
        plane.pose.rotation = Quaternion::identity;
    } else if (first.facing == Facing::Down) {
        plane.pose.rotation = Quaternion::Euler(180, 0, 0);
    } else {
        plane.pose.rotation =
            Quaternion::FromBasis(Vector3::Cross(normal, Vector3::up), normal, Vector3::up);
    }
    plane.polygon = Outline(faces, piece, plane.pose);
    const double outlineArea = std::fabs(SignedArea(plane.polygon));
    if (plane.polygon.size() < 3 || outlineArea < PlaneFinder::kMinArea) return std::nullopt;
    Vector2 min = plane.polygon.front(), max = min;
    for (const Vector2& p : plane.polygon) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    if (max.x - min.x < PlaneFinder::kMinWidth || max.y - min.y < PlaneFinder::kMinWidth) {
        return std::nullopt;
    }
    plane.recognizeAfter = RecognizeAfter(first.facing, outlineArea);
    return plane;
}

}  // namespace

std::vector<WorldPlane> PlaneFinder::Find(const WorldMesh& mesh) {
    const std::vector<Face> faces = Faces(mesh);
    Group up, down, side;
    for (std::uint32_t i = 0; i < faces.size(); ++i) {
        (faces[i].facing == Facing::Up     ? up
         : faces[i].facing == Facing::Down ? down
                                           : side)
            .push_back(i);
    }
    const auto byOffset = [&](std::uint32_t i) { return faces[i].offset; };
    std::vector<Group> groups = SplitByKey(up, kOffsetTolerance, byOffset);
    for (Group& g : SplitByKey(down, kOffsetTolerance, byOffset)) groups.push_back(std::move(g));
    for (Group& g : SplitByAzimuth(faces, side, kAngleTolerance * 0.5f)) {
        for (Group& h : SplitByKey(std::move(g), kOffsetTolerance, byOffset)) {
            groups.push_back(std::move(h));
        }
    }
    std::vector<std::pair<double, WorldPlane>> found;
    for (const Group& group : groups) {
        for (const Group& piece : Pieces(faces, group)) {
            std::optional<WorldPlane> plane = PlaneOf(faces, piece);
            if (plane) found.emplace_back(std::fabs(SignedArea(plane->polygon)), std::move(*plane));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<WorldPlane> planes;
    for (auto& [area, plane] : found) {
        plane.name = "found plane " + std::to_string(planes.size() + 1);
        planes.push_back(std::move(plane));
    }
    return planes;
}

}  // namespace platform::ar
