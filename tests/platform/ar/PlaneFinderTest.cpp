#include "platform/ar/PlaneFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "engine/math/Polygon.h"
#include "tests/support/MeshFiles.h"

namespace platform::ar {
namespace {

using engine::Vector2;
using engine::Vector3;
using testsupport::AddQuad;

double Area(const std::vector<Vector2>& polygon) {
    return std::fabs(engine::SignedArea(polygon));
}

// A horizontal rectangle x0…x1, z0…z1 at height y, facing up (or down).
void Floorish(WorldMeshPart& part, float x0, float x1, float z0, float z1, float y, int cells,
              bool up = true) {
    AddQuad(part, {x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1},
            up ? Vector3::up : Vector3::down, cells);
}

struct Expected {
    bool vertical;
    Vector3 normal;
    float offset;  // along the normal
    double area;
    double recognizeAfter;
};

TEST(PlaneFinder, FindsEachLevelAndUprightSurfaceOnceWithItsSizeAndPlace) {
    WorldMesh mesh;
    WorldMeshPart& part = mesh.parts.emplace_back();
    // A floor of many triangles, a table top, two stool tops at one height far apart, a
    // wall facing -z, an L-shaped shelf (its outline is not its hull), a ceiling.
    Floorish(part, -2, 2, -2.5f, 2.5f, 0, 8);
    Floorish(part, -0.6f, 0.6f, 0.2f, 0.8f, 0.75f, 1);
    Floorish(part, -1.2f, -0.8f, 1.0f, 1.4f, 0.45f, 2);
    Floorish(part, 1.0f, 1.4f, -1.4f, -1.0f, 0.45f, 2);
    AddQuad(part, {-2, 0, 2.5f}, {2, 0, 2.5f}, {2, 2.5f, 2.5f}, {-2, 2.5f, 2.5f}, {0, 0, -1}, 4);
    Floorish(part, 1.0f, 1.3f, 2.0f, 2.3f, 1.2f, 1);  // the L's corner,
    Floorish(part, 1.3f, 1.8f, 2.0f, 2.3f, 1.2f, 1);  // its long arm
    Floorish(part, 1.0f, 1.3f, 1.4f, 2.0f, 1.2f, 1);  // and its short one, edge to edge
    Floorish(part, -2, 2, -2.5f, 2.5f, 2.5f, 2, /*up=*/false);
    // Not planes: a tile too small, a strip too narrow, a ramp too steep for either kind.
    Floorish(part, 1.5f, 1.65f, 0, 0.15f, 0.3f, 1);
    Floorish(part, -1.5f, 1.5f, -2.0f, -1.92f, 0.9f, 1);
    AddQuad(part, {0, 0, -1}, {1, 0, -1}, {1, 0.5f, -0.2f}, {0, 0.5f, -0.2f},
            Vector3(0, 0.85f, -0.53f).normalized(), 1);

    const std::vector<WorldPlane> planes = PlaneFinder::Find(mesh);
    const Expected expected[] = {
        {false, Vector3::up, 0.0f, 20.0, 1.5},         // floor
        {false, Vector3::down, -2.5f, 20.0, 3.0},      // ceiling
        {true, {0, 0, -1}, -2.5f, 10.0, 3.0},          // wall
        {false, Vector3::up, 0.75f, 0.72, 1.0},        // table
        {false, Vector3::up, 1.2f, 0.24 + 0.18, 2.0},  // the L, its notch kept
        {false, Vector3::up, 0.45f, 0.16, 2.0},        // stool tops
        {false, Vector3::up, 0.45f, 0.16, 2.0},
    };
    ASSERT_EQ(planes.size(), std::size(expected));
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const WorldPlane& p = planes[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.vertical, e.vertical);
        const Vector3 normal = p.pose.yAxis();
        EXPECT_NEAR(Vector3::Dot(normal, e.normal), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(p.pose.position, normal), e.offset, 1e-5f);
        EXPECT_NEAR(Area(p.polygon), e.area, e.area * 1e-4);
        EXPECT_DOUBLE_EQ(p.recognizeAfter, e.recognizeAfter);
    }
    // The two stool tops are two planes, each around its own stool.
    const Vector3 a = planes[5].pose.position, b = planes[6].pose.position;
    EXPECT_GT((a - b).magnitude(), 2.0f);
}

TEST(PlaneFinder, AveragesAScannedSurfaceIntoOneLevelPlane) {
    // A floor whose corners wobble by up to 4 mm, as a scan's do, and a table 20 cm below
    // a shelf whose scan is just as rough.
    WorldMesh mesh;
    WorldMeshPart& part = mesh.parts.emplace_back();
    Floorish(part, -1.5f, 1.5f, -1.5f, 1.5f, 0, 12);
    Floorish(part, -0.4f, 0.4f, -0.3f, 0.3f, 0.7f, 6);
    // Each corner moves once, however many triangles share it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> wobble(-0.004f, 0.004f);
    std::map<std::pair<long, long>, float> moved;
    for (WorldMeshVertex& v : part.vertices) {
        const auto key =
            std::pair{std::lround(v.position.x * 1e4f), std::lround(v.position.z * 1e4f)};
        const auto [it, added] = moved.emplace(key, 0.0f);
        if (added) it->second = wobble(random);
        v.position.y += it->second;
    }

    const std::vector<WorldPlane> planes = PlaneFinder::Find(mesh);
    ASSERT_EQ(planes.size(), 2u);
    EXPECT_NEAR(planes[0].pose.position.y, 0.0f, 0.002f);
    EXPECT_NEAR(planes[1].pose.position.y, 0.7f, 0.002f);
    EXPECT_NEAR(planes[0].pose.yAxis().y, 1.0f, 1e-6f);
    EXPECT_NEAR(Area(planes[1].polygon), 0.48, 0.48 * 0.01);
}

// Even-odd, as the session's hit tests decide.
bool Inside(const std::vector<Vector2>& polygon, float x, float z) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 &a = polygon[i], &b = polygon[j];
        if ((a.y > z) != (b.y > z) && x < (b.x - a.x) * (z - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

TEST(PlaneFinder, JoinsFacesAtTJunctionsAndKeepsAWindowsHole) {
    // A wall facing -z, 4 m × 2.5 m, built as exporters do around a window 1.6 m × 1.2 m
    // from 0.9 m up: two full-height pieces beside it, one below and one above, whose
    // corners lie on the middle of the side pieces' edges.
    WorldMesh mesh;
    WorldMeshPart& part = mesh.parts.emplace_back();
    const auto piece = [&](float x0, float x1, float y0, float y1) {
        AddQuad(part, {x0, y0, 2}, {x1, y0, 2}, {x1, y1, 2}, {x0, y1, 2}, {0, 0, -1});
    };
    piece(-2, -0.8f, 0, 2.5f);
    piece(0.8f, 2, 0, 2.5f);
    piece(-0.8f, 0.8f, 0, 0.9f);
    piece(-0.8f, 0.8f, 2.1f, 2.5f);
    const std::vector<WorldPlane> planes = PlaneFinder::Find(mesh);
    ASSERT_EQ(planes.size(), 1u);
    const WorldPlane& wall = planes[0];
    EXPECT_NEAR(Area(wall.polygon), 10.0 - 1.6 * 1.2, 1e-4);
    const auto inside = [&](Vector3 p) {
        const Vector3 local = wall.pose.inverseTransformPoint(p);
        return Inside(wall.polygon, local.x, local.z);
    };
    EXPECT_TRUE(inside({-1.5f, 1.5f, 2}));
    EXPECT_TRUE(inside({0, 0.5f, 2}));
    EXPECT_FALSE(inside({0, 1.5f, 2})) << "the window is no wall";
    EXPECT_FALSE(inside({2.5f, 1.5f, 2}));
}

TEST(PlaneFinder, SeparatesSurfacesThatTouchAtACornerAndDropsHiddenFaces) {
    // Two squares touching at one corner are two planes; a box standing on the floor has
    // its bottom face to face with the floor, where no camera sees it, and a strip of
    // floor edge with two wall ends on its corners is too narrow to be a plane at all.
    WorldMesh mesh;
    WorldMeshPart& part = mesh.parts.emplace_back();
    Floorish(part, 0, 1, 0, 1, 0.5f, 1);
    Floorish(part, 1, 2, 1, 2, 0.5f, 1);
    Floorish(part, -3, 3, -3, 3, 0, 2);
    Floorish(part, -2, -1.5f, -2, -1.6f, 0, 1, /*up=*/false);
    AddQuad(part, {-3, -0.05f, -3}, {3, -0.05f, -3}, {3, 0, -3}, {-3, 0, -3}, {0, 0, -1});
    AddQuad(part, {-3.1f, 0, -3}, {-3, 0, -3}, {-3, 2.5f, -3}, {-3.1f, 2.5f, -3}, {0, 0, -1});
    AddQuad(part, {3, 0, -3}, {3.1f, 0, -3}, {3.1f, 2.5f, -3}, {3, 2.5f, -3}, {0, 0, -1});
    const std::vector<WorldPlane> planes = PlaneFinder::Find(mesh);
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_NEAR(Area(planes[0].polygon), 36.0, 1e-4);
    EXPECT_NEAR(Area(planes[1].polygon), 1.0, 1e-5);
    EXPECT_NEAR(Area(planes[2].polygon), 1.0, 1e-5);
    const auto middle = [](const WorldPlane& p) {
        Vector3 sum = Vector3::zero;
        for (const Vector2& c : p.polygon) sum += p.pose.transformPoint({c.x, 0, c.y});
        return sum / static_cast<float>(p.polygon.size());
    };
    EXPECT_GT((middle(planes[1]) - middle(planes[2])).magnitude(), 1.0f);
}

}  // namespace
}  // namespace platform::ar
