/*
 * Builds triangles for boxes, cylinders and flat polygons and adds them to a mesh part that may
 * already hold others. Each shape is first made in empty scratch lists with indices from zero, and
 * its triangles are then turned to agree with their vertex normals. Only after that are the
 * indices shifted and joined to the part. The shape builders can therefore ignore winding, but
 * must give every vertex a correct outward normal. A separate ray test tells whether a plane lies
 * on a solid.
 */
#include "platform/ar/SolidMesh.h"

#include <cmath>
#include <utility>

namespace platform::ar {
namespace {

using engine::Vector3;

void Push(std::vector<WorldMeshVertex>& v, Vector3 p, Vector3 n, float u, float t) {
    v.push_back({p, n, {u, t}});
}

// A box: four corners a face, uv in metres along the face so textures keep their scale.
void Box(const WorldSolid& s, std::vector<WorldMeshVertex>& v, std::vector<std::uint32_t>& idx) {
    const Vector3 half = s.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            // The cyclic choice makes a cross b point along +axis, so the corner order below suits
            // the positive face; the negative one comes out reversed and FaceOutwards flips it.
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            Vector3 n = Vector3::zero;
            n[axis] = sign;
            // Corners are not shared between faces, since each face needs its own normal and uv:
            // 24 vertices and 36 indices a box.
            const auto base = static_cast<std::uint32_t>(v.size());
            for (const auto& [ca, cb] :
                 {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vector3 local = Vector3::zero;
                local[axis] = sign * half[axis];
                local[a] = ca * half[a];
                local[b] = cb * half[b];
                Push(v, s.center + s.rotation * local, s.rotation * n, local[a], local[b]);
            }
            for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
        }
    }
}

void Cylinder(const WorldSolid& s, std::vector<WorldMeshVertex>& v,
              std::vector<std::uint32_t>& idx) {
    constexpr int kSides = SolidMesh::kCylinderSides;
    const float h = s.height * 0.5f;
    // One column more than there are sides: the last lies on the first but has u at the full
    // circumference, so the texture does not run backwards across the seam.
    for (int i = 0; i <= kSides; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
        const Vector3 n{std::cos(angle), 0, std::sin(angle)};
        const float u = angle * s.radius;
        Push(v, s.center + s.rotation * (n * s.radius + Vector3(0, -h, 0)), s.rotation * n, u, 0);
        Push(v, s.center + s.rotation * (n * s.radius + Vector3(0, h, 0)), s.rotation * n, u,
             s.height);
        if (i == kSides) break;
        // Counts from zero, so the side must come first in an empty v. Corners b + 2 and b + 3 are
        // pushed on the next pass, which is why the last column stops before this.
        const auto b = static_cast<std::uint32_t>(i * 2);
        for (const std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) idx.push_back(b + k);
    }
    // The caps repeat the rim positions because their normals point along the axis, not outwards
    // from it.
    for (const float sign : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(v.size());
        const Vector3 n = s.rotation * Vector3(0, sign, 0);
        Push(v, s.center + s.rotation * Vector3(0, sign * h, 0), n, 0, 0);
        for (int i = 0; i <= kSides; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
            const Vector3 local{std::cos(angle) * s.radius, sign * h, std::sin(angle) * s.radius};
            Push(v, s.center + s.rotation * local, n, local.x, local.z);
            if (i > 0) {
                const auto at = static_cast<std::uint32_t>(v.size()) - 1;
                for (const std::uint32_t k : {centre, at - 1, at}) idx.push_back(k);
            }
        }
    }
}

// Turns every triangle from `first` on so that it faces along its vertices' normals.
void FaceOutwards(const std::vector<WorldMeshVertex>& v, std::vector<std::uint32_t>& idx,
                  std::size_t first) {
    for (std::size_t t = first; t + 2 < idx.size(); t += 3) {
        const WorldMeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        const Vector3 normal = a.normal + b.normal + c.normal;
        // For a box's bottom face the cross product points up and the normals down, so 0, 1, 2
        // becomes 0, 2, 1.
        if (Vector3::Dot(face, normal) < 0) std::swap(idx[t + 1], idx[t + 2]);
    }
}

// Appends what `make` builds with indices counted from zero, as the part's own.
template <class Make>
void Append(WorldMeshPart& part, Make make) {
    std::vector<WorldMeshVertex> v;
    std::vector<std::uint32_t> idx;
    make(v, idx);
    // Must run before the shift, while the indices still refer to v. If the part already holds 24
    // vertices, index 0 then becomes 24.
    FaceOutwards(v, idx, 0);
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    part.vertices.insert(part.vertices.end(), v.begin(), v.end());
    for (const std::uint32_t i : idx) part.indices.push_back(base + i);
}

}  // namespace

void SolidMesh::Solid(const WorldSolid& solid, WorldMeshPart& part) {
    Append(part, [&](std::vector<WorldMeshVertex>& v, std::vector<std::uint32_t>& idx) {
        if (solid.shape == WorldSolidShape::Box) {
            Box(solid, v, idx);
        } else {
            Cylinder(solid, v, idx);
        }
    });
}

void SolidMesh::Plane(const WorldPlane& plane, WorldMeshPart& part) {
    Append(part, [&](std::vector<WorldMeshVertex>& v, std::vector<std::uint32_t>& idx) {
        const Vector3 n = plane.pose.yAxis();
        for (const engine::Vector2& c : plane.polygon) {
            Push(v, plane.pose.transformPoint({c.x, 0, c.y}), n, c.x, c.y);
        }
        // Five corners give 0 1 2, 0 2 3 and 0 3 4. Adding to i rather than subtracting from the
        // unsigned size keeps an empty polygon from wrapping round; under three corners give no
        // triangles.
        for (std::uint32_t i = 1; i + 1 < plane.polygon.size(); ++i) {
            for (const std::uint32_t k : {0u, i, i + 1}) idx.push_back(k);
        }
    });
}

bool SolidMesh::OnASolid(const WorldPlane& plane, const VirtualWorld& world) {
    const Vector3 normal = plane.pose.yAxis();
    const engine::Ray ray(plane.pose.position + normal * 0.01f, -normal);
    for (const WorldSolid& s : world.solids) {
        float distance = 0;
        Vector3 hitNormal;
        // The ray starts 1 cm above the plane, so a flush surface is met at 0.01 and one up to 1
        // cm beneath still counts.
        if (s.Raycast(ray, distance, hitNormal) && distance < 0.02f) return true;
    }
    return false;
}

}  // namespace platform::ar
