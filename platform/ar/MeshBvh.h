#pragma once
// MeshBvh: a bounding-volume hierarchy over the triangles of a WorldMesh, so a hit test
// meets the nearest triangle without visiting every one. Built once when a world is
// loaded; read-only afterwards, so any thread may cast rays through it.
//
//   MeshBvh bvh(world.mesh);
//   float distance; engine::Vector3 normal;
//   if (bvh.Raycast(ray, distance, normal)) ... ray.GetPoint(distance) ...

#include <cstdint>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "platform/ar/WorldMesh.h"

namespace platform::ar {

class MeshBvh {
public:
    MeshBvh() = default;
    explicit MeshBvh(const WorldMesh& mesh);

    // The nearest triangle `ray` crosses, from either side: true with the distance along
    // the ray (> 0) and the triangle's unit normal turned towards the ray's origin. Misses
    // and a zero direction give false.
    bool Raycast(const engine::Ray& ray, float& distance, engine::Vector3& normal) const;

    std::size_t TriangleCount() const { return triangles_.size(); }
    bool Empty() const { return triangles_.empty(); }

private:
    struct Triangle {
        engine::Vector3 a, ab, ac;
    };
    struct Node {
        engine::Vector3 min, max;
        // A leaf holds `count` triangles from `first`; an inner node has count 0 and its
        // children at `first` and `first + 1`.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    void Split(std::uint32_t node, std::vector<engine::Vector3>& centres, int depth);

    std::vector<Triangle> triangles_;
    std::vector<Node> nodes_;
};

}  // namespace platform::ar
