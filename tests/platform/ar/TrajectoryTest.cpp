/*
 * Checks how a recorded camera path in text form becomes poses in the engine's world and how it is
 * played back. Parsing turns each line's time, position and quaternion into a sample, with times
 * counted from the first line and axes converted. At() then blends between samples, AnchoredAt()
 * moves the whole path onto a chosen start pose, and the player maps a running clock onto the
 * path. Faulty recordings must be refused with the file, the line and the reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ar/Trajectory.h"
#include "platform/ar/TrajectoryPlayer.h"

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Serves the tests whose recordings are meant to be valid. The tests of faulty text call
// Trajectory::Parse directly, because they need its error.
Trajectory Parse(const std::string& text) {
    std::string error;
    auto path = Trajectory::Parse(text, "path.txt", error);
    EXPECT_TRUE(path) << error;
    return *path;
}

// Looking north, level: the optical z along world +y, the image's down along world -z.
const char* kNorth = "-0.70710678 0 0 0.70710678";

TEST(TrajectoryTest, FramesOfTheOpticalCameraAndTheZUpWorldBecomeTheEngines) {
    struct Case {
        const char* quaternion;  // qx qy qz qw in the recording
        Vector3 forward, up;     // the camera's +z and +y in the engine's world
    };
    // The recording's x, y, z become the engine's x, z, y, so north (+y) turns into forward. In
    // the first case the optical z is the recording's up, and the image's top, optical -y, points
    // south, which is the engine's back.
    const Case cases[] = {
        {"0 0 0 1", Vector3::up, Vector3::back},  // looking straight up, image top south
        {kNorth, Vector3::forward, Vector3::up},
        {"-0.5 0.5 -0.5 0.5", Vector3::right, Vector3::up},  // turned to the east
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quaternion);
        const Trajectory path = Parse(std::string("100 1 2 3 ") + c.quaternion + "\n");
        const ArPose& pose = path.samples()[0].pose;
        ExpectNear(pose.position, {1, 3, 2});  // z up becomes y up
        ExpectNear(pose.zAxis(), c.forward);
        ExpectNear(pose.yAxis(), c.up);
        // Up × forward gives right in the engine's left-handed axes, so the third axis is checked
        // against the other two.
        ExpectNear(pose.xAxis(), Vector3::Cross(c.up, c.forward));
    }
}

TEST(TrajectoryTest, GivesTheFilesPosesAtTheirTimesAndBlendsBetween) {
    // The text also mixes a comment, a blank line, a CRLF ending and a last line without a
    // newline, all of which must parse. Times 1000.5, 1001.5 and 1003.5 become 0, 1 and 3.
    const Trajectory path =
        Parse(std::string("# header\n\n") +  //
              "1000.5 0 0 1 " + kNorth + "\n" + "1001.5 2 0 1 -0.5 0.5 -0.5 0.5\r\n" +
              "1003.5 2 4 1 -0.5 0.5 -0.5 0.5");
    ASSERT_EQ(path.samples().size(), 3u);
    EXPECT_DOUBLE_EQ(path.samples()[1].time, 1.0);
    EXPECT_DOUBLE_EQ(path.duration(), 3.0);
    ExpectNear(path.At(1.0).position, {2, 1, 0});
    // Halfway between the samples at 1 s and 3 s, the recorded y has gone from 0 to 2, which is
    // the engine's z.
    ExpectNear(path.At(2.0).position, {2, 1, 2});
    // Halfway through the quarter turn from north to east, and beyond the ends.
    ExpectNear(path.At(0.5).zAxis(), Vector3(1, 0, 1).normalized());
    ExpectNear(path.At(0.5).position, {1, 1, 0});
    // Times outside the path are held at its first or last pose, not extrapolated.
    ExpectNear(path.At(-1.0).position, {0, 1, 0});
    ExpectNear(path.At(9.0).position, {2, 1, 4});
}

TEST(TrajectoryTest, AnchoringPutsTheFirstPoseOnTheAnchorAndKeepsTheMotion) {
    const Trajectory path = Parse(std::string("0 5 5 0 ") + kNorth + "\n" +  //
                                  "1 5 6 0 " + kNorth + "\n");
    // The anchor is pitched as well as turned, so the motion must follow its full rotation: one
    // metre forward ends sin(16.7°) ≈ 0.29 m lower.
    const ArPose anchor{{0, 1.5f, -2}, Quaternion::Euler(16.7f, 90, 0)};
    const Trajectory moved = path.AnchoredAt(anchor);
    ExpectNear(moved.At(0).position, anchor.position);
    ExpectNear(moved.At(0).zAxis(), anchor.zAxis());
    ExpectNear(moved.At(0).yAxis(), anchor.yAxis());
    // One metre along the recording's view becomes one metre along the anchor's.
    ExpectNear(moved.At(1).position, anchor.position + anchor.zAxis());
}

TEST(TrajectoryTest, AMalformedLineNamesFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Line numbers count comment lines too, and equal timestamps are allowed: in the case with
    // times 1, 1, 0 the third line is the one refused.
    const Case cases[] = {
        {"# only\n0 1 2 3 0 0 0\n", "path.txt:2: expected 8 numbers"},
        {"0 1 2 x 0 0 0 1\n", "path.txt:1: tz: 'x' is not a number"},
        {"0 1 2 3 0 0 0 2\n", "path.txt:1: the quaternion's length is 2"},
        {"1 1 2 3 0 0 0 1\n1 1 2 3 0 0 0 1\n0 1 2 3 0 0 0 1\n",
         "path.txt:3: the timestamp goes back"},
        {"# nothing\n", "path.txt:1: no poses"},
        {"0 1e39 0 0 0 0 0 1\n", "path.txt:1: tx: '1e39' is farther than 1000000000 m"},
        {"0 0 0 0 0 0 0 1\n1 0 0 -1000000001 0 0 0 1\n",
         "path.txt:2: tz: '-1000000001' is farther than 1000000000 m"},
        // The difference overflows a double.
        {"-1e308 0 0 0 0 0 0 1\n1e308 0 0 0 0 0 0 1\n",
         "path.txt:2: the timestamp is more than 1000000000 s after the first"},
        {"0 0 0 0 0 0 0 1\n1e300 0 0 0 0 0 0 1\n",
         "path.txt:2: the timestamp is more than 1000000000 s after the first"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Trajectory::Parse(c.text, "path.txt", error)) << c.text;
        // Finding the text at position 0 makes this a prefix check, so a message may go on with
        // more detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The bounds themselves are a path.
    std::string error;
    // The span is measured from the first timestamp: 1000000005 - 5 is exactly the limit, although
    // the last timestamp itself is above it.
    const auto far =
        Trajectory::Parse("5 0 0 0 0 0 0 1\n1000000005 1e9 -1e9 1e9 0 0 0 1\n", "far.txt", error);
    ASSERT_TRUE(far) << error;
    EXPECT_EQ(far->duration(), Trajectory::kMaxSpan);
    EXPECT_FLOAT_EQ(far->At(far->duration()).position.y, 1e9f);
    EXPECT_FALSE(Trajectory::Load("no-such-path.txt", error));
    EXPECT_EQ(error, "no-such-path.txt: cannot be read");
}

TEST(TrajectoryTest, ThePlayerStopsOrLoopsAtTheEnd) {
    const Trajectory path = Parse(std::string("0 0 0 0 ") + kNorth + "\n" +  //
                                  "2 2 0 0 " + kNorth + "\n");
    const ArPose anchor{{0, 1, 0}, Quaternion::identity};
    // Both players start at clock time 10, and the path lasts 2 s. At 13 the path is 3 s in:
    // stopping holds the last pose, while looping wraps to 1 s, halfway along.
    const TrajectoryPlayer stop(path, anchor, TrajectoryPlayer::End::Stop, 10.0);
    const TrajectoryPlayer loop(path, anchor, TrajectoryPlayer::End::Loop, 10.0);
    ExpectNear(stop.At(5.0).position, {0, 1, 0});
    ExpectNear(stop.At(11.0).position, {1, 1, 0});
    ExpectNear(stop.At(13.0).position, {2, 1, 0});
    EXPECT_FALSE(stop.Finished(11.0));
    // The end itself counts as finished: 10 + 2 = 12.
    EXPECT_TRUE(stop.Finished(12.0));
    ExpectNear(loop.At(13.0).position, {1, 1, 0});
    EXPECT_FALSE(loop.Finished(100.0));
}

}  // namespace
}  // namespace platform::ar
