#include "platform/ar/PlaneFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Polygon.h"

// Index: the faces that may lie on a plane, grouping them, one plane's outline, the planes.

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::SignedArea;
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

using Edge = std::uint64_t;  // from << 32 | to

Edge MakeEdge(std::uint32_t from, std::uint32_t to) {
    return static_cast<Edge>(from) << 32 | to;
}

// The directed edges that no face on the other side matches: the boundary.
std::vector<Edge> Unmatched(const std::unordered_set<Edge>& edges) {
    std::vector<Edge> out;
    for (const Edge e : edges) {
        if (!edges.count(
                MakeEdge(static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(e >> 32))))
            out.push_back(e);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Splits boundary edges at the boundary corners that lie on them, so that faces meeting
// a longer edge with two shorter ones (a T-junction, as exporters leave between a wall
// and the pieces around a window) are joined. Too many boundary edges are left as they are.
void JoinTJunctions(const std::vector<Vector2>& corners, std::unordered_set<Edge>& edges) {
    constexpr std::size_t kMaxBoundary = 4000;
    const std::vector<Edge> boundary = Unmatched(edges);
    if (boundary.size() > kMaxBoundary) return;
    std::vector<std::uint32_t> ends;
    for (const Edge e : boundary) {
        ends.push_back(static_cast<std::uint32_t>(e >> 32));
        ends.push_back(static_cast<std::uint32_t>(e));
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (const Edge e : boundary) {
        const auto from = static_cast<std::uint32_t>(e >> 32), to = static_cast<std::uint32_t>(e);
        const Vector2 a = corners[from], b = corners[to];
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        const double length2 = dx * dx + dy * dy;
        std::vector<std::pair<double, std::uint32_t>> on;
        for (const std::uint32_t m : ends) {
            if (m == from || m == to) continue;
            const double px = static_cast<double>(corners[m].x) - a.x;
            const double py = static_cast<double>(corners[m].y) - a.y;
            const double t = (px * dx + py * dy) / length2;
            const double off = std::fabs(px * dy - py * dx) / std::sqrt(length2);
            if (t > 0 && t < 1 && off < kWeld * 0.5) on.emplace_back(t, m);
        }
        if (on.empty()) continue;
        std::sort(on.begin(), on.end());
        edges.erase(e);
        std::uint32_t at = from;
        for (const auto& [t, m] : on) {
            edges.insert(MakeEdge(at, m));
            at = m;
        }
        edges.insert(MakeEdge(at, to));
    }
}

// A polygon of `outer` with each hole joined to it by a cut there and back: the cut's two
// edges cancel in an even-odd test, so points in a hole lie outside, and the shoelace
// area is the outer one less the holes'.
std::vector<Vector2> WithHoles(std::vector<Vector2> outer,
                               const std::vector<const std::vector<Vector2>*>& holes) {
    for (const std::vector<Vector2>* hole : holes) {
        std::size_t best = 0;
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < outer.size(); ++i) {
            const float d = (outer[i] - (*hole)[0]).sqrMagnitude();
            if (d < nearest) {
                nearest = d;
                best = i;
            }
        }
        const auto at = outer.begin() + static_cast<std::ptrdiff_t>(best);
        std::vector<Vector2> joined(outer.begin(), at + 1);
        joined.insert(joined.end(), hole->begin(), hole->end());
        joined.push_back((*hole)[0]);
        joined.insert(joined.end(), at, outer.end());
        outer = std::move(joined);
    }
    return outer;
}

bool Inside(const std::vector<Vector2>& polygon, const Vector2& p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 &a = polygon[i], &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The boundary loops of the edges, or nothing when one cannot be closed. Where boundaries
// touch at a corner, each loop takes the turn that keeps its own faces on its left.
std::optional<std::vector<std::vector<Vector2>>> Loops(const std::vector<Vector2>& corners,
                                                       const std::vector<Edge>& boundary) {
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> out;
    for (const Edge e : boundary) {
        out[static_cast<std::uint32_t>(e >> 32)].push_back(static_cast<std::uint32_t>(e));
    }
    std::vector<std::vector<Vector2>> loops;
    for (const Edge first : boundary) {
        const auto start = static_cast<std::uint32_t>(first >> 32);
        auto& firstOut = out[start];
        const auto firstIt =
            std::find(firstOut.begin(), firstOut.end(), static_cast<std::uint32_t>(first));
        if (firstIt == firstOut.end()) continue;  // taken by an earlier loop
        firstOut.erase(firstIt);
        std::vector<Vector2> loop{corners[start]};
        std::uint32_t from = start, at = static_cast<std::uint32_t>(first);
        while (at != start) {
            loop.push_back(corners[at]);
            auto& choices = out[at];
            if (choices.empty() || loop.size() > boundary.size()) return std::nullopt;
            // The most counter-clockwise turn from the way in.
            const Vector2 in = corners[at] - corners[from];
            std::size_t pick = 0;
            double bestAngle = -10;
            for (std::size_t k = 0; k < choices.size(); ++k) {
                const Vector2 o = corners[choices[k]] - corners[at];
                const double angle =
                    std::atan2(static_cast<double>(in.x) * o.y - static_cast<double>(in.y) * o.x,
                               static_cast<double>(in.x) * o.x + static_cast<double>(in.y) * o.y);
                if (angle > bestAngle) {
                    bestAngle = angle;
                    pick = k;
                }
            }
            from = at;
            at = choices[pick];
            choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (loop.size() >= 3) loops.push_back(WithoutStraightCorners(loop));
    }
    return loops;
}

// The outlines of the faces in the plane's local x, z: one per outer boundary, faces that
// meet at T-junctions joined, holes of kMinArea or more kept out. Where a boundary cannot
// be followed, the convex outline, unless that covers much more than the faces do.
std::vector<std::vector<Vector2>> Outlines(const std::vector<Face>& faces, const Group& piece,
                                           const ArPose& pose) {
    std::vector<Vector2> corners;
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> ids;
    std::unordered_set<Edge> edges;
    const auto id = [&](const Vector3& p) {
        const Vector3 local = pose.inverseTransformPoint(p);
        const Vector2 flat{local.x, local.z};
        const auto [it, added] =
            ids.emplace(KeyOf({flat.x, 0, flat.y}), static_cast<std::uint32_t>(corners.size()));
        if (added) corners.push_back(flat);
        return it->second;
    };
    double area = 0;
    for (const std::uint32_t f : piece) {
        std::uint32_t v[3] = {id(faces[f].corner[0]), id(faces[f].corner[1]),
                              id(faces[f].corner[2])};
        const double turn = Cross(corners[v[0]], corners[v[1]], corners[v[2]]);
        if (turn == 0) continue;
        if (turn < 0) std::swap(v[1], v[2]);
        area += std::fabs(turn) * 0.5;
        for (int k = 0; k < 3; ++k) edges.insert(MakeEdge(v[k], v[(k + 1) % 3]));
    }
    JoinTJunctions(corners, edges);
    const std::optional<std::vector<std::vector<Vector2>>> loops = Loops(corners, Unmatched(edges));
    if (!loops) {
        std::vector<Vector2> hull = ConvexHull(corners);
        if (std::fabs(SignedArea(hull)) > 1.25 * area) return {};
        return {hull};
    }
    // The faces turn counter-clockwise, so outer boundaries do and holes run the other way.
    std::vector<std::vector<Vector2>> outlines;
    std::vector<const std::vector<Vector2>*> outers;
    for (const auto& loop : *loops) {
        if (SignedArea(loop) > 0) outers.push_back(&loop);
    }
    for (const std::vector<Vector2>* outer : outers) {
        std::vector<const std::vector<Vector2>*> holes;
        for (const auto& loop : *loops) {
            if (SignedArea(loop) > -PlaneFinder::kMinArea || !Inside(*outer, loop[0])) continue;
            // A hole belongs to the smallest outer boundary around it.
            bool smaller = false;
            for (const std::vector<Vector2>* other : outers) {
                if (other != outer && SignedArea(*other) < SignedArea(*outer) &&
                    Inside(*other, loop[0]))
                    smaller = true;
            }
            if (!smaller) holes.push_back(&loop);
        }
        outlines.push_back(WithHoles(*outer, holes));
    }
    return outlines;
}

// --- The planes ---

double RecognizeAfter(Facing facing, double area) {
    if (facing != Facing::Up) return 3.0;
    if (area >= 4.0) return 1.5;
    if (area >= 0.5) return 1.0;
    return 2.0;
}

// The planes of a piece: one per outline big enough to be found.
std::vector<WorldPlane> PlanesOf(const std::vector<Face>& faces, const Group& piece) {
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
    if (area <= 0) return {};
    offset /= area;
    centre = centre / static_cast<float>(area);
    normal =
        first.facing == Facing::Side ? Vector3(normal.x, 0, normal.z).normalized() : first.normal;
    if (normal == Vector3::zero) return {};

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
    std::vector<WorldPlane> planes;
    for (std::vector<Vector2>& outline : Outlines(faces, piece, plane.pose)) {
        const double outlineArea = std::fabs(SignedArea(outline));
        if (outline.size() < 3 || outlineArea < PlaneFinder::kMinArea) continue;
        Vector2 min = outline.front(), max = min;
        for (const Vector2& p : outline) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        if (max.x - min.x < PlaneFinder::kMinWidth || max.y - min.y < PlaneFinder::kMinWidth)
            continue;
        WorldPlane found = plane;
        found.polygon = std::move(outline);
        found.recognizeAfter = RecognizeAfter(first.facing, outlineArea);
        planes.push_back(std::move(found));
    }
    return planes;
}

// Whether `p` lies face to face against a plane at least as large, as the bottom of a box
// on the floor does: a camera never sees it.
bool Hidden(const WorldPlane& p, double area,
            const std::vector<std::pair<double, WorldPlane>>& all) {
    const Vector3 n = p.pose.yAxis();
    for (const auto& [otherArea, q] : all) {
        if (&q == &p || otherArea < area) continue;
        if (Vector3::Dot(q.pose.yAxis(), n) > -0.999f) continue;
        const Vector3 local = q.pose.inverseTransformPoint(p.pose.position);
        if (std::fabs(local.y) > 0.005f) continue;
        if (Inside(q.polygon, {local.x, local.z})) return true;
    }
    return false;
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
            for (WorldPlane& plane : PlanesOf(faces, piece)) {
                found.emplace_back(std::fabs(SignedArea(plane.polygon)), std::move(plane));
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<char> hidden(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        hidden[i] = Hidden(found[i].second, found[i].first, found);
    std::vector<WorldPlane> planes;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (hidden[i]) continue;
        WorldPlane& plane = found[i].second;
        plane.name = "found plane " + std::to_string(planes.size() + 1);
        planes.push_back(std::move(plane));
    }
    return planes;
}

}  // namespace platform::ar
