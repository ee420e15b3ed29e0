/*
 * Checks the index list that TriangleAdjacency builds from a mesh, using one triangle and two ways
 * of splitting a square.
 */
#include "gfx/TriangleAdjacency.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace {

using engine::Vector3;

}  // namespace

TEST(TriangleAdjacencyTest, FacesJoinByPositionAndOpenEdgesNameTheirOwnCorner) {
    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        std::vector<std::uint32_t> expected;
    };
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
    // Each triangle gives six indices: every corner is followed by the vertex opposite the edge
    // that starts there. For 0, 1, 2 alone, edge 0-1 has no neighbour and takes the triangle's own
    // corner 2.
    const Case cases[] = {
        {"one triangle: every edge open", {a, b, c}, {0, 1, 2}, {0, 2, 1, 0, 2, 1}},
        {"shared vertices",
         {a, b, c, d},
         {0, 1, 2, 0, 2, 3},
         // edge c-a of the first faces d; edge a-c of the second faces b
         {0, 2, 1, 0, 2, 3, 0, 1, 2, 0, 3, 2}},
        {"own vertices at the same positions",
         {a, b, c, a, c, d},
         {0, 1, 2, 3, 4, 5},
         {0, 2, 1, 0, 2, 5, 3, 1, 4, 3, 5, 4}},
    };
    for (const Case& k : cases) {
        engine::Mesh mesh("m");
        mesh.setVertices(k.vertices);
        mesh.setTriangles(k.triangles);
        EXPECT_EQ(gfx::TriangleAdjacency(mesh), k.expected) << k.name;
    }
}
