#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;
using test::ArTest;
using test::World;

// A floor and a table top, both seen at once from the start.
const char* kWorld = R"({"phone": {"position": [0, 1.5, -1]}, "planes": [
  {"orientation": "horizontal", "pose": {"position": [0, 0.75, 0]},
   "polygon": [[-1, -1], [1, -1], [1, 1], [-1, 1]], "recognizeAfter": 1},
  {"orientation": "vertical", "pose": {"position": [0, 1, 1], "rotation": [-90, 0, 0]},
   "polygon": [[-1, -1], [1, -1], [1, 1], [-1, 1]], "recognizeAfter": 0}]})";

class TrackingFaultsTest : public ArTest {
protected:
    TrackingFaultsTest() {
        useWorld(World(kWorld));
        aim(kStart, {0, 0.75f, 0});
        startSession();
    }

    // Walks the phone 1 m along +x in 60 frames after one frame at the start (where
    // tracking begins), still aiming at the table.
    void walk() {
        runFrames(1);
        for (int i = 1; i <= 60; ++i) {
            aim(kStart + Vector3(i / 60.0f, 0, 0), {0, 0.75f, 0});
            runFrames(1);
        }
    }
    Vector3 truePosition() const {
        return state.Read([](const device::DeviceValues& v) { return v.cameraPosition; });
    }
    Vector3 error() const { return session->frame().cameraPose().position - truePosition(); }

    // Holds the phone at the start, looking 20° down towards heading `degrees`.
    void face(float degrees) { state.SetCameraPose(kStart, Quaternion::Euler(20, degrees, 0)); }
    // From heading 0 (where tracking begins), turns on the spot by `step` degrees a frame for
    // `frames` frames.
    void turn(int frames, float step) {
        face(0);
        runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            face(i * step);
            runFrames(1);
        }
    }
    // A fresh session at the start, facing heading 0.
    void restart() {
        session.reset();
        face(0);
        startSession();
    }
    Quaternion trueRotation() const {
        return state.Read([](const device::DeviceValues& v) { return v.cameraRotation; });
    }
    // The tracked heading minus the true one, degrees.
    float headingError() const {
        const auto heading = [](const Quaternion& q) {
            const Vector3 f = q * Vector3::forward;
            return std::atan2(f.x, f.z) * 57.29578f;
        };
        float d = heading(session->frame().cameraPose().rotation) - heading(trueRotation());
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
    // The tracked rotations of a full turn in 120 frames; the tracked position stays the true
    // one throughout.
    std::vector<Quaternion> recordTurn() {
        std::vector<Quaternion> tracked;
        face(0);
        runFrames(1);
        for (int i = 1; i <= 120; ++i) {
            const Quaternion set = Quaternion::Euler(20, i * 3.0f, 0);
            state.SetCameraPose(kStart, set);
            runFrames(1);
            EXPECT_TRUE(trueRotation() == set);
            EXPECT_EQ(error().magnitude(), 0.0f) << "frame " << i;
            tracked.push_back(session->frame().cameraPose().rotation);
        }
        return tracked;
    }

    static constexpr Vector3 kStart{0, 1.5f, -1};
};

TEST_F(TrackingFaultsTest, WithoutFaultsTheTrackedPoseIsTheTruePose) {
    walk();
    EXPECT_EQ(error().magnitude(), 0.0f);
}

TEST_F(TrackingFaultsTest, PoseFaultsMoveTheTrackedPositionOnlyAsDocumented) {
    struct Case {
        const char* key;
        const char* value;
        float error;  // metres, after the 1 m walk
        bool level;   // the error lies in the horizontal
    };
    const Case cases[] = {
        {"tracking.drift", "2", 0.02f, true},        // 2 cm over the metre travelled
        {"tracking.scale-error", "5", 0.05f, true},  // 5 % of the metre from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        setDevice(c.key, c.value);
        walk();
        EXPECT_NEAR(error().magnitude(), c.error, 1e-4f);
        if (c.level) {
            EXPECT_NEAR(error().y, 0.0f, 1e-5f);
        }
        EXPECT_EQ(session->frame().cameraPose().rotation.w,
                  state.Read([](const device::DeviceValues& v) { return v.cameraRotation.w; }));
        setDevice(c.key, "0");
        session.reset();
        aim(kStart, {0, 0.75f, 0});
        startSession();
    }
}

TEST_F(TrackingFaultsTest, TheScaleErrorStretchesAlongTheWayTravelled) {
    setDevice("tracking.scale-error", "-10");
    walk();
    EXPECT_NEAR(error().x, -0.1f, 1e-4f);
    EXPECT_NEAR(error().z, 0.0f, 1e-5f);
}

TEST_F(TrackingFaultsTest, TheJumpComesAtItsTimeAndStays) {
    setDevice("tracking.jump", "20");
    setDevice("tracking.jump-at", "0.5");
    runSeconds(0.4);
    EXPECT_EQ(error().magnitude(), 0.0f);
    runSeconds(0.2);
    EXPECT_NEAR(error().magnitude(), 0.2f, 1e-4f);
    runSeconds(1);
    EXPECT_NEAR(error().magnitude(), 0.2f, 1e-4f);
}

TEST_F(TrackingFaultsTest, JitterStaysWithinItsAmplitudeAndFollowsTheSeed) {
    setDevice("tracking.jitter", "5");
    std::vector<float> first;
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        runFrames(1);
        const Vector3 e = error();
        for (float axis : {e.x, e.y, e.z}) EXPECT_LE(std::fabs(axis), 0.005f);
        largest = std::max(largest, std::fabs(e.x));
        first.push_back(e.x);
    }
    EXPECT_GT(largest, 0.004f);
    session.reset();
    startSession();
    for (int i = 0; i < 120; ++i) {
        runFrames(1);
        ASSERT_EQ(error().x, first[i]) << "frame " << i;
    }
}

TEST_F(TrackingFaultsTest, RotationFaultsBendOnlyTheTrackedRotationAsTheSeedSays) {
    struct Case {
        const char* key;
        const char* value;
        float least;  // degrees the last tracked rotation is off by at least
    };
    const Case cases[] = {
        {"tracking.yaw-drift", "3", 2.9f},
        {"tracking.jitter-angle", "0.5", 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        setDevice(c.key, c.value);
        restart();
        const std::vector<Quaternion> first = recordTurn();
        EXPECT_GE(Quaternion::Angle(first.back(), trueRotation()), c.least);
        restart();
        EXPECT_TRUE(recordTurn() == first) << "the same seed gives the same rotations";
        // Seed 2 drifts the other way from seed 1, and draws other jitter.
        setDevice("tracking.seed", "2");
        restart();
        const std::vector<Quaternion> other = recordTurn();
        EXPECT_GE(Quaternion::Angle(other.back(), first.back()), c.least);
        setDevice("tracking.seed", "1");
        setDevice(c.key, "0");
    }
}

TEST_F(TrackingFaultsTest, YawDriftGrowsWithTheTurnsMadeNotWithTime) {
    setDevice("tracking.yaw-drift", "4");
    restart();
    turn(120, 3.0f);  // one full turn to the right
    const float oneTurn = headingError();
    EXPECT_NEAR(std::fabs(oneTurn), 4.0f, 0.01f);
    runSeconds(30);  // held still
    EXPECT_NEAR(headingError(), oneTurn, 1e-4f);
    // Turning back does not undo it: every turn sweeps the view over features seen anew.
    for (int i = 1; i <= 240; ++i) {
        face(-3.0f * i);
        runFrames(1);
    }
    EXPECT_NEAR(headingError(), 3 * oneTurn, 0.03f);
    // About the world's vertical only: the view's tilt is the true one.
    const Vector3 tracked = session->frame().cameraPose().rotation * Vector3::forward;
    EXPECT_NEAR(tracked.y, (trueRotation() * Vector3::forward).y, 1e-5f);
    EXPECT_EQ(error().magnitude(), 0.0f);
}

TEST_F(TrackingFaultsTest, AngleJitterStaysWithinItsAmplitudeAboutEachAxis) {
    setDevice("tracking.jitter-angle", "0.5");
    restart();
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        runFrames(1);
        const Quaternion turn =
            Quaternion::Inverse(trueRotation()) * session->frame().cameraPose().rotation;
        // Each of the three turns is at most 0.5°, so together at most 0.5° × √3.
        const float angle = Quaternion::Angle(turn, Quaternion::identity);
        EXPECT_LE(angle, 0.5f * std::sqrt(3.0f) + 1e-3f);
        largest = std::max(largest, angle);
    }
    EXPECT_GT(largest, 0.4f);
    EXPECT_EQ(error().magnitude(), 0.0f);
}

TEST_F(TrackingFaultsTest, PlaneOffsetRaisesHorizontalPlanesOnly) {
    setDevice("tracking.plane-offset", "3");
    runSeconds(1.1);
    ASSERT_EQ(session->allPlanes().size(), 2u);
    const ArPlane* wall = session->allPlanes()[0];
    const ArPlane* table = session->allPlanes()[1];
    EXPECT_NEAR(table->centerPose().position.y, 0.78f, 1e-5f);
    EXPECT_NEAR(wall->centerPose().position.y, 1.0f, 1e-5f);
    const auto hits = session->frame().hitTest(540, 1170);
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0].hitPose.position.y, 0.78f, 1e-4f);
    EXPECT_EQ(error().magnitude(), 0.0f);
}

TEST_F(TrackingFaultsTest, DroppedPlaneUpdatesSlowRecognitionDown) {
    setDevice("tracking.plane-drop", "0.5");
    runSeconds(1.1);
    EXPECT_EQ(session->allPlanes().size(), 1u);  // only the wall, needing no time
    runSeconds(2);
    EXPECT_EQ(session->allPlanes().size(), 2u);
}

TEST_F(TrackingFaultsTest, BadValuesAreRefusedWithWhatTheKeyAccepts) {
    std::string error;
    EXPECT_FALSE(state.Set("tracking.drift", "-1", error));
    EXPECT_NE(error.find("0 to 100"), std::string::npos) << error;
    EXPECT_FALSE(state.Set("tracking.plane-drop", "1", error));
    EXPECT_FALSE(state.Set("tracking.jump-at", "soon", error));
    EXPECT_TRUE(state.Set("tracking.jump-at", "never", error));
    EXPECT_EQ(state.Get("tracking.jump-at"), "never");
}

}  // namespace
}  // namespace platform::ar
