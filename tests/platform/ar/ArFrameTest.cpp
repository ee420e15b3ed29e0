/*
 * Casts rays from screen pixels into a small virtual world and checks what they hit, in which
 * order and with which pose. The fixture starts a session, lets it recognise all four planes, then
 * aims the phone, so a test only has to hit-test the latest frame. Most tests use the middle
 * pixel, which looks straight at the aimed target; the last one compares other pixels with the
 * engine camera. Tests that start several sessions destroy each before the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "platform/ar/ArFrame.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using engine::Vector3;
using test::ArTest;
using test::World;

// A floor (2 m x 2 m) with a small shelf 0.5 m above its centre, a wall 1 m ahead along +z
// facing back, a ceiling, a feature point on the front of something 0.3 m above the floor,
// and a box standing on the floor.
// Every plane is recognised at once.
constexpr const char* kWorld = R"({
  "phone": {"position": [0, 1.5, 0]},
  "planes": [
    {"name": "floor", "orientation": "horizontal", "pose": {"position": [0, 0, 0]},
     "polygon": [[-1, -1], [1, -1], [1, 1], [-1, 1]], "recognizeAfter": 0},
    {"name": "shelf", "orientation": "horizontal", "pose": {"position": [0, 0.5, 0]},
     "polygon": [[-0.2, -0.2], [0.2, -0.2], [0.2, 0.2], [-0.2, 0.2]], "recognizeAfter": 0},
    {"name": "wall", "orientation": "vertical",
     "pose": {"position": [0, 0, 1], "rotation": [-90, 0, 0]},
     "polygon": [[-1, 0], [1, 0], [1, 2], [-1, 2]], "recognizeAfter": 0},
    {"name": "ceiling", "orientation": "horizontal",
     "pose": {"position": [0, 2.5, 0], "rotation": [180, 0, 0]},
     "polygon": [[-1, -1], [1, -1], [1, 1], [-1, 1]], "recognizeAfter": 0}
  ],
  "featurePoints": [{"position": [-0.6, 0.3, -0.6], "normal": [0, 0, -1]}],
  "solids": [{"shape": "box", "center": [0.6, 0.1, -0.6], "size": [0.2, 0.2, 0.2]}]
})";

// Plane ids count from 1 in the order of the planes in kWorld, so reordering that list means
// changing these.
constexpr int kFloor = 1;
constexpr int kShelf = 2;
constexpr int kWall = 3;
constexpr int kCeiling = 4;

class ArFrameTest : public ArTest {
protected:
    ArFrameTest() { useWorld(World(kWorld)); }

    // Starts the session, sees every plane from a few poses, then aims as asked.
    void start(const Vector3& position, const Vector3& target) {
        startSession();
        // One look for each plane: floor, shelf, wall, ceiling. Even with recognizeAfter 0 a plane
        // has to be in view during an update before it is reported.
        for (const Vector3 look : {Vector3(0, 0, 0.01f), Vector3(0, 0.5f, 0.01f), Vector3(0, 1, 1),
                                   Vector3(0, 2.5f, 0.01f)}) {
            // Standing 0.3 m behind the centre keeps these looks slightly off vertical, so aim can
            // use +y as up for all of them.
            aim({0, 1.5f, -0.3f}, look);
            runFrames(1);
        }
        ASSERT_EQ(session->allPlanes().size(), 4u);
        aim(position, target);
        // The frame still holds the pose of the last look until an update runs, so hit tests need
        // this one.
        runFrames(1);
    }

    std::vector<ArHitResult> hitCentre() const {
        const ArFrame& f = session->frame();
        return f.hitTest(static_cast<float>(f.displayWidth() / 2),
                         static_cast<float>(f.displayHeight() / 2));
    }

    static std::vector<int> PlaneIds(const std::vector<ArHitResult>& hits) {
        std::vector<int> ids;
        for (const ArHitResult& h : hits) {
            // Points and solids carry a null plane, so the type is tested before the id is read.
            // The order of the hits is kept.
            if (h.trackableType == ArTrackableType::Plane) ids.push_back(h.plane->id());
        }
        return ids;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(ArFrameTest, HitsThroughStackedPlanesComeNearestFirst) {
    // Straight down through the shelf onto the floor; the world lists the floor first.
    start({0.1f, 1.5f, 0.1f}, {0.1f, 0, 0.1f});
    const std::vector<ArHitResult> hits = hitCentre();
    ASSERT_EQ(PlaneIds(hits), (std::vector<int>{kShelf, kFloor}));
    // Checks the order over all hits, including any that PlaneIds leaves out.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
    // The phone is at height 1.5 and the shelf at 0.5, which leaves 1.0 m.
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-5f);
    ExpectNear(hits[0].hitPose.position, {0.1f, 0.5f, 0.1f}, 1e-5f, "shelf");
}

TEST_F(ArFrameTest, RayOutsideThePolygonMissesThePlane) {
    struct Case {
        Vector3 target;  // straight below the phone
        std::vector<int> planes;
    };
    // The shelf reaches 0.2 m from the centre along x and z, so 0.19 hits it while 0.21 passes its
    // edge and meets the floor alone. The floor ends at 1 m, so 1.05 meets no plane.
    const Case kCases[] = {
        {{0.19f, 0, 0.19f}, {kShelf, kFloor}},
        {{0.21f, 0, 0.19f}, {kFloor}},
        {{0.3f, 0, -0.3f}, {kFloor}},
        {{1.05f, 0, 0}, {}},
    };
    for (const auto& c : kCases) {
        start({c.target.x, 1.5f, c.target.z}, c.target);
        EXPECT_EQ(PlaneIds(hitCentre()), c.planes) << c.target.x << ", " << c.target.z;
        // Without this the next start would create a session while the old one is still held.
        session.reset();
    }
}

TEST_F(ArFrameTest, HitPoseYAxisIsThePlaneNormal) {
    struct Case {
        const char* what;
        Vector3 target;
        int plane;
        Vector3 normal;
    };
    // The normals follow from the rotations in kWorld: -90 degrees about x turns a plane's +y to
    // -z, facing the phone, and 180 degrees turns it downwards.
    const Case kCases[] = {
        {"floor", {0.5f, 0, -0.5f}, kFloor, {0, 1, 0}},
        {"shelf", {0.05f, 0.5f, -0.05f}, kShelf, {0, 1, 0}},
        {"wall", {0.3f, 1.2f, 1}, kWall, {0, 0, -1}},
        {"ceiling", {0.2f, 2.5f, 0.4f}, kCeiling, {0, -1, 0}},
    };
    for (const auto& c : kCases) {
        start({0, 1.5f, -0.3f}, c.target);
        const std::vector<ArHitResult> hits = hitCentre();
        // Looks the plane up by id because a ray can meet more than one: the shelf ray goes on to
        // the floor. The null check covers hits on points and solids.
        auto hit = std::find_if(hits.begin(), hits.end(), [&](const ArHitResult& h) {
            return h.plane && h.plane->id() == c.plane;
        });
        ASSERT_NE(hit, hits.end()) << c.what;
        ExpectNear(hit->hitPose.yAxis(), c.normal, 1e-5f, c.what);
        ExpectNear(hit->hitPose.position, c.target, 1e-4f, c.what);
        EXPECT_NEAR(hit->distance, Vector3::Distance({0, 1.5f, -0.3f}, c.target), 1e-4f) << c.what;
        session.reset();
    }
}

TEST_F(ArFrameTest, WallAheadIsHitAsAVerticalPlane) {
    start({0.2f, 1.0f, 0}, {0.2f, 1.0f, 1});
    const std::vector<ArHitResult> hits = hitCentre();
    // The ray is level at height 1, parallel to the floor, shelf and ceiling, so the wall is the
    // only plane it can meet.
    ASSERT_EQ(PlaneIds(hits), std::vector<int>{kWall});
    EXPECT_EQ(hits[0].plane->type(), ArPlaneType::Vertical);
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-5f);
    ExpectNear(hits[0].hitPose.position, {0.2f, 1.0f, 1.0f}, 1e-5f, "wall");
}

TEST_F(ArFrameTest, FeaturePointsAndSolidsGiveTheirOwnHits) {
    // Down past the feature point onto the floor: the point first, then the plane.
    start({-0.6f, 1.5f, -0.6f}, {-0.6f, 0, -0.6f});
    std::vector<ArHitResult> hits = hitCentre();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].trackableType, ArTrackableType::Point);
    EXPECT_EQ(hits[0].plane, nullptr);
    // From height 1.5 down to the point at 0.3 is 1.2 m.
    EXPECT_NEAR(hits[0].distance, 1.2f, 1e-5f);
    ExpectNear(hits[0].hitPose.position, {-0.6f, 0.3f, -0.6f}, 1e-6f, "point");
    // The pose takes the point's own normal from the world, not the direction of the ray or the
    // floor's up.
    ExpectNear(hits[0].hitPose.yAxis(), {0, 0, -1}, 1e-6f, "point normal");
    EXPECT_EQ(PlaneIds(hits), std::vector<int>{kFloor});
    session.reset();

    // Down onto a box standing on the floor: its top, with no trackable, before the floor.
    start({0.6f, 1.5f, -0.6f}, {0.6f, 0, -0.6f});
    hits = hitCentre();
    // One hit for the box and one for the floor: the face where the ray leaves the box gives none.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].trackableType, ArTrackableType::None);
    EXPECT_EQ(hits[0].plane, nullptr);
    // The box is centred at 0.1 and 0.2 high, so its top is at 0.2 and 1.3 m below the phone.
    EXPECT_NEAR(hits[0].distance, 1.3f, 1e-5f);
    ExpectNear(hits[0].hitPose.yAxis(), {0, 1, 0}, 1e-6f, "box top");
    EXPECT_EQ(PlaneIds(hits), std::vector<int>{kFloor});
}

TEST_F(ArFrameTest, NoHitsUnlessTheCameraIsTracking) {
    // The session is made by hand here because start would also resume it, so the permission has
    // to be set too.
    setDevice("permission.camera", "granted");
    aim({0, 1.5f, 0}, {0, 0, 0.01f});
    session = ArSession::create().session;
    runFrames(1);
    EXPECT_TRUE(hitCentre().empty());  // created, never resumed
    session.reset();

    start({0, 1.5f, 0}, {0.5f, 0, 0.5f});
    // Proves that this ray does hit something, so the empty answers that follow come from the
    // pause and the stop.
    ASSERT_FALSE(hitCentre().empty());
    session->pause();
    EXPECT_TRUE(hitCentre().empty());
    session->stop();
    EXPECT_TRUE(hitCentre().empty());
}

TEST_F(ArFrameTest, ScreenPointsAgreeWithTheEngineCamera) {
    const Vector3 phone{0.1f, 1.4f, -0.8f};
    start(phone, {0.2f, 0.3f, 0.4f});
    engine::Node* node = engine::Node::Create("camera");
    node->setPosition(phone);
    // Takes the rotation that aim worked out for the phone, so both cameras share one pose and can
    // differ only in their projection.
    node->setRotation(state.values().cameraRotation);
    const engine::Camera* camera = node->AddComponent<engine::Camera>();

    // Floor points away from the middle of the screen, left, right, top and bottom.
    for (const Vector3 point : {Vector3(-0.4f, 0, 0.5f), Vector3(0.6f, 0, 0.3f),
                                Vector3(0.2f, 0, 0.9f), Vector3(0.25f, 0, -0.1f)}) {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        // A depth above zero means the point is in front of the camera; otherwise its pixel would
        // not lead back to it.
        ASSERT_GT(pixel.z, 0.0f);
        const std::vector<ArHitResult> hits = session->frame().hitTest(pixel.x, pixel.y);
        auto floor = std::find_if(hits.begin(), hits.end(), [](const ArHitResult& h) {
            return h.plane && h.plane->id() == kFloor;
        });
        ASSERT_NE(floor, hits.end()) << pixel.x << ", " << pixel.y;
        // The round trip has to close: a floor point projected to a pixel by the engine camera is
        // found again by the AR ray through that pixel.
        ExpectNear(floor->hitPose.position, point, 1e-4f, "floor point");
    }
}

}  // namespace
}  // namespace platform::ar
