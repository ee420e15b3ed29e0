/*
 * Checks the ray casts of MeshBvh in two ways: against a plain search through thousands of random
 * triangles, and on one triangle whose answer can be worked out by hand. The plain search returns
 * infinity for a miss, so its one number gives both the expected hit or miss and the expected
 * distance. Both sides get the same Ray, so their distances compare directly.
 */
#include "platform/ar/MeshBvh.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace platform::ar {
namespace {

using engine::Vector3;

// Where a ray first meets any triangle, by trying every one.
float Nearest(const WorldMesh& mesh, const engine::Ray& ray) {
    float best = std::numeric_limits<float>::infinity();
    for (const WorldMeshPart& part : mesh.parts) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const Vector3 a = part.vertices[part.indices[i]].position;
            const Vector3 ab = part.vertices[part.indices[i + 1]].position - a;
            const Vector3 ac = part.vertices[part.indices[i + 2]].position - a;
            // The Möller–Trumbore test: u and v place the hit along the edges ab and ac, and t is
            // its distance in lengths of ray.direction.
            const Vector3 p = Vector3::Cross(ray.direction, ac);
            const float det = Vector3::Dot(ab, p);
            // A determinant near zero means a ray parallel to the triangle, or a triangle without
            // area, and cannot be divided by. Its sign does not matter, so triangles are met from
            // both sides.
            if (std::fabs(det) < 1e-12f) continue;
            const Vector3 s = ray.origin - a;
            const float u = Vector3::Dot(s, p) / det;
            const Vector3 q = Vector3::Cross(s, ab);
            const float v = Vector3::Dot(ray.direction, q) / det;
            const float t = Vector3::Dot(ac, q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t < best) best = t;
        }
    }
    return best;
}

TEST(MeshBvh, MeetsTheSameNearestTriangleAsTryingEveryOne) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-3, 3), size(-0.3f, 0.3f);
    WorldMesh mesh;
    for (int p = 0; p < 3; ++p) {
        WorldMeshPart& part = mesh.parts.emplace_back();
        for (int t = 0; t < 1500; ++t) {
            const Vector3 c{place(random), place(random), place(random)};
            for (int k = 0; k < 3; ++k) {
                // Indices start at 0 again in each part, so a hierarchy that mixed up the parts
                // would meet other triangles.
                part.vertices.push_back(
                    {c + Vector3(size(random), size(random), size(random)), Vector3::up, {}});
                part.indices.push_back(static_cast<std::uint32_t>(part.vertices.size() - 1));
            }
        }
    }
    const MeshBvh bvh(mesh);
    EXPECT_EQ(bvh.TriangleCount(), 4500u);
    int hits = 0;
    for (int r = 0; r < 400; ++r) {
        const Vector3 origin{place(random) * 2, place(random) * 2, place(random) * 2};
        const Vector3 target{place(random), place(random), place(random)};
        const engine::Ray ray(origin, target - origin);
        float distance = 0;
        Vector3 normal;
        const float expected = Nearest(mesh, ray);
        const bool hit = bvh.Raycast(ray, distance, normal);
        ASSERT_EQ(hit, std::isfinite(expected)) << r;
        if (!hit) continue;
        ++hits;
        EXPECT_NEAR(distance, expected, 1e-4f) << r;
        EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
        // The corners lie at random, so the winding does too: the normal has to be turned against
        // the ray.
        EXPECT_LE(Vector3::Dot(normal, ray.direction), 0.0f) << "the normal faces the ray";
    }
    // Keeps the test from passing on misses alone.
    EXPECT_GT(hits, 100);
}

TEST(MeshBvh, MissesWithoutTrianglesOrDirection) {
    WorldMesh mesh;
    WorldMeshPart& part = mesh.parts.emplace_back();
    part.vertices = {{{-1, 0, -1}, Vector3::up, {}},
                     {{1, 0, -1}, Vector3::up, {}},
                     {{0, 0, 1}, Vector3::up, {}}};
    part.indices = {0, 1, 2};
    float distance = 0;
    Vector3 normal;
    // The triangle lies in y = 0 around the origin: the ray down from y = 1 meets it after 1, the
    // ray up leaves it behind.
    EXPECT_TRUE(MeshBvh(mesh).Raycast(engine::Ray({0, 1, 0}, {0, -1, 0}), distance, normal));
    EXPECT_FLOAT_EQ(distance, 1.0f);
    EXPECT_FALSE(MeshBvh(mesh).Raycast(engine::Ray({0, 1, 0}, {0, 1, 0}), distance, normal));
    EXPECT_FALSE(MeshBvh(mesh).Raycast(engine::Ray({0, 1, 0}, Vector3::zero), distance, normal));
    EXPECT_FALSE(
        MeshBvh(WorldMesh{}).Raycast(engine::Ray({0, 1, 0}, {0, -1, 0}), distance, normal));
}

}  // namespace
}  // namespace platform::ar
