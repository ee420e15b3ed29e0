/*
 * Checks when a session starts to report a plane. Each engine frame advances game time, and the
 * session update that follows credits it to planes that are in view, near enough and of a
 * configured kind; once a plane reaches its recognizeAfter time it joins allPlanes. Tests count
 * frames of 1/60 s, so one frame either way decides the result. A recognised plane stays listed
 * for the rest of its session, but a new session starts with none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ar/ArSession.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using engine::Vector3;
using test::ArTest;
using test::World;

// A table top 2 m ahead of the phone at the origin, needing 1 s in view; a wall 3 m to the
// right (out of view while the phone looks ahead); a plane 6 m ahead (too far).
constexpr const char* kWorld = R"({
  "phone": {"position": [0, 1.5, 0], "lookAt": [0, 0.75, 2]},
  "planes": [
    {"name": "table", "orientation": "horizontal", "pose": {"position": [0, 0.75, 2]},
     "polygon": [[-0.5, -0.3], [0.5, -0.3], [0.5, 0.3], [-0.5, 0.3]], "recognizeAfter": 1.0},
    {"name": "wall", "orientation": "vertical",
     "pose": {"position": [3, 0, 0], "rotation": [-90, 90, 0]},
     "polygon": [[-1, 0], [1, 0], [1, 2], [-1, 2]], "recognizeAfter": 0.5},
    {"name": "far", "orientation": "horizontal", "pose": {"position": [0, 0.75, 6]},
     "polygon": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]], "recognizeAfter": 0}
  ]
})";

// Ids follow the order of the planes in kWorld, starting at 1; the far plane is therefore 3.
constexpr int kTable = 1;
constexpr int kWall = 2;

class PlaneRecognitionTest : public ArTest {
protected:
    PlaneRecognitionTest() {
        useWorld(World(kWorld));
        lookAhead();
    }
    void lookAhead() { aim({0, 1.5f, 0}, {0, 0.75f, 2}); }
    void lookAway() { aim({0, 1.5f, 0}, {0, 1.5f, -2}); }
    void lookAtWall() { aim({0, 1.5f, 0}, {3, 1, 0}); }

    bool found(int id) const {
        const auto& planes = session->allPlanes();
        return std::any_of(planes.begin(), planes.end(),
                           [id](const ArPlane* p) { return p->id() == id; });
    }
};

TEST_F(PlaneRecognitionTest, PlaneIsReportedAfterItsTimeInView) {
    startSession();
    // 59 frames are just short of the table's 1 s, and the 60th completes it.
    runFrames(59);
    EXPECT_FALSE(found(kTable));
    runFrames(1);
    ASSERT_TRUE(found(kTable));
    EXPECT_EQ(session->allPlanes().size(), 1u);
    EXPECT_EQ(session->allPlanes()[0]->trackingState(), ArTrackingState::Tracking);
}

TEST_F(PlaneRecognitionTest, TimeOutOfViewDoesNotCount) {
    startSession();
    runFrames(30);
    lookAway();
    // Two seconds away would be twice the time needed if they counted.
    runFrames(120);
    lookAhead();
    // 30 frames before and 29 after make 59, so earlier time in view is kept, not restarted, and
    // one more frame is enough.
    runFrames(29);
    EXPECT_FALSE(found(kTable));
    runFrames(1);
    EXPECT_TRUE(found(kTable));
}

TEST_F(PlaneRecognitionTest, TimeWhilePausedDoesNotCount) {
    startSession();
    runFrames(30);
    session->pause();
    // Engine time goes on and update is still called, but the paused session credits none of it.
    runFrames(120);
    session->resume();
    runFrames(29);
    EXPECT_FALSE(found(kTable));
    runFrames(1);
    EXPECT_TRUE(found(kTable));
}

TEST_F(PlaneRecognitionTest, RecognisedPlaneStaysWhenOutOfView) {
    startSession();
    runSeconds(1.0);
    ASSERT_TRUE(found(kTable));
    lookAway();
    runSeconds(10.0);
    EXPECT_TRUE(found(kTable));
    EXPECT_EQ(session->allPlanes()[0]->trackingState(), ArTrackingState::Tracking);

    session->pause();
    // Pausing changes the state of the plane but does not remove it from the list.
    EXPECT_EQ(session->allPlanes()[0]->trackingState(), ArTrackingState::Paused);
    EXPECT_TRUE(found(kTable));
}

TEST_F(PlaneRecognitionTest, PlanesFurtherThanFiveMetresAreNeverRecognised) {
    // The far plane needs no time at all, and its centre is in view.
    aim({0, 1.5f, 0}, {0, 0.75f, 6});
    startSession();
    // The centre is about 6.05 m away, the root of 6 squared plus 0.75 squared, so waiting longer
    // does not help.
    runSeconds(5.0);
    EXPECT_FALSE(found(3));
    // Moving 1.1 m closer leaves 4.9 m ahead and 0.75 m down, about 4.96 m, just inside the limit.
    aim({0, 1.5f, 1.1f}, {0, 0.75f, 6});
    runFrames(1);
    EXPECT_TRUE(found(3));
}

TEST_F(PlaneRecognitionTest, ConfigurationChoosesWhichKindsAreRecognised) {
    struct Case {
        ArPlaneFindingMode mode;
        bool table;
        bool wall;
    };
    const Case kCases[] = {
        {ArPlaneFindingMode::HorizontalAndVertical, true, true},
        {ArPlaneFindingMode::Horizontal, true, false},
        {ArPlaneFindingMode::Vertical, false, true},
        {ArPlaneFindingMode::Disabled, false, false},
    };
    for (const auto& c : kCases) {
        startSession();
        // Replaces the default configuration from startSession before any frame has run, so no
        // plane is recognised under the wrong mode.
        session->configure({c.mode});
        lookAhead();
        runSeconds(1.0);
        lookAtWall();
        // Each look lasts as long as its plane needs, 1 s for the table and 0.5 s for the wall, so
        // a missing plane is due to the mode.
        runSeconds(0.5);
        EXPECT_EQ(found(kTable), c.table) << static_cast<int>(c.mode);
        EXPECT_EQ(found(kWall), c.wall) << static_cast<int>(c.mode);
        // Planes found in one mode must not carry over into the next case.
        session.reset();
    }
}

TEST_F(PlaneRecognitionTest, PlanesKeepTheirIdsAndShapeAcrossSessions) {
    startSession();
    runSeconds(1.0);
    ASSERT_TRUE(found(kTable));
    const ArPlane& table = *session->allPlanes()[0];
    EXPECT_EQ(table.type(), ArPlaneType::HorizontalUpwardFacing);
    EXPECT_EQ(table.centerPose().position, Vector3(0, 0.75f, 2));
    // The polygon runs from -0.5 to 0.5 in x and from -0.3 to 0.3 in z, which gives 1.0 by 0.6.
    EXPECT_FLOAT_EQ(table.extentX(), 1.0f);
    EXPECT_FLOAT_EQ(table.extentZ(), 0.6f);

    session.reset();
    startSession();
    lookAtWall();
    runSeconds(0.5);
    // Only the wall is listed, so the table from the first session has been forgotten.
    ASSERT_EQ(session->allPlanes().size(), 1u);
    // The wall is the first plane found here yet keeps id 2, so ids come from the world and not
    // from the order of discovery.
    EXPECT_EQ(session->allPlanes()[0]->id(), kWall);
    EXPECT_EQ(session->allPlanes()[0]->type(), ArPlaneType::Vertical);
}

}  // namespace
}  // namespace platform::ar
