/*
 * Flattens a mesh's triangles into one array and builds a binary tree of boxes over it, which ray
 * casts then walk with a small stack. The constructor stores each triangle as a corner and two
 * edges, makes the root and calls Split, which recursively reorders triangle ranges in place, so a
 * leaf needs just a start and a count. Raycast relies on that layout: it prunes boxes with
 * EnterBox against the best hit so far and tests triangles in the leaves it reaches. The mesh
 * isn't referenced after construction.
 */
#include "platform/ar/MeshBvh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace platform::ar {
namespace {

using engine::Vector3;

constexpr std::uint32_t kLeafSize = 4;
// Median splits halve the triangles, so 48 levels hold far more than any world may.
constexpr int kMaxDepth = 48;

}  // namespace

MeshBvh::MeshBvh(const WorldMesh& mesh) {
    std::vector<Triangle> triangles;
    triangles.reserve(mesh.TriangleCount());
    for (const WorldMeshPart& part : mesh.parts) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const Vector3 a = part.vertices[part.indices[i]].position;
            const Vector3 b = part.vertices[part.indices[i + 1]].position;
            const Vector3 c = part.vertices[part.indices[i + 2]].position;
            // A triangle without area can never be hit; it would only widen the boxes.
            if (Vector3::Cross(b - a, c - a).sqrMagnitude() == 0.0f) continue;
            triangles.push_back({a, b - a, c - a});
        }
    }
    // Both vectors stay empty here, which Raycast takes as a miss before it reads the root.
    if (triangles.empty()) return;
    std::vector<Vector3> centres(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        centres[i] = t.a + (t.ab + t.ac) / 3.0f;
    }
    triangles_ = std::move(triangles);
    // A first estimate, not a bound: 10 triangles reserve 6 nodes but make 7, since 10 splits into
    // 5 and 5, and each 5 into 2 and 3. Split must therefore cope with the vector growing.
    nodes_.reserve(2 * triangles_.size() / kLeafSize + 1);
    nodes_.push_back({{}, {}, 0, static_cast<std::uint32_t>(triangles_.size())});
    Split(0, centres, 0);
}

void MeshBvh::Split(std::uint32_t index, std::vector<Vector3>& centres, int depth) {
    // A copy, because the push_backs below may move the nodes; it also keeps the triangle range
    // after the stored node's `first` is overwritten.
    Node node = nodes_[index];
    Vector3 min = triangles_[node.first].a;
    Vector3 max = min;
    Vector3 cmin = centres[node.first];
    Vector3 cmax = cmin;
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        const Triangle& t = triangles_[i];
        for (const Vector3& p : {t.a, t.a + t.ab, t.a + t.ac}) {
            min = Vector3::Min(min, p);
            max = Vector3::Max(max, p);
        }
        cmin = Vector3::Min(cmin, centres[i]);
        cmax = Vector3::Max(cmax, centres[i]);
    }
    nodes_[index].min = min;
    nodes_[index].max = max;
    const Vector3 spread = cmax - cmin;
    int axis = 0;
    if (spread.y > spread[axis]) axis = 1;
    if (spread.z > spread[axis]) axis = 2;
    // The node keeps its count and so stays a leaf. When all centres coincide no axis can separate
    // them, so such a leaf may hold more than kLeafSize triangles.
    if (node.count <= kLeafSize || depth >= kMaxDepth || spread[axis] <= 0.0f) return;

    // Sort the triangles and their centres together by the centre on the widest axis.
    const std::uint32_t half = node.count / 2;
    std::vector<std::uint32_t> order(node.count);
    std::iota(order.begin(), order.end(), node.first);
    // Only the halves matter, not the order within them, so a full sort isn't needed. With 5
    // triangles, half is 2: the two lowest centres go left and three go right.
    std::nth_element(
        order.begin(), order.begin() + half, order.end(),
        [&](std::uint32_t a, std::uint32_t b) { return centres[a][axis] < centres[b][axis]; });
    std::vector<Triangle> triangles(node.count);
    std::vector<Vector3> points(node.count);
    // `order` holds positions from before the move, so the range is gathered into temporaries
    // first. Centres move with their triangles because the children index both arrays alike.
    for (std::uint32_t i = 0; i < node.count; ++i) {
        triangles[i] = triangles_[order[i]];
        points[i] = centres[order[i]];
    }
    std::copy(triangles.begin(), triangles.end(), triangles_.begin() + node.first);
    std::copy(points.begin(), points.end(), centres.begin() + node.first);

    // The children are pushed as a pair before either is split, so the parent can find both from
    // one index.
    const auto left = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({{}, {}, node.first, half});
    nodes_.push_back({{}, {}, node.first + half, node.count - half});
    nodes_[index].first = left;
    nodes_[index].count = 0;
    Split(left, centres, depth + 1);
    Split(left + 1, centres, depth + 1);
}

namespace {

// Entry distance of the ray into the box, or infinity when it misses (or the box lies
// beyond `limit`).
float EnterBox(const Vector3& origin, const Vector3& inverse, const Vector3& min,
               const Vector3& max, float limit) {
    // Starting at 0 makes a box around the origin enter at 0 and one behind it miss. Origin 0,
    // direction 2 and a box from 4 to 6 give 2 and 3 on that axis; with a limit of 1.5 the box is
    // skipped.
    float tNear = 0.0f;
    float tFar = limit;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (min[axis] - origin[axis]) * inverse[axis];
        float t1 = (max[axis] - origin[axis]) * inverse[axis];
        // A negative direction meets the max face first, so the two are put in order.
        if (t0 > t1) std::swap(t0, t1);
        // NaN (0 × inf on a face) compares false and leaves the bounds as they were.
        if (t0 > tNear) tNear = t0;
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return std::numeric_limits<float>::infinity();
    }
    return tNear;
}

}  // namespace

bool MeshBvh::Raycast(const engine::Ray& ray, float& distance, Vector3& normal) const {
    if (nodes_.empty() || ray.direction.sqrMagnitude() == 0.0f) return false;
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    // A zero component gives an infinite inverse: an origin strictly between the two faces leaves
    // that axis unbounded, one outside them misses.
    const Vector3 inverse{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
    float best = std::numeric_limits<float>::infinity();
    const Triangle* hit = nullptr;

    // An inner node takes one entry off and puts at most two on, so the stack grows by at most one
    // per level and 49 entries suffice for 48 levels.
    std::uint32_t stack[2 * kMaxDepth + 2];
    int top = 0;
    if (EnterBox(o, inverse, nodes_[0].min, nodes_[0].max, best) < best) stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                // Möller–Trumbore, from either side.
                const Triangle& t = triangles_[i];
                const Vector3 p = Vector3::Cross(d, t.ac);
                const float det = Vector3::Dot(t.ab, p);
                // The ray runs almost parallel to the triangle, or the triangle is tiny; dividing
                // by this would be unstable.
                if (std::fabs(det) < 1e-12f) continue;
                const float inv = 1.0f / det;
                const Vector3 s = o - t.a;
                const float u = Vector3::Dot(s, p) * inv;
                if (u < 0.0f || u > 1.0f) continue;
                const Vector3 q = Vector3::Cross(s, t.ab);
                const float v = Vector3::Dot(d, q) * inv;
                if (v < 0.0f || u + v > 1.0f) continue;
                const float along = Vector3::Dot(t.ac, q) * inv;
                // `along` counts in lengths of `d`, so it is metres only for a unit direction.
                // Hits at or behind the origin are left out.
                if (along > 0.0f && along < best) {
                    best = along;
                    hit = &t;
                }
            }
            continue;
        }
        // Nearer child last on the stack, so it is searched first.
        const Node& a = nodes_[node.first];
        const Node& b = nodes_[node.first + 1];
        // Passing `best` as the limit drops a child that starts beyond the nearest hit so far.
        const float ta = EnterBox(o, inverse, a.min, a.max, best);
        const float tb = EnterBox(o, inverse, b.min, b.max, best);
        const bool aNear = ta <= tb;
        const float tFarther = aNear ? tb : ta;
        const float tNearer = aNear ? ta : tb;
        if (tFarther < best) stack[top++] = node.first + (aNear ? 1 : 0);
        if (tNearer < best) stack[top++] = node.first + (aNear ? 0 : 1);
    }
    // On a miss `distance` and `normal` keep the caller's values.
    if (!hit) return false;
    distance = best;
    normal = Vector3::Cross(hit->ab, hit->ac).normalized();
    if (Vector3::Dot(normal, d) > 0.0f) normal = -normal;
    return true;
}

}  // namespace platform::ar
