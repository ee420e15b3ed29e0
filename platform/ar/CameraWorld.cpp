#include "platform/ar/CameraWorld.h"

#include <cmath>
#include <utility>

namespace platform::ar {
namespace {

using engine::Vector3;
using engine::WorldVertex;

constexpr int kCylinderSides = 48;

void Push(std::vector<WorldVertex>& v, Vector3 p, Vector3 n, float u, float t) {
    v.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, t});
}

// A box: four corners a face, uv in metres along the face so textures keep their scale.
void Box(const WorldSolid& s, std::vector<WorldVertex>& v, std::vector<std::uint32_t>& idx) {
    const Vector3 half = s.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            Vector3 n = Vector3::zero;
            n[axis] = sign;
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

void Cylinder(const WorldSolid& s, std::vector<WorldVertex>& v, std::vector<std::uint32_t>& idx) {
    const float h = s.height * 0.5f;
    for (int i = 0; i <= kCylinderSides; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kCylinderSides;
        const Vector3 n{std::cos(angle), 0, std::sin(angle)};
        const float u = angle * s.radius;
        Push(v, s.center + s.rotation * (n * s.radius + Vector3(0, -h, 0)), s.rotation * n, u, 0);
        Push(v, s.center + s.rotation * (n * s.radius + Vector3(0, h, 0)), s.rotation * n, u,
             s.height);
        if (i == kCylinderSides) break;
        const auto b = static_cast<std::uint32_t>(i * 2);
        for (const std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) idx.push_back(b + k);
    }
    for (const float sign : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(v.size());
        const Vector3 n = s.rotation * Vector3(0, sign, 0);
        Push(v, s.center + s.rotation * Vector3(0, sign * h, 0), n, 0, 0);
        for (int i = 0; i <= kCylinderSides; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kCylinderSides;
            const Vector3 local{std::cos(angle) * s.radius, sign * h, std::sin(angle) * s.radius};
            Push(v, s.center + s.rotation * local, n, local.x, local.z);
            if (i > 0) {
                const auto at = static_cast<std::uint32_t>(v.size()) - 1;
                for (const std::uint32_t k : {centre, at - 1, at}) idx.push_back(k);
            }
        }
    }
}

void PlaneFan(const WorldPlane& p, std::vector<WorldVertex>& v, std::vector<std::uint32_t>& idx) {
    const Vector3 n = p.pose.yAxis();
    for (const engine::Vector2& c : p.polygon)
        Push(v, p.pose.transformPoint({c.x, 0, c.y}), n, c.x, c.y);
    for (std::uint32_t i = 1; i + 1 < p.polygon.size(); ++i) {
        for (const std::uint32_t k : {0u, i, i + 1}) idx.push_back(k);
    }
}

// Turns every triangle so that, by the right-hand rule in world coordinates, it faces
// along its vertices' normals (the solids are closed, so the back faces can be culled).
void FaceOutwards(const std::vector<WorldVertex>& v, std::vector<std::uint32_t>& idx) {
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const WorldVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        const Vector3 face =
            Vector3::Cross({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
        const Vector3 normal{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
        if (Vector3::Dot(face, normal) < 0) std::swap(idx[t + 1], idx[t + 2]);
    }
}

// Whether a solid's surface holds the plane's centre (a ray from just above it meets one).
bool OnASolid(const WorldPlane& p, const VirtualWorld& world) {
    const Vector3 normal = p.pose.yAxis();
    const engine::Ray ray(p.pose.position + normal * 0.01f, -normal);
    for (const WorldSolid& s : world.solids) {
        float distance = 0;
        Vector3 hitNormal;
        if (s.raycast(ray, distance, hitNormal) && distance < 0.02f) return true;
    }
    return false;
}

engine::WorldPart MakePart(std::vector<WorldVertex> v, std::vector<std::uint32_t> idx,
                           engine::Color color, engine::Surface surface, bool plane) {
    FaceOutwards(v, idx);
    Vector3 centre = Vector3::zero;
    for (const WorldVertex& m : v) centre += Vector3(m.x, m.y, m.z) / static_cast<float>(v.size());
    return {std::move(v), std::move(idx), color, surface, plane, centre};
}

}  // namespace

engine::CameraWorld BuildCameraWorld(const VirtualWorld& world) {
    engine::CameraWorld out;
    for (const WorldSolid& s : world.solids) {
        std::vector<WorldVertex> v;
        std::vector<std::uint32_t> idx;
        if (s.shape == WorldSolidShape::Box) {
            Box(s, v, idx);
        } else {
            Cylinder(s, v, idx);
        }
        out.parts.push_back(
            MakePart(std::move(v), std::move(idx), s.color, SurfaceForName(s.name), false));
    }
    // Drawn a little behind, a plane that no solid carries never fights with a face.
    for (const WorldPlane& p : world.planes) {
        if (OnASolid(p, world)) continue;
        std::vector<WorldVertex> v;
        std::vector<std::uint32_t> idx;
        PlaneFan(p, v, idx);
        const engine::Color grey =
            p.vertical ? engine::Color{0.88f, 0.87f, 0.84f} : engine::Color{0.6f, 0.56f, 0.5f};
        out.parts.push_back(MakePart(std::move(v), std::move(idx), grey,
                                     p.vertical ? engine::Surface::Plaster : engine::Surface::Tiles,
                                     true));
    }
    return out;
}

engine::Surface SurfaceForName(std::string_view name) {
    using engine::Surface;
    const auto has = [&](std::string_view word) {
        return name.find(word) != std::string_view::npos;
    };
    if (has("floor")) return Surface::Wood;
    if (has("table")) return Surface::Wood;
    if (has("wall")) return Surface::Plaster;
    if (has("box")) return Surface::Cardboard;
    if (has("stool") || has("chair")) return Surface::Painted;
    if (has("tile")) return Surface::Tiles;
    return Surface::Plaster;
}

}  // namespace platform::ar
