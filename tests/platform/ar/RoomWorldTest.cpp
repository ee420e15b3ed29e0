// The default room: what docs/worlds.md promises about it, seen through the engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "platform/ar/ArSession.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using engine::Vector3;
using test::ArTest;

// The numbers run from 1 to 6 in this order and plane() compares them with ArPlane::id(), so
// moving or inserting an enumerator makes the tests look up the wrong surfaces.
enum RoomPlane { kFloor = 1, kBackWall, kLeftWall, kTableTop, kBoxTop, kStoolTop };

class RoomWorldTest : public ArTest {
protected:
    // The assertion ends SetUp before an empty optional could be dereferenced, and gtest then
    // skips the test body. The phone is placed last because its pose comes from the fixture's
    // world, which useWorld has to receive first.
    void SetUp() override {
        std::string error;
        std::optional<VirtualWorld> room =
            VirtualWorld::LoadAsset(VirtualWorld::kDefaultAsset, error);
        ASSERT_TRUE(room) << error;
        useWorld(*room);
        state.SetCameraPose(world.phoneStart.position, world.phoneStart.rotation);
    }

    // Searches what the session has recognised so far and gives null for a plane not yet found.
    // Tests use that null to check that a plane is still unseen at a given time.
    const ArPlane* plane(int id) const {
        for (const ArPlane* p : session->allPlanes()) {
            if (p->id() == id) return p;
        }
        return nullptr;
    }

    // Looks at each plane long enough for it to be recognised.
    void recogniseAll() {
        // Each target is the centre of one plane, in the order of RoomPlane.
        for (const Vector3 target :
             {Vector3(0, 0, 0), Vector3(0, 1.25f, 2.5f), Vector3(-2, 1.25f, 0),
              Vector3(0, 0.75f, 0.5f), Vector3(1, 0.25f, 1.5f), Vector3(-1, 0.45f, 1.2f)}) {
            aim({0, 1.5f, -1}, target);
            // The start pose test expects the back wall within 3 s, so each target gets that long;
            // the six together take 18 s of session time.
            runSeconds(3.0);
        }
        // A failed assertion here leaves just this helper, not the calling test, so callers still
        // check the pointers they look up.
        ASSERT_EQ(session->allPlanes().size(), 6u);
    }
};

TEST_F(RoomWorldTest, StartPoseSeesTableFloorAndBackWall) {
    startSession();
    // The three runs add up to checks at 1.0 s, 1.5 s and 3.0 s. The floor must be absent at the
    // first and present at the second, which pins its recognition between them.
    runSeconds(1.0);
    EXPECT_TRUE(plane(kTableTop));
    EXPECT_FALSE(plane(kFloor));
    runSeconds(0.5);
    EXPECT_TRUE(plane(kFloor));
    runSeconds(1.5);
    EXPECT_TRUE(plane(kBackWall));
    // Three in all means that the left wall, box top and stool top are not recognised from this
    // pose.
    EXPECT_EQ(session->allPlanes().size(), 3u);

    // The screen's centre lies on the table top.
    const ArFrame& f = session->frame();
    const std::vector<ArHitResult> hits = f.hitTest(static_cast<float>(f.displayWidth() / 2),
                                                    static_cast<float>(f.displayHeight() / 2));
    ASSERT_FALSE(hits.empty());
    // Hits may belong to other kinds of trackable, so the first plane hit is picked out before its
    // plane pointer is read.
    auto first = std::find_if(hits.begin(), hits.end(), [](const ArHitResult& h) {
        return h.trackableType == ArTrackableType::Plane;
    });
    ASSERT_NE(first, hits.end());
    EXPECT_EQ(first->plane->id(), kTableTop);
}

TEST_F(RoomWorldTest, PlanesHaveTheDocumentedSizes) {
    startSession();
    recogniseAll();
    struct Case {
        int id;
        ArPlaneType type;
        Vector3 center;
        // Measured along the plane's own x and z axes, so for a wall extentZ is its height: 2.5
        // for both walls here.
        float extentX, extentZ;
        Vector3 normal;
    };
    const Case kCases[] = {
        {kFloor, ArPlaneType::HorizontalUpwardFacing, {0, 0, 0}, 4.0f, 5.0f, {0, 1, 0}},
        {kBackWall, ArPlaneType::Vertical, {0, 1.25f, 2.5f}, 4.0f, 2.5f, {0, 0, -1}},
        {kLeftWall, ArPlaneType::Vertical, {-2, 1.25f, 0}, 5.0f, 2.5f, {1, 0, 0}},
        {kTableTop, ArPlaneType::HorizontalUpwardFacing, {0, 0.75f, 0.5f}, 1.2f, 0.6f, {0, 1, 0}},
        {kBoxTop, ArPlaneType::HorizontalUpwardFacing, {1, 0.25f, 1.5f}, 0.4f, 0.3f, {0, 1, 0}},
        {kStoolTop,
         ArPlaneType::HorizontalUpwardFacing,
         {-1, 0.45f, 1.2f},
         0.36f,
         0.36f,
         {0, 1, 0}},
    };
    for (const auto& c : kCases) {
        const ArPlane* p = plane(c.id);
        ASSERT_TRUE(p) << c.id;
        EXPECT_EQ(p->type(), c.type) << c.id;
        EXPECT_EQ(p->centerPose().position, c.center) << c.id;
        EXPECT_NEAR(p->extentX(), c.extentX, 1e-5f) << c.id;
        EXPECT_NEAR(p->extentZ(), c.extentZ, 1e-5f) << c.id;
        EXPECT_EQ(p->centerPose().yAxis(), c.normal) << c.id;
    }
}

TEST_F(RoomWorldTest, StoolTopIsACircleWithinAMillimetre) {
    startSession();
    recogniseAll();
    const ArPlane* stool = plane(kStoolTop);
    ASSERT_TRUE(stool);
    // With 48 sides an edge's middle lies 0.18 × cos(180°/48) ≈ 0.1796 m from the centre, about
    // 0.4 mm inside the circle.
    ASSERT_GE(stool->polygon().size(), 48u);
    const std::size_t n = stool->polygon().size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector2 a = stool->polygon()[i];
        // The modulo joins the last vertex to the first, so the closing edge is measured too.
        const engine::Vector2 b = stool->polygon()[(i + 1) % n];
        EXPECT_NEAR(std::hypot(a.x, a.y), 0.18, 1e-6);
        // The edge's middle, the polygon's nearest point to the centre, is under 1 mm in.
        EXPECT_GT(std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2), 0.179);
    }
}

TEST_F(RoomWorldTest, TableCornersCanBeAimedAtExactly) {
    startSession();
    recogniseAll();
    // From the start pose, the screen points where the corners appear hit the table top
    // at the corners themselves.
    aim(world.phoneStart.position, {0, 0.75f, 0.5f});
    // One frame must run after aiming, so that the session's frame shows the new pose before
    // hitTest uses it.
    runFrames(1);
    engine::Node* node = engine::Node::Create("camera");
    node->setPosition(world.phoneStart.position);
    // The camera takes the rotation that aim() left in the device state. Its projection must match
    // the session's view, or the pixels would not lead back to the corners.
    node->setRotation(state.values().cameraRotation);
    const engine::Camera* camera = node->AddComponent<engine::Camera>();
    for (const Vector3 corner : {Vector3(-0.6f, 0.75f, 0.2f), Vector3(0.6f, 0.75f, 0.2f),
                                 Vector3(0.6f, 0.75f, 0.8f), Vector3(-0.6f, 0.75f, 0.8f)}) {
        const Vector3 pixel = camera->WorldToScreenPoint(corner);
        const std::vector<ArHitResult> hits = session->frame().hitTest(pixel.x, pixel.y);
        auto table = std::find_if(hits.begin(), hits.end(), [](const ArHitResult& h) {
            return h.plane && h.plane->id() == kTableTop;
        });
        ASSERT_NE(table, hits.end()) << corner.x << ", " << corner.z;
        EXPECT_NEAR(table->hitPose.position.x, corner.x, 2e-6f);
        EXPECT_NEAR(table->hitPose.position.y, corner.y, 2e-6f);
        EXPECT_NEAR(table->hitPose.position.z, corner.z, 2e-6f);
    }
    const ArPlane* top = plane(kTableTop);
    // The table's edge is at x = 0.6. A point 0.09 mm outside still counts as contained, one 0.2
    // mm outside does not, and the last line tests the same 0.2 mm beyond the edge at z = 0.2.
    EXPECT_TRUE(top->ContainsPoint({0.6f, 0.75f, 0.5f}));
    EXPECT_TRUE(top->ContainsPoint({0.60009f, 0.75f, 0.5f}));
    EXPECT_FALSE(top->ContainsPoint({0.6002f, 0.75f, 0.5f}));
    EXPECT_FALSE(top->ContainsPoint({0, 0.75f, 0.1998f}));
}

}  // namespace
}  // namespace platform::ar
