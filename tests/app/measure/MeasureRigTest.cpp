/*
 * Checks that the measuring parts stand at their scene paths, refer to one another, and react to
 * the simulated phone and to button clicks. The shared fixture has already built the rig, so these
 * tests only read and drive it.
 */
#include "app/measure/MeasureRig.h"

#include <gtest/gtest.h>

#include "app/measure/ARCamera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Node;
using engine::Vector3;

using MeasureRigTest = MeasureTest;

TEST_F(MeasureRigTest, PartsSitWhereTheSceneExpectsThem) {
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    // Addresses are compared, so a like-named node that is not the rig's own part would fail.
    EXPECT_EQ(scene.Find("ARCamera"), rig.camera->node());
    EXPECT_EQ(scene.Find("AimPanel"), rig.aimPanel->node());
    EXPECT_EQ(scene.Find("AimPanel/Aim"), rig.aimPanel->aim.get());
    EXPECT_EQ(scene.Find("AimPanel/AimCanvas/Message"), rig.aimPanel->message.get());
    EXPECT_EQ(scene.Find("Nodes"), rig.nodes->node());
    EXPECT_EQ(scene.Find("Menu/MeasureMethod/AimMethod"), rig.measureMethod->aimMethod.get());
    EXPECT_EQ(scene.Find("Menu/MeasureMethod/PhoneCornerMethod"),
              rig.measureMethod->phoneCornerMethod.get());
    EXPECT_EQ(rig.nodes->aimPanel.get(), rig.aimPanel);
    EXPECT_EQ(rig.measureMethod->aimPanel.get(), rig.aimPanel);
    EXPECT_TRUE(rig.nodes->lineTemplate && rig.nodes->planeTemplate && rig.nodes->circleTemplate);
}

TEST_F(MeasureRigTest, CameraFollowsThePhone) {
    RunFrames(1);
    ASSERT_EQ(engine::Camera::main(), rig.camera);
    EXPECT_EQ(rig.camera->fieldOfView(), 60.0f);
    // Aim() changes only the simulated phone. The frame after it carries the pose to the camera
    // node.
    Aim({0.4f, 1.2f, -1}, {0, 0.5f, 1});
    RunFrames(1);
    EXPECT_EQ(rig.camera->node()->position(), (Vector3{0.4f, 1.2f, -1}));
    // The expected direction is target minus position: (0 - 0.4, 0.5 - 1.2, 1 + 1).
    EXPECT_EQ(rig.camera->node()->forward(), (Vector3{-0.4f, -0.7f, 2}).normalized());
}

TEST_F(MeasureRigTest, MethodButtonsAreBoundToTheirHandlers) {
    rig.measureMethod->SetMeasureType(MeasureType::Length);
    // Raising onClick goes through the rig's binding instead of calling the handler. For Length a
    // bound tap flips the method, which is the proof that it arrived.
    rig.measureMethod->aimMethod->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(rig.measureMethod->method, MeasureMethod::Method::phoneCorner);
    rig.measureMethod->phoneCornerMethod->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(rig.measureMethod->method, MeasureMethod::Method::aim);
}

}  // namespace
}  // namespace Halvex::test
