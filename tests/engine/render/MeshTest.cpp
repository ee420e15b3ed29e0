/*
 * Checks how a mesh takes in vertices, triangles and per-vertex attributes, derives normals and
 * bounds from them, and turns down edits that would break it. Vertices go in before triangles,
 * because triangle indices are checked against the vertex count. A setter reports refusal through
 * its bool result and leaves the reason in the log, so tests read both. The log is static state
 * shared by the whole process, which is why the fixture empties it before a test starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Without this, a Log::Contains check could be met by a message left over from an earlier
        // test.
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }
};

// A 2 x 1 quad lying at y = 0.5, wound clockwise as seen from above.
Mesh FlatQuad() {
    Mesh mesh("Quad");
    // EXPECT is used instead of ASSERT because gtest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_TRUE(mesh.setVertices({{0, 0.5f, 0}, {0, 0.5f, 1}, {2, 0.5f, 1}, {2, 0.5f, 0}}));
    EXPECT_TRUE(mesh.setTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

TEST_F(MeshTest, FlatQuadFacesUpAndIsBoxedByItsCorners) {
    Mesh mesh = FlatQuad();
    mesh.RecalculateNormals();
    // An empty list would let the loop below pass without checking anything, so the size is
    // asserted first.
    ASSERT_EQ(mesh.normals().size(), 4u);
    for (const Vector3& n : mesh.normals()) EXPECT_TRUE(Near(n, {0, 1, 0}));

    // The corners span 0 to 2 in x and 0 to 1 in z, which puts the centre at (1, 0.5, 0.5).
    // Extents are half sizes, hence 1 and 0.5, with 0 for the flat y axis.
    EXPECT_TRUE(Near(mesh.bounds().center, {1, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(mesh.bounds().extents, {1, 0, 0.5f}));

    // The other winding shows the other side.
    ASSERT_TRUE(mesh.setTriangles({0, 2, 1, 0, 3, 2}));
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_TRUE(Near(n, {0, -1, 0}));
}

TEST_F(MeshTest, SharedVertexNormalLeansTowardsTheLargerFace) {
    // Vertex 0 is shared by a 2 m² face facing +y and a 0.5 m² face facing +x.
    Mesh mesh;
    ASSERT_TRUE(mesh.setVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    // The edge cross products are (0, 0, 2) x (2, 0, 0) = (0, 4, 0) and (0, 1, 0) x (0, 0, 1) =
    // (1, 0, 0). Their length is twice the face area, so adding them before normalising weights
    // faces by area: the sum (1, 4, 0) gives y / x = 4. Averaging unit normals would give 1.
    ASSERT_TRUE(mesh.setTriangles({0, 1, 2, 0, 3, 4}));
    mesh.RecalculateNormals();
    const Vector3 shared = mesh.normals()[0];
    EXPECT_NEAR(shared.magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(shared.y / shared.x, 4.0f, 1e-5f);
    EXPECT_TRUE(Near(mesh.normals()[1], {0, 1, 0}));
    EXPECT_TRUE(Near(mesh.normals()[3], {1, 0, 0}));
}

TEST_F(MeshTest, NormalsOfAMillimetreTubePointOutward) {
    // The measured segment's bar: 12 sides of 2 mm radius, here only 1 mm long, so that
    // each face is about a square millimetre.
    constexpr int kSides = 12;
    constexpr float kRadius = 0.002f, kLength = 0.001f;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < kSides; ++i) {
        const double angle = i * 2.0 * M_PI / kSides;
        const Vector3 o(static_cast<float>(kRadius * std::cos(angle)),
                        static_cast<float>(kRadius * std::sin(angle)), 0);
        vertices.push_back(o);
        vertices.push_back(o + Vector3(0, 0, kLength));
        // The count is taken after this pass's two vertices are pushed, so n names the first
        // vertex of the next pair and the quad joins that pair to the one after it. On the last
        // pass n is 24, and the modulo turns 24, 26, 25 into 0, 2, 1, which closes the tube.
        const int n = static_cast<int>(vertices.size());
        for (int index : {n, n + 2, n + 1, n + 2, n + 3, n + 1}) {
            triangles.push_back(index % (2 * kSides));
        }
    }
    Mesh mesh("Cylinder");
    ASSERT_TRUE(mesh.setVertices(vertices));
    ASSERT_TRUE(mesh.setTriangles(triangles));
    // At this size the cross product of two triangle edges is only about 1e-6 long. Code that took
    // so short a vector for zero would leave no unit normal, and the magnitude check below would
    // fail.
    mesh.RecalculateNormals();
    // Each vertex sits between two sides 30° apart, so its normal is within 15° of the
    // radial direction, across the tube's axis.
    const float kCos15 = static_cast<float>(std::cos(M_PI / 12));
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 n = mesh.normals()[i];
        const Vector3 outward = Vector3(vertices[i].x, vertices[i].y, 0).normalized();
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(n.z, 0.0f, 1e-5f) << "vertex " << i;
        EXPECT_GE(Vector3::Dot(n, outward), kCos15) << "vertex " << i;
    }
    // With 12 sides there are vertices at 0°, 90°, 180° and 270°, so the box spans the full
    // diameter in both x and y.
    EXPECT_TRUE(Near(mesh.bounds().size(), {2 * kRadius, 2 * kRadius, kLength}));
}

// Covers an incomplete triangle, an index equal to the vertex count and a negative index. Each
// case gets a fresh quad, so one refusal can't affect the next.
TEST_F(MeshTest, BadTriangleListIsRefusedAndChangesNothing) {
    struct Case {
        std::vector<int> triangles;
        const char* why;
    };
    const Case kCases[] = {
        {{0, 1}, "not a multiple of 3"},
        {{0, 1, 2, 3}, "not a multiple of 3"},
        {{0, 1, 4}, "outside the 4 vertices"},
        {{0, -1, 2}, "outside the 4 vertices"},
    };
    for (const auto& c : kCases) {
        Mesh mesh = FlatQuad();
        const std::vector<int> before = mesh.triangles();
        const Bounds bounds = mesh.bounds();
        // Emptied after the quad is built, so that the single entry counted below can only come
        // from the refused call.
        Log::Clear();
        EXPECT_FALSE(mesh.setTriangles(c.triangles)) << c.why;
        EXPECT_EQ(mesh.triangles(), before) << c.why;
        EXPECT_EQ(mesh.bounds(), bounds) << c.why;
        ASSERT_EQ(Log::Entries().size(), 1u) << c.why;
        EXPECT_EQ(Log::Entries()[0].level, LogLevel::Error);
        EXPECT_NE(Log::Entries()[0].text.find("[Mesh] 'Quad': "), std::string::npos);
        EXPECT_NE(Log::Entries()[0].text.find(c.why), std::string::npos) << Log::Entries()[0].text;
    }
}

TEST_F(MeshTest, VerticesCannotShrinkBelowTheIndicesInUse) {
    Mesh mesh = FlatQuad();
    // The quad's triangles still use index 3, while three vertices allow only 0 to 2. The index
    // list has to be cut down first, as is done below, and then the same three vertices are
    // accepted.
    EXPECT_FALSE(mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_TRUE(Log::Contains("too few for triangle index 3"));

    ASSERT_TRUE(mesh.setTriangles({0, 1, 2}));
    EXPECT_TRUE(mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(mesh.vertexCount(), 3);
}

TEST_F(MeshTest, AttributesMatchTheVertexCount) {
    Mesh mesh = FlatQuad();
    EXPECT_FALSE(mesh.setUv({{0, 0}, {1, 1}}));
    EXPECT_TRUE(Log::Contains("2 uv for 4 vertices"));
    EXPECT_FALSE(mesh.setColors({Color::red}));
    EXPECT_FALSE(mesh.setNormals({{0, 1, 0}}));
    ASSERT_TRUE(mesh.setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    ASSERT_TRUE(mesh.setColors({Color::red, Color::red, Color::red, Color::red}));

    // Moving the same vertices keeps their attributes; a new count drops them.
    ASSERT_TRUE(mesh.setVertices({{0, 1, 0}, {0, 1, 1}, {2, 1, 1}, {2, 1, 0}}));
    EXPECT_EQ(mesh.uv().size(), 4u);
    EXPECT_EQ(mesh.colors().size(), 4u);
    ASSERT_TRUE(mesh.setVertices({{0, 1, 0}, {0, 1, 1}, {2, 1, 1}, {2, 1, 0}, {3, 1, 0}}));
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_TRUE(mesh.colors().empty());
    // An empty list is accepted although the mesh has five vertices: it means no uv at all, not a
    // wrong count.
    EXPECT_TRUE(mesh.setUv({}));
}

TEST_F(MeshTest, ClearEmptiesTheGeometryButKeepsTheName) {
    Mesh mesh = FlatQuad();
    mesh.RecalculateNormals();
    mesh.Clear();
    EXPECT_EQ(mesh.name(), "Quad");
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(mesh.normals().empty());
    EXPECT_EQ(mesh.bounds(), Bounds());
    // A cleared mesh takes a new figure with fewer vertices at once.
    EXPECT_TRUE(mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    EXPECT_TRUE(mesh.setTriangles({0, 1, 2}));
}

TEST_F(MeshTest, UploadedMeshRefusesEditsButKeepsItsData) {
    Mesh mesh = FlatQuad();
    // Uploading alone does not lock the mesh; only the flag does, and the lock then holds for the
    // setters and for Clear.
    mesh.UploadMeshData(/*markNoLongerReadable=*/false);
    EXPECT_TRUE(mesh.isReadable());
    mesh.UploadMeshData(/*markNoLongerReadable=*/true);
    EXPECT_FALSE(mesh.isReadable());
    EXPECT_FALSE(mesh.setVertices({}));
    EXPECT_FALSE(mesh.setTriangles({0, 1, 2}));
    // Clear is called without a result to test, so its refusal shows in the log text and in the
    // four vertices and six indices that remain.
    mesh.Clear();
    EXPECT_TRUE(Log::Contains("[Mesh] 'Quad': not readable after upload"));
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.triangles().size(), 6u);
}

}  // namespace
}  // namespace engine
