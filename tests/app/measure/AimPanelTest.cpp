/*
 * Checks where the measuring reticle lands, how large it is and what colour it has while the phone
 * is aimed at known planes. The fixture first lets the planes be recognised with the reticle off,
 * then switches it on, so each test begins with no plane seen by the panel. A test aims the phone,
 * runs a frame so that the panel updates, and reads the result from the aim and message nodes,
 * GetPosition and the material.
 */
#include "app/measure/AimPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Vector3;

// Two floor tiles side by side, a wall ahead, and above tile B a box and a feature point
// that the centre ray meets before it reaches the tile.
constexpr const char* kTiles = R"({
  "phone": {"position": [0, 2, 0]},
  "planes": [
    {"name": "A", "orientation": "horizontal", "pose": {"position": [-0.3, 0, 0]},
     "polygon": [[-0.3, -0.5], [0.3, -0.5], [0.3, 0.5], [-0.3, 0.5]], "recognizeAfter": 0},
    {"name": "B", "orientation": "horizontal", "pose": {"position": [0.3, 0, 0]},
     "polygon": [[-0.3, -0.5], [0.3, -0.5], [0.3, 0.5], [-0.3, 0.5]], "recognizeAfter": 0},
    {"name": "wall", "orientation": "vertical", "pose": {"position": [0, 0, 3], "rotation": [-90, 0, 0]},
     "polygon": [[-2, 0], [2, 0], [2, 2.5], [-2, 2.5]], "recognizeAfter": 0}
  ],
  "featurePoints": [{"position": [0.3, 0.5, 0]}],
  "solids": [{"shape": "box", "center": [0.3, 0.7, 0], "size": [0.1, 0.1, 0.1]}]
})";

// These must match the positions of planes A and B in kTiles, because the tests aim at them and
// expect hits there.
const Vector3 kCentreA{-0.3f, 0, 0};
const Vector3 kCentreB{0.3f, 0, 0};

class AimPanelTest : public MeasureTest {
protected:
    AimPanelTest() : MeasureTest(kTiles) {
        // Each plane is recognised in the first frame it is in view; the reticle is off
        // meanwhile, so the tests see its first plane.
        aimPanel->bShow = false;
        for (const Vector3& centre : {kCentreA, kCentreB}) {
            Aim(centre + Vector3{0, 2, 0}, centre);
            RunFrames(1);
        }
        // Last, the wall is brought into view by looking level along +z. The reticle goes on only
        // after that frame; otherwise the warm-up would advance the colour that the colour tests
        // expect to start at index 0.
        Aim({0, 1, 0}, {0, 1, 3});
        RunFrames(1);
        aimPanel->bShow = true;
        // Drops what the warm-up frames logged, so a test that searches the log sees only its own
        // lines.
        engine::Log::Clear();
    }
    // Looks straight down at `target` from `height` above it, for one frame.
    void LookDownAt(const Vector3& target, float height) {
        Aim(target + Vector3{0, height, 0}, target);
        // The panel works per frame, so a new aim has no effect on the reticle until one has run.
        RunFrames(1);
    }
    engine::Node& aim() { return *aimPanel->aim; }
    engine::Node& message() { return *aimPanel->message; }
};

TEST_F(AimPanelTest, ReticleLiesOnThePlaneUnderTheScreenCentre) {
    LookDownAt({-0.25f, 0, 0.1f}, 1.2f);
    ASSERT_TRUE(aim().activeSelf());
    EXPECT_FALSE(message().activeSelf());
    EXPECT_EQ(aimPanel->GetPosition(), (Vector3{-0.25f, 0, 0.1f}));
    EXPECT_EQ(aim().up(), Vector3::up);

    // A level ray at height 1.2 m meets the wall at z = 3 with x and y unchanged, inside its 2.5 m
    // height.
    Aim({0.5f, 1.2f, 0.5f}, {0.5f, 1.2f, 3});
    RunFrames(1);
    EXPECT_EQ(aimPanel->GetPosition(), (Vector3{0.5f, 1.2f, 3}));
    EXPECT_EQ(aim().up(), Vector3::back) << "on the wall the reticle faces the room";
}

TEST_F(AimPanelTest, FeaturePointsAndSolidsBeforeAPlaneArePassedOver) {
    // From 1 m up, the ray meets the box top at y = 0.75 and the feature point at y = 0.5 before
    // the tile at y = 0. Only the plane hit may place the reticle.
    LookDownAt(kCentreB, 1.0f);
    EXPECT_EQ(aimPanel->GetPosition(), kCentreB);
}

TEST_F(AimPanelTest, NoPlaneShowsTheMessageInstead) {
    Aim({0, 1, 0}, {0, 1, -3});
    RunFrames(1);
    EXPECT_FALSE(aim().activeSelf());
    EXPECT_TRUE(message().activeSelf());
    // The far-below point is what GetPosition returns when there is no hit. Hiding the reticle
    // gives the same value.
    EXPECT_EQ(aimPanel->GetPosition(), (Vector3{0, -1024, 0}));
}

TEST_F(AimPanelTest, HiddenReticleShowsNothingAndGivesNoPoint) {
    LookDownAt(kCentreA, 1.0f);
    // Hidden differs from having no plane: here the message must stay off too.
    aimPanel->SetShow(false);
    RunFrames(1);
    EXPECT_FALSE(aim().activeSelf());
    EXPECT_FALSE(message().activeSelf());
    EXPECT_EQ(aimPanel->GetPosition(), (Vector3{0, -1024, 0}));

    aimPanel->SetShow(true);
    RunFrames(1);
    EXPECT_TRUE(aim().activeSelf());
}

TEST_F(AimPanelTest, ReticleKeepsItsApparentSizeWithDistance) {
    struct Case {
        float distance, scale;
    };
    // The scale is held at 0.005 up to 0.1 m and then grows by 0.005 for every 0.9 m: at 1.9 m it
    // is 0.005 + 2 × 0.005 = 0.015. Only x and z change; y stays 1.
    const Case kCases[] = {
        {0.05f, 0.005f}, {0.1f, 0.005f}, {1.0f, 0.01f}, {1.9f, 0.015f}, {2.8f, 0.02f}};
    for (const Case& c : kCases) {
        LookDownAt(kCentreA, c.distance);
        const Vector3 s = aim().localScale();
        EXPECT_NEAR(s.x, c.scale, 1e-6f) << c.distance;
        EXPECT_EQ(s.y, 1.0f) << c.distance;
        EXPECT_NEAR(s.z, c.scale, 1e-6f) << c.distance;
    }
}

TEST_F(AimPanelTest, DistanceAndScaleAreLoggedBeyondATenthOfAMetre) {
    LookDownAt(kCentreA, 0.05f);
    EXPECT_FALSE(engine::Log::Contains("Dis = "));
    LookDownAt(kCentreA, 1.0f);
    EXPECT_TRUE(engine::Log::Contains("Dis = 1 / Scale = 0.01"));
}

TEST_F(AimPanelTest, ColourAdvancesOnceForEveryChangeOfPlane) {
    ASSERT_TRUE(aimPanel->material);
    EXPECT_EQ(aimPanel->colorIndex, 0);
    // The first plane shows colour 1.
    const engine::Color kCycle[] = {{209 / 255.0f, 143 / 255.0f, 251 / 255.0f},
                                    {251 / 255.0f, 143 / 255.0f, 205 / 255.0f},
                                    {1, 186 / 255.0f, 86 / 255.0f}};
    const Vector3 targets[] = {kCentreA, kCentreB, kCentreA};
    // Goes A, B, A, so each round brings one change of plane. The second look moves the point and
    // the height but stays on the same tile, so the index must remain i + 1.
    for (int i = 0; i < 3; ++i) {
        LookDownAt(targets[i], 1.0f);
        LookDownAt(targets[i] + Vector3{0.05f, 0, 0.1f}, 1.1f);  // same plane: no change
        EXPECT_EQ(aimPanel->colorIndex, i + 1);
        EXPECT_EQ(aimPanel->material->color(), kCycle[i]) << i;
    }
    // Off the planes and back onto the last one: no change either.
    Aim({0, 1, 0}, {0, 1, -3});
    RunFrames(1);
    LookDownAt(kCentreA, 1.0f);
    EXPECT_EQ(aimPanel->colorIndex, 3);
}

TEST_F(AimPanelTest, ColourCycleWrapsToItsFirstEntryAfterTen) {
    // Starts on B and alternates, so each of the ten looks changes the plane. The index goes from
    // 0 up to 9 and the tenth change brings it back to 0.
    for (int i = 0; i < 10; ++i) LookDownAt(i % 2 ? kCentreA : kCentreB, 1.0f);
    EXPECT_EQ(aimPanel->colorIndex, 0);
    EXPECT_EQ(aimPanel->material->color(), (engine::Color{0, 251 / 255.0f, 220 / 255.0f, 1}));
    EXPECT_EQ(aimPanel->colors[9], engine::Color::white);
}

}  // namespace
}  // namespace Halvex::test
