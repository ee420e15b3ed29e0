/*
 * Checks the shapes drawn over a measurement, apart from the measuring itself: the circle fitted
 * to a set of points and the filled polygon. Each test creates a drawer from the templates held by
 * the shared nodes object, hands it points and then reads back the fitted values, the child nodes
 * or the mesh. SetPoints both fits and draws the circle, while a polygon needs its corners stored
 * before Draw is called. Vertex and index order are compared exactly in places, so changing the
 * order in which a mesh is built breaks these tests even if the picture looks the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/measure/CircleDrawer.h"
#include "app/measure/Line.h"
#include "app/measure/PolygonDrawer.h"
#include "engine/core/Node.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Mesh;
using engine::Node;
using engine::Vector3;

class OverlayTest : public MeasureTest {
protected:
    CircleDrawer* MakeCircle() {
        return engine::Instantiate(nodes->circleTemplate, nodes->node())
            ->GetComponent<CircleDrawer>();
    }
    PolygonDrawer* MakePolygon(std::vector<Vector3> corners) {
        auto* drawer =
            engine::Instantiate(nodes->planeTemplate, nodes->node())->GetComponent<PolygonDrawer>();
        drawer->pts = std::move(corners);
        drawer->Draw();
        return drawer;
    }
    static const Mesh& MeshOf(const Node& node) {
        // The mesh is dereferenced without a check, so use this only after something has been
        // drawn. The test with two corners reads the filter itself, since there may be no mesh.
        return *node.GetComponent<engine::MeshFilter>()->mesh();
    }
};

// --- Circle ---

TEST_F(OverlayTest, CircleFitFindsRadiusAndCentreAtTheFirstPointsHeight) {
    CircleDrawer* circle = MakeCircle();
    // The fourth point repeats the first, as a closed figure does. The fit uses x and z only, and
    // the differing heights are replaced by the first point's 0.4.
    circle->SetPoints({{3, 0.4f, 2}, {1, 0.9f, 4}, {-1, -0.2f, 2}, {3, 0.4f, 2}});
    ASSERT_TRUE(circle->bValid);
    EXPECT_NEAR(circle->radius, 2.0f, 1e-5f);
    EXPECT_NEAR(circle->center.x, 1.0f, 1e-5f);
    EXPECT_EQ(circle->center.y, 0.4f);
    EXPECT_NEAR(circle->center.z, 2.0f, 1e-5f);
    for (const Vector3& p : circle->_points) EXPECT_EQ(p.y, 0.4f);
}

TEST_F(OverlayTest, CircleDrawsARadiusSegmentAndARingAtTheCentre) {
    CircleDrawer* circle = MakeCircle();
    circle->SetPoints({{3, 0, 2}, {1, 0, 4}, {-1, 0, 2}});
    ASSERT_TRUE(circle->bValid);
    Line* radius = circle->node()->GetComponentInChildren<Line>();
    ASSERT_TRUE(radius);
    EXPECT_TRUE(radius->bFinished);
    EXPECT_EQ(radius->GetStart(), (Vector3{1, 0, 2}));
    // The segment runs from the centre to the first point given, so its label shows the radius.
    EXPECT_EQ(radius->GetEnd(), (Vector3{3, 0, 2}));
    EXPECT_EQ(radius->text3D->GetComponent<engine::TextMesh>()->text(), "2.00m");

    Node* ring = circle->node()->Find("Circle");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->position(), (Vector3{1, 0, 2}));
    // 36 segments need 37 steps around the ring, with an outer and an inner vertex at each, which
    // makes 74.
    EXPECT_EQ(MeshOf(*ring).vertexCount(), 74);
    EXPECT_EQ(ring->GetComponent<engine::MeshRenderer>()->material(), circle->circleMaterial);
}

TEST_F(OverlayTest, CircleNeedsThreePointsOffOneLine) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
    };
    // Counting points is not enough. The last case has three entries but only two different
    // places, and the second has four that share one line, the closing copy included.
    const Case kCases[] = {
        {"two points", {{0, 0, 0}, {1, 0, 1}}},
        {"on a line along x", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
        {"on a slanted line", {{0.13f, 0, 0.27f}, {0.94f, 0, 1.08f}, {1.73f, 0, 1.87f}}},
        {"one point twice", {{0.5f, 0, 0.5f}, {1.5f, 0, 2}, {0.5f, 0, 0.5f}}},
    };
    for (const Case& c : kCases) {
        CircleDrawer* circle = MakeCircle();
        circle->SetPoints(c.points);
        EXPECT_FALSE(circle->bValid) << c.what;
        EXPECT_EQ(circle->node()->childCount(), 0u) << c.what << ": nothing is drawn";
    }
}

TEST_F(OverlayTest, RepeatedPointPullsANoisyFitTowardsIt) {
    const std::vector<Vector3> noisy = {
        {1.02f, 0, 0}, {0, 0, 0.97f}, {-1, 0, 0.05f}, {0.03f, 0, -1.01f}};
    CircleDrawer* once = MakeCircle();
    once->SetPoints(noisy);
    // The closing copy gives the first point double weight in the fit. These four points are not
    // quite on one circle, so the extra weight shows as a smaller distance between that point and
    // the ring.
    std::vector<Vector3> doubled = noisy;
    doubled.push_back(noisy[0]);
    CircleDrawer* twice = MakeCircle();
    twice->SetPoints(doubled);
    ASSERT_TRUE(once->bValid && twice->bValid);
    const auto gap = [&](const CircleDrawer& c) {
        const float dx = noisy[0].x - c.center.x, dz = noisy[0].z - c.center.z;
        return std::fabs(std::sqrt(dx * dx + dz * dz) - c.radius);
    };
    EXPECT_LT(gap(*twice), gap(*once));
}

TEST_F(OverlayTest, RingHasAnOuterAndAnInnerEdgeOf36Segments) {
    const std::shared_ptr<Mesh> ring = CircleDrawer::CreateRingMesh(2.0f, 1.8f, 360, 36);
    ASSERT_EQ(ring->vertexCount(), 74);
    ASSERT_EQ(ring->triangles().size(), 216u);
    EXPECT_TRUE(ring->normals().empty());
    for (int k = 0; k < 37; ++k) {
        // The angle falls from a full turn in steps of 10 degrees: k = 9 is 270 degrees, where the
        // outer vertex is (0, 0, -2) and its texture coordinate is (0.5, 0). Steps 0 and 36 share
        // a place but have separate vertices.
        const double theta = 2 * M_PI - k * 10 * M_PI / 180;
        const Vector3 outer = ring->vertices()[2 * k], inner = ring->vertices()[2 * k + 1];
        EXPECT_NEAR(outer.x, 2.0 * std::cos(theta), 1e-5) << k;
        EXPECT_NEAR(outer.z, 2.0 * std::sin(theta), 1e-5) << k;
        EXPECT_EQ(outer.y, 0.0f);
        EXPECT_NEAR(std::hypot(inner.x, inner.z), 1.8, 1e-5) << k;
        EXPECT_NEAR(ring->uv()[2 * k].x, outer.x / 2 * 0.5 + 0.5, 1e-6) << k;
        EXPECT_NEAR(ring->uv()[2 * k].y, outer.z / 2 * 0.5 + 0.5, 1e-6) << k;
    }
    const std::vector<int> firstTwo(ring->triangles().begin(), ring->triangles().begin() + 12);
    // Segment k uses the vertices 2k to 2k + 3, even ones outside and odd ones inside. The last
    // segment, k = 35, therefore ends at 72 and 73 instead of wrapping round to 0 and 1.
    EXPECT_EQ(firstTwo, (std::vector<int>{0, 3, 1, 2, 3, 0, 2, 5, 3, 4, 5, 2}));
    const std::vector<int> lastTwo(ring->triangles().end() - 6, ring->triangles().end());
    EXPECT_EQ(lastTwo, (std::vector<int>{70, 73, 71, 72, 73, 70}));
}

// --- Polygon ---

TEST_F(OverlayTest, SquareIsFilledByFourTrianglesMeetingInTheMiddle) {
    PolygonDrawer* square = MakePolygon({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    const Mesh& mesh = MeshOf(*square->node());
    // Each group of three is the middle, a corner and the next corner, and the last group wraps to
    // the first corner. Vertices are not shared between triangles, so the indices simply count up
    // to 11.
    const std::vector<Vector3> kVertices = {
        {0.5f, 0, 0.5f}, {0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0.5f}, {1, 0, 0}, {1, 0, 1},
        {0.5f, 0, 0.5f}, {1, 0, 1}, {0, 0, 1}, {0.5f, 0, 0.5f}, {0, 0, 1}, {0, 0, 0}};
    EXPECT_EQ(mesh.vertices(), kVertices);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(square->node()->GetComponent<engine::MeshRenderer>()->material(), square->material);
}

TEST_F(OverlayTest, TriangleIsFilledByThreeTrianglesAtItsCentroid) {
    PolygonDrawer* triangle = MakePolygon({{0, 0.75f, 0}, {3, 0.75f, 0}, {0, 0.75f, 3}});
    const Mesh& mesh = MeshOf(*triangle->node());
    ASSERT_EQ(mesh.vertexCount(), 9);
    // The middle is the mean of the corners: (0 + 3 + 0) / 3 = 1 in x and in z, at the corners'
    // own height.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(mesh.vertices()[3 * t], (Vector3{1, 0.75f, 1})) << t;
    EXPECT_EQ(mesh.triangles().size(), 9u);
}

TEST_F(OverlayTest, PolygonRedrawsTheSameMeshWhenItStarts) {
    PolygonDrawer* square = MakePolygon({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    const Mesh* mesh = &MeshOf(*square->node());
    RunFrames(1);
    EXPECT_EQ(&MeshOf(*square->node()), mesh);
    // The first frame draws a second time. A count still at 12 and not 24 shows that the old
    // contents were replaced, not added to.
    EXPECT_EQ(mesh->vertexCount(), 12);
}

TEST_F(OverlayTest, PolygonOfTwoCornersDrawsNothing) {
    PolygonDrawer* line = MakePolygon({{0, 0, 0}, {1, 0, 0}});
    RunFrames(1);
    const auto& mesh = line->node()->GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_TRUE(!mesh || mesh->vertexCount() == 0);
}

}  // namespace
}  // namespace Halvex::test
