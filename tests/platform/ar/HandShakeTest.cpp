#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/math/SplitMix64.h"
#include "engine/resources/Resources.h"
#include "platform/ar/HandShake.h"

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;

std::optional<Trajectory> Load(const char* name) {
    std::string error;
    auto path = Trajectory::Load(engine::Resources::FullPath(name), error);
    EXPECT_TRUE(path) << error;
    return path;
}

// A still hand with a 10 Hz, 2 mm tremor sideways, on top of a slow 1 m sweep forward.
Trajectory Tremor() {
    std::string text;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 100.0;
        const double side = 0.002 * std::sin(t * 2 * 3.141592653589793 * 10);
        text += std::to_string(t) + " " + std::to_string(side) + " " + std::to_string(t / 10) +
                " 1 -0.70710678 0 0 0.70710678\n";
    }
    std::string error;
    auto path = Trajectory::Parse(text, "tremor", error);
    EXPECT_TRUE(path) << error;
    return *path;
}

TEST(HandShakeTest, KeepsTheTremorAndDropsTheSlowMotionInTheCamerasFrame) {
    const HandShake shake(Tremor(), 3);
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const ArPose s = shake.At(i * 0.013);
        EXPECT_NEAR(s.position.z, 0.0f, 2e-4f);  // the sweep along the view is gone
        EXPECT_NEAR(s.position.y, 0.0f, 1e-5f);
        EXPECT_LE(std::fabs(s.position.x), 0.0021f);
        largest = std::max(largest, std::fabs(s.position.x));
    }
    EXPECT_GT(largest, 0.0015f);  // the sideways tremor stays

    // On a pose turned to the east, sideways is north or south.
    const ArPose pose{{0, 1, 0}, Quaternion::Euler(0, 90, 0)};
    const ArPose shaken = shake.Apply(pose, 0.4);
    EXPECT_NEAR(shaken.position.x, 0.0f, 2e-4f);
    EXPECT_NEAR(shaken.position.z, -shake.At(0.4).position.x, 1e-5f);
}

TEST(HandShakeTest, TheSeedChoosesWhereTheTremorStarts) {
    const Trajectory path = Tremor();
    const HandShake a(path, 1);
    const HandShake same(path, 1);
    const HandShake other(path, 2);
    EXPECT_EQ(a.At(0.5).position.x, same.At(0.5).position.x);
    EXPECT_NE(a.At(0.5).position.x, other.At(0.5).position.x);
    // It wraps around instead of stopping.
    EXPECT_NEAR(a.At(0.5).position.x, a.At(0.5 + a.duration()).position.x, 1e-5f);
}

TEST(HandShakeTest, ARecordedHandShakesByMillimetresAndTenthsOfADegree) {
    for (const char* name :
         {"trajectories/freiburg1_xyz-groundtruth.txt", "trajectories/fr2_desk_groundtruth.txt"}) {
        SCOPED_TRACE(name);
        const std::optional<Trajectory> path = Load(name);
        ASSERT_TRUE(path);
        const HandShake shake(*path, 1);
        double sumSquares = 0.0, turnSquares = 0.0;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            const ArPose s = shake.At(i * 0.01);
            sumSquares += s.position.sqrMagnitude();
            const double turn = Quaternion::Angle(Quaternion::identity, s.rotation);
            turnSquares += turn * turn;
        }
        const double rms = std::sqrt(sumSquares / n);
        const double turnRms = std::sqrt(turnSquares / n);
        EXPECT_GT(rms, 0.0001);
        EXPECT_LT(rms, 0.005);
        EXPECT_GT(turnRms, 0.005);
        EXPECT_LT(turnRms, 0.5);
    }
}

// Two poses as far apart as a path may be: the pause between them shakes not at all and
// takes no memory, and the tremor still moves on with time.
TEST(HandShakeTest, APauseOfAnyLengthTakesNoMemoryAndDoesNotShake) {
    std::string error;
    const auto path = Trajectory::Parse(
        "0 0 0 0 -0.70710678 0 0 0.70710678\n1e9 3 0 0 -0.70710678 0 0 0.70710678\n", "pause",
        error);
    ASSERT_TRUE(path) << error;
    const HandShake shake(*path, 1);
    EXPECT_NEAR(shake.duration(), 1e9, 1.0);
    for (double now : {0.0, 0.37, 1e3, 5e8, 2e9}) {
        const ArPose s = shake.At(now);
        EXPECT_NEAR(s.position.magnitude(), 0.0f, 1e-6f) << now;
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, s.rotation), 0.0f, 1e-3f) << now;
    }

    // A recorded stretch after a long pause keeps its tremor.
    std::string text = "0 0 0 0 -0.70710678 0 0 0.70710678\n";
    for (int i = 0; i <= 1000; ++i) {
        const double t = 1e6 + i / 100.0;
        text += std::to_string(t) + " " + std::to_string(0.002 * std::sin(i * 0.628318530718)) +
                " 0 1 -0.70710678 0 0 0.70710678\n";
    }
    const auto late = Trajectory::Parse(text, "late", error);
    ASSERT_TRUE(late) << error;
    const HandShake lateShake(*late, 1);
    // The seed's draw puts app time 0 this far into the tremor.
    const double start = engine::SplitMix64(1).nextUnit() * lateShake.duration();
    float largest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        const double into = 1e6 + i * 0.0093;
        largest = std::max(largest, std::fabs(lateShake.At(into - start).position.x));
    }
    EXPECT_GT(largest, 0.0015f);
    EXPECT_LE(largest, 0.0021f);
}

}  // namespace
}  // namespace platform::ar
