#include "platform/ar/CameraWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include <meshoptimizer.h>

#include "platform/ar/SolidMesh.h"

namespace platform::ar {
namespace {

using engine::Vector3;

// The part's vertices as the camera image takes them, and their middle (for the draw order).
engine::WorldPart MakePart(const WorldMeshPart& p, engine::Color color, engine::Surface surface,
                           bool plane) {
    engine::WorldPart part;
    part.vertices.reserve(p.vertices.size());
    Vector3 centre = Vector3::zero;
    for (const WorldMeshVertex& m : p.vertices) {
        const Vector3& a = m.position;
        part.vertices.push_back(
            {a.x, a.y, a.z, m.normal.x, m.normal.y, m.normal.z, m.uv.x, m.uv.y});
        centre += a / static_cast<float>(p.vertices.size());
    }
    part.indices = p.indices;
    part.color = color;
    part.surface = surface;
    part.plane = plane;
    part.centre = centre;
    return part;
}

// --- A 3D file's mesh ---

// A large part in pieces of at most kPieceTriangles, each a compact region (split at the
// median across its widest side) with its own vertices: pieces out of view are skipped,
// and the software renderer shades vertices on one thread.
constexpr std::size_t kPieceTriangles = 8192;

void Split(const WorldMeshPart& part, std::vector<std::uint32_t>& triangles, std::size_t first,
           std::size_t count, std::vector<WorldMeshPart>& out) {
    const auto centre = [&](std::uint32_t t) {
        return part.vertices[part.indices[3 * t]].position +
               part.vertices[part.indices[3 * t + 1]].position +
               part.vertices[part.indices[3 * t + 2]].position;
    };
    if (count > kPieceTriangles) {
        Vector3 min = centre(triangles[first]), max = min;
        for (std::size_t i = first; i < first + count; ++i) {
            min = Vector3::Min(min, centre(triangles[i]));
            max = Vector3::Max(max, centre(triangles[i]));
        }
        const Vector3 size = max - min;
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        const auto begin = triangles.begin() + static_cast<std::ptrdiff_t>(first);
        std::nth_element(
            begin, begin + static_cast<std::ptrdiff_t>(count / 2),
            begin + static_cast<std::ptrdiff_t>(count),
            [&](std::uint32_t a, std::uint32_t b) { return centre(a)[axis] < centre(b)[axis]; });
        Split(part, triangles, first, count / 2, out);
        Split(part, triangles, first + count / 2, count - count / 2, out);
        return;
    }
    WorldMeshPart& piece = out.emplace_back();
    piece.material = part.material;
    std::unordered_map<std::uint32_t, std::uint32_t> index;
    for (std::size_t i = first; i < first + count; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = part.indices[3 * triangles[i] + k];
            const auto [it, added] =
                index.emplace(v, static_cast<std::uint32_t>(piece.vertices.size()));
            if (added) piece.vertices.push_back(part.vertices[v]);
            piece.indices.push_back(it->second);
        }
    }
}

// How far the drawn surface may stray from the file's: a pixel at arm's length. Scans are
// meshed far finer than that, and the software renderer pays for every small triangle.
constexpr float kDrawTolerance = 0.001f;  // metres

// The part with its triangles merged where that moves the surface by at most
// kDrawTolerance. Edges of the mesh and seams of its normals and uv stay where they are.
WorldMeshPart Simplified(const WorldMeshPart& part) {
    WorldMeshPart out;
    out.material = part.material;
    out.vertices = part.vertices;
    const float* positions = &part.vertices[0].position.x;
    const float scale =
        meshopt_simplifyScale(positions, part.vertices.size(), sizeof(WorldMeshVertex));
    if (!(scale > kDrawTolerance)) {
        out.indices = part.indices;
        return out;
    }
    out.indices.resize(part.indices.size());
    out.indices.resize(meshopt_simplify(out.indices.data(), part.indices.data(),
                                        part.indices.size(), positions, part.vertices.size(),
                                        sizeof(WorldMeshVertex), 0, kDrawTolerance / scale));
    if (out.indices.empty()) out.indices = part.indices;
    return out;
}

void AddMesh(const WorldMesh& mesh, engine::CameraWorld& out) {
    for (const WorldTexture& t : mesh.textures) out.pictures.push_back({t.width, t.height, t.rgba});
    for (const WorldMeshPart& whole : mesh.parts) {
        if (whole.indices.empty()) continue;
        const WorldMaterial& material = mesh.materials[static_cast<std::size_t>(whole.material)];
        const WorldMeshPart simplified = Simplified(whole);
        std::vector<std::uint32_t> triangles(simplified.indices.size() / 3);
        for (std::size_t t = 0; t < triangles.size(); ++t)
            triangles[t] = static_cast<std::uint32_t>(t);
        std::vector<WorldMeshPart> pieces;
        Split(simplified, triangles, 0, triangles.size(), pieces);
        for (const WorldMeshPart& p : pieces) {
            engine::WorldPart part =
                MakePart(p, material.baseColor, engine::Surface::Plaster, false);
            part.fromFile = true;
            part.picture = material.texture;
            part.min = part.max = p.vertices[0].position;
            for (const WorldMeshVertex& v : p.vertices) {
                part.min = Vector3::Min(part.min, v.position);
                part.max = Vector3::Max(part.max, v.position);
            }
            out.parts.push_back(std::move(part));
        }
    }
}

}  // namespace

engine::CameraWorld BuildCameraWorld(const VirtualWorld& world) {
    engine::CameraWorld out;
    // A 3D file's planes were found in its mesh, which shows them already.
    if (world.mesh) {
        AddMesh(*world.mesh, out);
        return out;
    }
    for (const WorldSolid& s : world.solids) {
        WorldMeshPart part;
        SolidMesh::Solid(s, part);
        out.parts.push_back(MakePart(part, s.color, SurfaceForName(s.name), false));
    }
    // Drawn a little behind, a plane that no solid carries never fights with a face.
    for (const WorldPlane& p : world.planes) {
        if (SolidMesh::OnASolid(p, world)) continue;
        WorldMeshPart part;
        SolidMesh::Plane(p, part);
        const engine::Color grey =
            p.vertical ? engine::Color{0.88f, 0.87f, 0.84f} : engine::Color{0.6f, 0.56f, 0.5f};
        out.parts.push_back(MakePart(
            part, grey, p.vertical ? engine::Surface::Plaster : engine::Surface::Tiles, true));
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
