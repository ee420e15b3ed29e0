/*
 * Checks how a camera converts between world, screen and clip space, and which camera counts as
 * the main one, against a running engine. The fixture owns the engine, and a helper puts a camera
 * on a new node at a given pose. For rotated poses the expected values come from that node's own
 * direction vectors, so the projection is judged against the node and not against a rotation
 * convention. Several checks repeat over a table of poses, so a sign or axis mistake that cancels
 * out without rotation still shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;

struct Pose {
    Vector3 position;
    // In degrees. The checks use these angles only to set up the node and to label a failure.
    Vector3 euler;
};

// Straight, turned right, looking down at a floor, and rolled.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{1, 1.5f, -2}, {0, 90, 0}},
    {{0.3f, 1.4f, 0.2f}, {60, -30, 0}},
    {{-4, 2, 7}, {-20, 200, 35}},
};

class CameraTest : public ::testing::Test {
protected:
    // The node gets no parent, so the local angles are its whole rotation. Cameras from earlier
    // passes of a loop stay in the scene, which does no harm because each pass asks its own camera
    // and not Camera::main().
    Camera* MakeCamera(const Pose& pose) {
        Node* node = Node::Create("Camera");
        node->setPosition(pose.position);
        node->setLocalEulerAngles(pose.euler);
        return node->AddComponent<Camera>();
    }
    // A screen point has x and y in pixels and z as depth in world units: the centre of a 1000 x
    // 2000 screen at depth 2.5 is (500, 1000, 2.5).
    static Vector3 Centre(const Camera& camera, float depth) {
        return {camera.pixelWidth() * 0.5f, camera.pixelHeight() * 0.5f, depth};
    }

    // GoogleTest constructs the fixture anew for each test, so each starts with its own engine.
    // The main camera test depends on this, as it expects Camera::main() to be null before it
    // makes a camera.
    Engine engine;
};

TEST_F(CameraTest, PointStraightAheadIsAtTheScreenCentre) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        const Vector3 ahead = pose.position + camera->node()->forward() * 2.5f;
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(ahead), Centre(*camera, 2.5f), 1e-3f))
            << pose.euler;
    }
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        const Node* n = camera->node();
        // A step of 0.5 along one of the node's own axes must move the point along one screen axis
        // only. Those axes roll with the node, so this also holds for the pose rolled by 35
        // degrees.
        const Vector3 ahead = pose.position + n->forward() * 3.0f;
        const Vector3 right = camera->WorldToScreenPoint(ahead + n->right() * 0.5f);
        const Vector3 up = camera->WorldToScreenPoint(ahead + n->up() * 0.5f);
        EXPECT_GT(right.x, camera->pixelWidth() * 0.5f) << pose.euler;
        EXPECT_NEAR(right.y, camera->pixelHeight() * 0.5f, 1e-2f) << pose.euler;
        EXPECT_GT(up.y, camera->pixelHeight() * 0.5f) << pose.euler;
        EXPECT_NEAR(up.x, camera->pixelWidth() * 0.5f, 1e-2f) << pose.euler;
        // Depth ignores the sideways step. A straight-line distance would be sqrt(3² + 0.5²),
        // about 3.04, and would fail here.
        EXPECT_NEAR(right.z, 3.0f, 1e-4f);
    }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndAspectWidensIt) {
    Camera* camera = MakeCamera(kPoses[0]);
    const float w = static_cast<float>(camera->pixelWidth());
    const float h = static_cast<float>(camera->pixelHeight());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), w / h);
    // tan(30°) is about 0.577, so at depth 4 the visible half height is about 2.31 world units.
    // The camera is unrotated at the origin and looks along +z, so world points can be written out
    // directly.
    const float half = std::tan(30.0 * M_PI / 180.0);
    // The top edge is 30° above the axis, the right edge wider by the aspect.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, half * 4, 4}), {w / 2, h, 4}, 1e-2f));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({half * 4 * w / h, 0, 4}), {w, h / 2, 4}, 1e-2f));

    // The aspect of 2 replaces w / h, which moves the right edge at depth 4 to half * 4 * 2 = half
    // * 8. The pixel width stays as it was, so that point still lands on w.
    camera->setAspect(2.0f);
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({half * 8, 0, 4}), {w, h / 2, 4}, 1e-2f));
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), w / h);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        const float w = static_cast<float>(camera->pixelWidth());
        const float h = static_cast<float>(camera->pixelHeight());
        // The last point lies outside the screen on both axes, so a conversion that clamped to the
        // visible area would fail.
        const Vector3 screens[] = {{0, 0, 0.3f},
                                   {w, h, 1},
                                   {w * 0.25f, h * 0.8f, 5},
                                   {w * 0.5f, h * 0.5f, 40},
                                   {-100, h * 1.5f, 2}};
        for (const Vector3& s : screens) {
            const Vector3 world = camera->ScreenToWorldPoint(s);
            // z is the depth along forward, not the distance from the camera.
            EXPECT_NEAR(Vector3::Dot(world - pose.position, camera->node()->forward()), s.z,
                        1e-4f * s.z);
            const Vector3 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 0.05f) << pose.euler << " " << s;
            EXPECT_NEAR(back.y, s.y, 0.05f) << pose.euler << " " << s;
            // The depth tolerance is relative, 0.004 at depth 40 but 0.00003 at 0.3, because float
            // error grows with the value.
            EXPECT_NEAR(back.z, s.z, 1e-4f * s.z) << pose.euler << " " << s;
        }
    }
}

TEST_F(CameraTest, RayThroughTheCentreRunsAlongForwardFromTheNearPlane) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        const Vector3 forward = camera->node()->forward();
        // The depth of 123 must have no effect: the ray starts on the near plane whatever z the
        // screen point carries.
        const Ray ray = camera->ScreenPointToRay(Centre(*camera, 123));
        EXPECT_TRUE(Near(ray.direction, forward)) << pose.euler;
        EXPECT_TRUE(Near(ray.origin, pose.position + forward * camera->nearClipPlane()))
            << pose.euler;
    }
}

TEST_F(CameraTest, EveryPointOfARayShowsAtItsPixel) {
    Camera* camera = MakeCamera(kPoses[2]);
    const Vector3 pixel{100, 1700, 0};
    const Ray ray = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-6f);
    // With a unit direction, t is the distance from the ray's origin. Depth changes with t while
    // the pixel must not, so only x and y are compared.
    for (float t : {0.0f, 0.5f, 3.0f, 20.0f}) {
        const Vector3 s = camera->WorldToScreenPoint(ray.GetPoint(t));
        EXPECT_NEAR(s.x, pixel.x, 0.05f) << t;
        EXPECT_NEAR(s.y, pixel.y, 0.05f) << t;
    }
}

TEST_F(CameraTest, CameraSpaceLooksDownNegativeZ) {
    Camera* camera = MakeCamera(kPoses[1]);
    const Matrix4x4 view = camera->worldToCameraMatrix();
    const Vector3 ahead = kPoses[1].position + camera->node()->forward() * 2.0f;
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(ahead), {0, 0, -2}, 1e-5f));
    // The right axis keeps its sign in camera space, while forward turns into -z.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(kPoses[1].position + camera->node()->right()), {1, 0, 0},
                     1e-5f));
    EXPECT_TRUE(camera->cameraToWorldMatrix() * view == Matrix4x4::identity);
    // A point on the near plane lands on clip depth -1, one on the far plane on +1.
    const Matrix4x4 viewProjection = camera->projectionMatrix() * view;
    const Vector3 forward = camera->node()->forward();
    // 0.05 and 100 are written out as the clip distances of a newly made camera, so a change to
    // those defaults must be matched here. The results reach -1 and +1 only after the division by
    // w.
    EXPECT_NEAR(viewProjection.MultiplyPoint(kPoses[1].position + forward * 0.05f).z, -1.0f, 1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(kPoses[1].position + forward * 100.0f).z, 1.0f, 1e-4f);
}

TEST_F(CameraTest, PointBehindHasNegativeDepth) {
    Camera* camera = MakeCamera(kPoses[0]);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, -3}).z, -3.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera(kPoses[0]);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(kPoses[1]);
    first->setIsMain(true);
    Camera* second = MakeCamera(kPoses[2]);
    second->setIsMain(true);
    EXPECT_EQ(Camera::main(), first);
    // The unmarked camera is listed too; the main flag matters only to main().
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, first, second}));

    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->node()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Order is that of enabling, so the camera enabled again last comes last.
    second->node()->SetActive(true);
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, second, first}));

    second->node()->Destroy();
    // The check waits for one frame, so it does not require main() to change the moment Destroy()
    // is called.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace engine
