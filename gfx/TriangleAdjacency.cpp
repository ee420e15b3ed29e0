/*
 * Turns a triangle list into one with adjacency in two passes over the triangles. Vertices are
 * first reduced to corner ids by position; the first pass then records, for each directed edge
 * between corners, the vertex opposite it, and the second looks up each edge's neighbour there.
 * The output names original vertex indices, not corner ids.
 */
#include "gfx/TriangleAdjacency.h"

#include <cstring>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace gfx {
namespace {

// Hashes the raw bits to agree with PositionEqual, which compares bytes: 0.0 and -0.0 therefore
// count as different positions.
struct PositionHash {
    std::size_t operator()(const engine::Vector3& p) const {
        std::uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        return (bits[0] * 73856093u) ^ (bits[1] * 19349663u) ^ (bits[2] * 83492791u);
    }
};
struct PositionEqual {
    bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

}  // namespace

std::vector<std::uint32_t> TriangleAdjacency(const engine::Mesh& mesh) {
    const std::vector<engine::Vector3>& vertices = mesh.vertices();
    const std::vector<int>& triangles = mesh.triangles();
    const std::size_t count = triangles.size() / 3;

    // One corner id per distinct position.
    std::unordered_map<engine::Vector3, std::uint32_t, PositionHash, PositionEqual> ids;
    std::vector<std::uint32_t> corner(vertices.size());
    // An emplace that finds the position already present changes nothing, so duplicates share the
    // first id.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        corner[i] = ids.emplace(vertices[i], static_cast<std::uint32_t>(ids.size())).first->second;

    // Each directed edge (a, b) names the vertex that faces it in its triangle.
    auto key = [](std::uint32_t a, std::uint32_t b) {
        return (static_cast<std::uint64_t>(a) << 32) | b;
    };
    std::unordered_map<std::uint64_t, std::uint32_t> facing;
    facing.reserve(count * 3);
    for (std::size_t t = 0; t < count; ++t) {
        const int* v = &triangles[3 * t];
        for (int e = 0; e < 3; ++e) {
            const auto a = static_cast<std::uint32_t>(v[e]),
                       b = static_cast<std::uint32_t>(v[(e + 1) % 3]);
            // The first triangle to claim a directed edge keeps it; later ones with the same
            // direction are ignored.
            facing.emplace(key(corner[a], corner[b]), static_cast<std::uint32_t>(v[(e + 2) % 3]));
        }
    }

    std::vector<std::uint32_t> out;
    out.reserve(count * 6);
    for (std::size_t t = 0; t < count; ++t) {
        const int* v = &triangles[3 * t];
        for (int e = 0; e < 3; ++e) {
            const auto a = static_cast<std::uint32_t>(v[e]),
                       b = static_cast<std::uint32_t>(v[(e + 1) % 3]);
            const auto own = static_cast<std::uint32_t>(v[(e + 2) % 3]);
            // The neighbour runs the shared edge the other way when the winding agrees, the
            // same way when it does not.
            auto found = facing.find(key(corner[b], corner[a]));
            if (found == facing.end()) {
                found = facing.find(key(corner[a], corner[b]));
                // The triangle registered this direction itself, so finding its own third vertex
                // means no neighbour. Triangles (0,1,2) and (2,1,3) with distinct positions give
                // 0,2,1,3,2,1 for the first: only edge 1-2 is shared.
                if (found != facing.end() && found->second == own) found = facing.end();
            }
            out.push_back(a);
            out.push_back(found == facing.end() ? own : found->second);
        }
    }
    return out;
}

}  // namespace gfx
