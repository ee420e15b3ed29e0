// The plane watchers over a running session: WorldARController's event from the fixed
// step, and PlaneDetectionController over the PlaneManager stand-in.

#include <gtest/gtest.h>

#include <string>

#include "app/ar/ArSessionRig.h"
#include "app/ar/PlaneDetectionController.h"
#include "app/ar/PlaneManager.h"
#include "app/ar/WorldARController.h"
#include "engine/ui/Text.h"
#include "platform/ar/ArPlane.h"
#include "tests/app/ar/ArSceneTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Node;

// A floor recognised after 0.5 s and a table top after 1.5 s, both in view.
constexpr const char* kTwoPlanesWorld = R"({
    "phone": {"position": [0, 1.5, -2], "lookAt": [0, 0, 0]},
    "planes": [
        {"name": "floor", "orientation": "horizontal", "pose": {"position": [0, 0, 0]},
         "polygon": [[-2, -2], [2, -2], [2, 2], [-2, 2]], "recognizeAfter": 0.5},
        {"name": "table", "orientation": "horizontal", "pose": {"position": [0, 0.5, 0.5]},
         "polygon": [[-0.5, -0.3], [0.5, -0.3], [0.5, 0.3], [-0.5, 0.3]], "recognizeAfter": 1.5}
    ]})";

// OpenMain builds the scene, not the constructor, so each test can choose whether a session
// exists. The three pointers are null until then, and raised counts events from the moment
// OpenMain subscribes.
class PlaneDetectionTest : public ArSceneTest {
protected:
    PlaneDetectionTest() : ArSceneTest(kTwoPlanesWorld) {}

    // `withSession`: the scene's AR session part; without it there is no session at all.
    void OpenMain(bool withSession = true) {
        Set("permission.camera", "granted");
        Open([this, withSession] {
            if (withSession) {
                worldAR = BuildArSession().worldARController;
            } else {
                // A lone WorldARController on a plain node, with no BuildArSession call. This lets
                // a test check that the fixed step copes with a missing session.
                worldAR = Node::Create("ARSession")->AddComponent<WorldARController>();
            }
            Node* node = Node::CreateUI("PlaneDetection");
            manager = node->AddComponent<PlaneManager>();
            controller = node->AddComponent<PlaneDetectionController>();
            controller->setTogglePlaneDetectionText(
                Node::CreateUI("Label", node)->AddComponent<engine::Text>());
        });
        // Subscribing has to wait until Open has run the builder above, because worldAR is null
        // before that.
        worldAR->RecogizedPlaneEvent.Add([this] { ++raised; });
    }

    // Reads through the controller's own text pointer, so it must not be called once a test has
    // set that pointer to null.
    std::string Label() const { return controller->togglePlaneDetectionText()->text(); }

    WorldARController* worldAR = nullptr;
    PlaneManager* manager = nullptr;
    PlaneDetectionController* controller = nullptr;
    int raised = 0;
};

TEST_F(PlaneDetectionTest, WorldControllerRaisesAtEveryFixedStepWhilePlanesExist) {
    OpenMain();
    // 0.45 s and 0.55 s lie on either side of the floor's 0.5 s, so the check does not depend on
    // the exact frame that recognises it.
    RunUntil(0.45);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(worldAR->planes.empty());
    RunUntil(0.55);
    ASSERT_EQ(worldAR->planes.size(), 1u);
    EXPECT_EQ(worldAR->planes[0]->id(), 1);

    // Taking the count first removes the raises between 0.5 s and 0.55 s. The table appears at 1.5
    // s, inside the measured second, and the total is still 50: the event comes once per step, not
    // once per plane.
    const int before = raised;
    RunUntil(1.55);  // one second: fifty fixed steps
    EXPECT_EQ(raised - before, 50);
    RunUntil(2);
    EXPECT_EQ(worldAR->planes.size(), 2u);
}

TEST_F(PlaneDetectionTest, WorldControllerWithoutASessionSeesNothing) {
    OpenMain(/*withSession=*/false);
    RunUntil(2);
    EXPECT_TRUE(worldAR->planes.empty());
    EXPECT_EQ(raised, 0);
}

TEST_F(PlaneDetectionTest, ManagerGivesEachPlaneANodeAtItsCentre) {
    OpenMain();
    RunUntil(2);
    ASSERT_EQ(manager->trackablesCount(), 2u);
    const Node* floor = manager->trackables()[0].get();
    const Node* table = manager->trackables()[1].get();
    EXPECT_EQ(floor->name(), "Plane 1");
    EXPECT_EQ(table->name(), "Plane 2");
    EXPECT_EQ(table->parent(), manager->node());
    // The table's polygon is symmetric about its pose (x ±0.5, ±0.3 across), so its centre is the
    // pose position itself: y 0.5, z 0.5.
    EXPECT_NEAR(table->position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(table->position().z, 0.5f, 1e-5f);
}

TEST_F(PlaneDetectionTest, NotifiesOnceWhenTheFirstPlaneIsTracked) {
    OpenMain();
    int notices = 0;
    controller->onRecognized = [&notices] { ++notices; };
    RunUntil(0.45);
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(controller->bNotify);
    RunUntil(0.6);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(controller->bNotify);
    // The table is recognised in this stretch. The count stays at 1 because bNotify is already set
    // and later planes give no further notice.
    RunUntil(2);
    EXPECT_EQ(notices, 1);
}

TEST_F(PlaneDetectionTest, NoticeWaitsForSomeoneToListen) {
    OpenMain();
    // The floor has been tracked since 0.5 s, but with no callback set the notice is not used up:
    // bNotify stays false. The first frame after a callback is set delivers it.
    RunUntil(1);
    EXPECT_FALSE(controller->bNotify);
    int notices = 0;
    controller->onRecognized = [&notices] { ++notices; };
    RunFrames(1);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(controller->bNotify);
}

TEST_F(PlaneDetectionTest, ToggleHidesThePlanesAndStopsDetection) {
    OpenMain();
    RunUntil(1);
    ASSERT_EQ(manager->trackablesCount(), 1u);

    // The switch acts at once, with no frame in between. The label names what the next press will
    // do, and the existing plane's node is only made inactive, so the count stays 1.
    controller->TogglePlaneDetection();
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(Label(), "Enable Plane Detection and Show Existing");
    EXPECT_FALSE(manager->trackables()[0]->activeSelf());
    // The table is recognised meanwhile, but detection is off.
    RunUntil(2);
    EXPECT_EQ(manager->trackablesCount(), 1u);

    controller->TogglePlaneDetection();
    EXPECT_TRUE(manager->enabled());
    EXPECT_EQ(Label(), "Disable Plane Detection and Hide Existing");
    EXPECT_TRUE(manager->trackables()[0]->activeSelf());
    // Showing the existing plane needs no frame, but adding the table does: the manager picks up
    // what was recognised while it was off in its next update.
    RunFrames(1);
    EXPECT_EQ(manager->trackablesCount(), 2u);
}

TEST_F(PlaneDetectionTest, ToggleWithoutALabelStillSwitches) {
    OpenMain();
    // A null label must only skip the text change; the manager still has to be switched.
    controller->setTogglePlaneDetectionText(nullptr);
    controller->TogglePlaneDetection();
    EXPECT_FALSE(manager->enabled());
}

}  // namespace
}  // namespace Halvex::test
