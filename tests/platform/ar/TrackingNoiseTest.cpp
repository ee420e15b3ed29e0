/*
 * Checks the jitter that a world's own "noise" entry adds to the tracked camera pose. Each test
 * builds a small world as JSON, records the poses of a phone held still, and compares them with
 * another recording or with the true pose. Every recording begins with a new session and ends by
 * dropping it, so recordings within one test can be compared frame by frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ar/ArSession.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using engine::Vector3;
using test::ArTest;
using test::World;

// The first part leaves the JSON object open, so `noise` must start with a comma or be empty. An
// empty one gives a world without noise.
std::string NoisyWorld(const char* noise) {
    return std::string(R"({"phone": {"position": [0, 1.5, 0]})") + noise + "}";
}

class TrackingNoiseTest : public ArTest {
protected:
    // The camera poses of `frames` updates, with the phone held still.
    std::vector<ArPose> poses(const std::string& json, int frames) {
        useWorld(World(json));
        aim({0, 1.5f, 0}, {0, 1.5f, 1});
        startSession();
        std::vector<ArPose> out;
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            out.push_back(session->frame().cameraPose());
        }
        // Dropping the session lets the next call load its world and start tracking afresh; the
        // device state keeps the pose that was set.
        session.reset();
        return out;
    }
};

// Compares every component exactly, with no tolerance, because equal seeds must repeat the very
// same numbers.
bool Same(const std::vector<ArPose>& a, const std::vector<ArPose>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const ArPose& p = a[i];
        const ArPose& q = b[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y ||
            p.position.z != q.position.z || p.rotation.x != q.rotation.x ||
            p.rotation.y != q.rotation.y || p.rotation.z != q.rotation.z ||
            p.rotation.w != q.rotation.w) {
            return false;
        }
    }
    return a.size() == b.size();
}

TEST_F(TrackingNoiseTest, SameSeedGivesTheSamePoses) {
    const char* noise = R"(, "noise": {"position": 0.003, "rotation": 0.2, "seed": 42})";
    const std::vector<ArPose> first = poses(NoisyWorld(noise), 30);
    const std::vector<ArPose> second = poses(NoisyWorld(noise), 30);
    EXPECT_TRUE(Same(first, second));
    const std::vector<ArPose> other =
        poses(NoisyWorld(R"(, "noise": {"position": 0.003, "rotation": 0.2, "seed": 43})"), 30);
    EXPECT_FALSE(Same(first, other));
}

TEST_F(TrackingNoiseTest, JitterStaysWithinItsAmplitude) {
    const std::vector<ArPose> noisy =
        poses(NoisyWorld(R"(, "noise": {"position": 0.003, "rotation": 0.2, "seed": 1})"), 200);
    // Read after the recording, as it is poses() that aims the phone. The last recording aims the
    // same way, so the value still holds there.
    const engine::Quaternion truth = state.values().cameraRotation;
    float largest = 0.0f;
    for (const ArPose& p : noisy) {
        const Vector3 offset = p.position - Vector3(0, 1.5f, 0);
        // The limit applies to each axis on its own; the extra 1e-6 covers float rounding around
        // 1.5.
        EXPECT_LE(std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}),
                  0.003f + 1e-6f);
        // Up to 0.2° about each of three axes.
        EXPECT_LE(engine::Quaternion::Angle(p.rotation, truth), 0.35f);
        largest = std::max(largest, offset.magnitude());
    }
    EXPECT_GT(largest, 0.002f);  // it does move

    // Without noise the poses must equal the true one exactly, which shows that the offsets above
    // come from the noise entry.
    const std::vector<ArPose> still = poses(NoisyWorld(""), 5);
    for (const ArPose& p : still) {
        EXPECT_EQ(p.position.x, 0.0f);
        EXPECT_EQ(p.position.y, 1.5f);
        EXPECT_EQ(p.position.z, 0.0f);
        EXPECT_EQ(p.rotation, truth);
    }
}

}  // namespace
}  // namespace platform::ar
