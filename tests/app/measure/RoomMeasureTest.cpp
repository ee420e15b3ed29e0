// Measurements in the default room, against the true sizes its world documents: the
// reticle and the phone corner take their points from the simulated AR session while the
// phone moves from point to point.

#include <gtest/gtest.h>

#include <string>

#include "app/measure/Line.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Vector3;
using Method = MeasureMethod::Method;

// Plane ids of the room.
constexpr int kTableTop = 4;
constexpr int kStoolTop = 6;

std::string RoomJson() {
    return engine::Resources::LoadText(platform::ar::VirtualWorld::kDefaultAsset).value_or("");
}

class RoomMeasureTest : public MeasureTest {
protected:
    RoomMeasureTest() : MeasureTest(RoomJson()) { MoveTo(eye_, target_, 1); }

    // Turns and moves the phone over `frames` frames so that it ends at `eye`, looking at
    // `target`, as a hand would.
    void MoveTo(const Vector3& eye, const Vector3& target, int frames = 20) {
        const Vector3 eye0 = eye_, target0 = target_;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            Aim(Vector3::Lerp(eye0, eye, t), Vector3::Lerp(target0, target, t));
            RunFrames(1);
        }
        eye_ = eye;
        target_ = target;
    }
    // Looks at `target` long enough for the planes there to be recognised.
    void Survey(const Vector3& eye, const Vector3& target) {
        MoveTo(eye, target);
        RunSeconds(3);
    }
    // Aims the reticle at `target` on plane `planeId` and sets a point there.
    void AddAimed(const Vector3& eye, const Vector3& target, int planeId) {
        MoveTo(eye, target);
        ASSERT_EQ(aimPanel->arPlane, planeId);
        ASSERT_EQ(aimPanel->GetPosition(), target);
        nodes->Add(Method::aim);
    }
    // Moves the phone itself over `frames` frames to `position`.
    void CarryPhoneTo(const Vector3& position, int frames = 20) {
        const Vector3 from = eye_;
        for (int i = 1; i <= frames; ++i) {
            MovePhone(Vector3::Lerp(from, position, static_cast<float>(i) / frames));
            RunFrames(1);
        }
        eye_ = position;
    }

    Vector3 eye_ = world.phoneStart.position;
    Vector3 target_{0, 0.75f, 0.5f};
};

TEST_F(RoomMeasureTest, TablesLongEdge) {
    ASSERT_FALSE(world.planes.empty()) << "the room's world did not load";
    const Vector3 eye{0, 1.4f, -0.3f};
    Survey(eye, {0, 0.75f, 0.5f});
    nodes->SetMeasureType(MeasureType::Length);
    AddAimed(eye, {-0.6f, 0.75f, 0.2f}, kTableTop);
    MoveTo(eye, {0.6f, 0.75f, 0.2f});
    nodes->End();
    EXPECT_NEAR(nodes->length, 1.20f, 0.001f);

    Line* edge = nodes->node()->GetComponentInChildren<Line>();
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->text3D->GetComponent<engine::TextMesh>()->text(), "1.20m");
}

TEST_F(RoomMeasureTest, TableTopsArea) {
    const Vector3 eye{0, 1.4f, -0.3f};
    Survey(eye, {0, 0.75f, 0.5f});
    NodesEvents events(*nodes);
    nodes->SetMeasureType(MeasureType::Area);
    const Vector3 corners[] = {
        {-0.6f, 0.75f, 0.2f}, {0.6f, 0.75f, 0.2f}, {0.6f, 0.75f, 0.8f}, {-0.6f, 0.75f, 0.8f}};
    for (const Vector3& c : corners) AddAimed(eye, c, kTableTop);
    MoveTo(eye, corners[0]);
    nodes->End();
    ASSERT_EQ(events.areas.size(), 1u);
    EXPECT_NEAR(events.areas[0], 0.72f, 1e-4f);
}

TEST_F(RoomMeasureTest, StoolsRadius) {
    const Vector3 eye{-1.0f, 1.3f, 0.4f};
    Survey(eye, {-1.0f, 0.45f, 1.2f});
    NodesEvents events(*nodes);
    nodes->SetMeasureType(MeasureType::Circle);
    // Vertices 0, 24 and 48 of the stool top's 72-gon, on the true circle.
    const Vector3 rim[] = {{-0.82f, 0.45f, 1.2f},
                           {-1.09f, 0.45f, 1.2f + 0.18f * 0.8660254f},
                           {-1.09f, 0.45f, 1.2f - 0.18f * 0.8660254f}};
    for (const Vector3& p : rim) AddAimed(eye, p, kStoolTop);
    MoveTo(eye, rim[0]);
    nodes->End();
    ASSERT_EQ(events.radii.size(), 1u);
    EXPECT_NEAR(events.radii[0], 0.18f, 0.001f);
    EXPECT_EQ(events.errorHints, 0);
}

TEST_F(RoomMeasureTest, BoxsVolumeWithThePhoneCorner) {
    NodesEvents events(*nodes);
    nodes->SetMeasureType(MeasureType::Volume);
    const Vector3 base[] = {{0.8f, 0, 1.35f}, {1.2f, 0, 1.35f}, {1.2f, 0, 1.65f}, {0.8f, 0, 1.65f}};
    for (const Vector3& corner : base) {
        CarryPhoneTo(corner);
        nodes->Add(Method::phoneCorner);
    }
    CarryPhoneTo(base[0]);
    nodes->End();
    ASSERT_EQ(events.areas.size(), 1u);
    EXPECT_NEAR(events.areas[0], 0.12f, 1e-4f);

    CarryPhoneTo({1.05f, 0.25f, 1.4f});  // the corner held at the top's height
    nodes->End();
    ASSERT_EQ(events.volumes.size(), 1u);
    EXPECT_NEAR(events.volumes[0], 0.03f, 1e-6f);
}

}  // namespace
}  // namespace Halvex::test
