/*
 * Plays the eye test through its own buttons and checks the score, its colour, the running value
 * and where the chart hangs in space. A test reads which way the E opens, taps the matching or a
 * wrong button, and compares the texts after it. Three answers make a line; at least two right
 * pass it, but only three right lead on to the next, and otherwise the test ends and a new one
 * starts on the largest line. The placement tests run frames and compare the chart with the
 * session's camera or the main camera.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/Global.h"
#include "app/tools/VisionTable.h"
#include "app/tools/VisualPanel.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/ar/VirtualWorld.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Indexed by direction, in the same order as the vectors in shownDirection: 0 right, 1 up, 2 left,
// 3 down. Changing one order without the other would make right answers count as wrong.
constexpr const char* kButtons[] = {"RightButton", "UpButton", "LeftButton", "DownButton"};

class VisualPanelTest : public paneltest::PanelTest {
protected:
    VisualPanelTest() {
        Global::bARMode = false;
        root = VisualPanel::Build(canvas);
        panel = root->GetComponent<VisualPanel>();
    }
    ~VisualPanelTest() override { Global::bARMode = true; }

    // Looked up anew on each call, because hiding the panel clears the reference and showing it
    // fills it again. It is null while the panel is hidden, so letter may only be called while a
    // chart exists.
    VisionTable* table() const { return panel->visionTable.get(); }
    engine::Node* letter() const { return table()->E.get(); }

    // The way the E on the chart opens, as the user sees it: its opening is its local +x.
    int shownDirection() const {
        const Vector3 opening = letter()->localRotation() * Vector3::right;
        const Vector3 ways[] = {Vector3::right, Vector3::up, Vector3::left, Vector3::down};
        for (int d = 0; d < 4; ++d) {
            // The tolerance absorbs rounding in the rotation. The four directions lie far apart,
            // so at most one can match.
            if (Vector3::Distance(opening, ways[d]) < 1e-4f) return d;
        }
        ADD_FAILURE() << "the E opens to no direction";
        return -1;
    }
    // Taps the button of the direction seen, or another one.
    void answer(bool right) {
        const int seen = shownDirection();
        // A wrong answer is the next direction round: for an E seen opening down, 3, it taps (3 +
        // 1) % 4 = 0, the right button.
        const int dir = right ? seen : (seen + 1) % 4;
        root->Find(kButtons[dir])->GetComponent<engine::Button>()->onClick.Raise();
    }
    void answerLines(int lines) {
        // Taps three right answers for each line, so answerLines(7) makes 21 taps and leaves the
        // test at the start of line index 7, worth 4.70.
        for (int i = 0; i < lines * 3; ++i) answer(true);
    }

    std::string result() const { return textOf(root, "Result"); }
    std::string current() const { return textOf(root, "CurrentResult"); }
    Color resultColor() const {
        return root->Find("Result")->GetComponent<engine::Text>()->color();
    }

    engine::Node* root = nullptr;
    VisualPanel* panel = nullptr;
};

TEST_F(VisualPanelTest, AllRightDownToTheSmallestLineEndsAfterTheFortySecondAnswerWith530) {
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(result(), "---");
    for (int line = 0; line < VisionTable::kLineCount; ++line) {
        SCOPED_TRACE(line);
        const float scale = table()->tables[line] / 10;
        EXPECT_EQ(letter()->localScale(), Vector3(scale, scale, scale));
        std::set<int> shown;
        for (int showing = 0; showing < 3; ++showing) {
            shown.insert(shownDirection());
            answer(true);
            // The last answer ends the test and replaces the dashes with a score, so the checks
            // below no longer hold. The direction is already in the set by then, which keeps the
            // count of three valid for this line too.
            if (line == VisionTable::kLineCount - 1 && showing == 2) break;
            EXPECT_EQ(result(), "---");
            EXPECT_EQ(resultColor(), Color::black);
        }
        // Never the same direction twice on one line.
        EXPECT_EQ(shown.size(), 3u);
    }
    EXPECT_EQ(result(), "5.30");
    EXPECT_EQ(resultColor(), Color::green);
    EXPECT_EQ(current(), "5.30");

    // A new test has started at once, back on the largest line.
    EXPECT_EQ(table()->tempIndex, 0);
    EXPECT_EQ(table()->_index, -1);
    EXPECT_EQ(letter()->localScale(), Vector3(7.272f, 7.272f, 7.272f));
    answer(true);
    EXPECT_EQ(result(), "---");
    // The running value names the line just answered, not a score reached: one answer on the first
    // line already gives 4.00 while the result still shows dashes.
    EXPECT_EQ(current(), "4.00");
}

TEST_F(VisualPanelTest, ALineWithoutThreeRightEndsTheTest) {
    struct Case {
        int linesRight;            // lines answered all right first
        std::array<bool, 3> last;  // the answers on the line that ends the test
        const char* result;
        Color color;
        const char* current;
    };
    // Each line is worth 0.10 more than the one before, from 4.00. With seven lines right, the
    // next is worth 4.70: two right there score 4.70, while one right falls back to 4.60. Failing
    // the first line has nothing to fall back to and gives 0.00. In these rows the colour is black
    // up to 4.60, white at 4.70 and 4.80, and green at 5.00.
    const Case kCases[] = {
        {0, {false, true, true}, "4.00", Color::black, "4.00"},
        {0, {true, false, false}, "0.00", Color::black, "4.00"},
        {0, {false, false, false}, "0.00", Color::black, "4.00"},
        {7, {false, false, true}, "4.60", Color::black, "4.70"},
        {7, {true, true, false}, "4.70", Color::white, "4.70"},
        {8, {true, false, true}, "4.80", Color::white, "4.80"},
        {9, {false, false, false}, "4.80", Color::white, "4.90"},
        {10, {true, false, true}, "5.00", Color::green, "5.00"},
    };
    // All rows run on one panel without a rebuild, so each depends on the row before having ended
    // its test and started a new one.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.result + std::string(" after ") + std::to_string(c.linesRight));
        answerLines(c.linesRight);
        answer(c.last[0]);
        answer(c.last[1]);
        // Even two wrong answers, which already decide the line, do not end the test before the
        // third. From the second row on, this also shows that the score of the previous test has
        // gone.
        EXPECT_EQ(result(), "---");
        answer(c.last[2]);
        EXPECT_EQ(result(), c.result);
        EXPECT_EQ(resultColor(), c.color);
        EXPECT_EQ(current(), c.current);
        // The next test is under way.
        EXPECT_EQ(table()->tempIndex, 0);
        EXPECT_EQ(table()->checkCount, 0);
    }
}

TEST_F(VisualPanelTest, HidingDropsTheChartAndShowingStartsAFreshTest) {
    engine::Node* nodes = panel->nodes.get();
    frames(1);
    ASSERT_EQ(nodes->childCount(), 1u);
    answerLines(2);
    // Stops in the middle of the third line, so a leftover line index or answer count would show
    // up after the panel is shown again.
    answer(false);
    EXPECT_EQ(current(), "4.20");

    root->SetActive(false);
    EXPECT_EQ(table(), nullptr);
    EXPECT_EQ(result(), "---");
    // The panel's reference is gone at once, but the child count is checked only after a frame has
    // run.
    frames(1);
    EXPECT_EQ(nodes->childCount(), 0u);

    root->SetActive(true);
    frames(1);
    ASSERT_EQ(nodes->childCount(), 1u);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->tempIndex, 0);
    EXPECT_EQ(table()->_index, -1);
    EXPECT_EQ(table()->checkCount, 0);
    EXPECT_EQ(result(), "---");
}

// --- Placement ---

class VisualPanelPlacementTest : public VisualPanelTest {
protected:
    void expectChartAhead(const Vector3& position, const Quaternion& rotation) {
        const engine::Node* chart = panel->table.get();
        const Vector3 forward = rotation * Vector3::forward;
        // Both modes share this rule: the chart hangs 1.5 units from the camera along its view and
        // faces the same way.
        EXPECT_EQ(chart->position(), position + forward * 1.5f);
        EXPECT_EQ(chart->forward(), forward);
        EXPECT_EQ(chart->lossyScale(), Vector3::one);
        // Rolling the phone leaves the chart upright.
        EXPECT_NEAR(chart->right().y, 0.0f, 1e-5f);
    }
    engine::Node* makeMainCamera(const Vector3& position, const Quaternion& rotation) {
        engine::Node* node = engine::Node::Create("MainCamera");
        node->AddComponent<engine::Camera>()->setIsMain(true);
        node->setPosition(position);
        node->setRotation(rotation);
        return node;
    }

    const Vector3 cameraAt{0.4f, 1.2f, -0.7f};
    // The roll of 15 degrees matters: a chart that simply copied this rotation would tilt and fail
    // the upright check.
    const Quaternion cameraTurn = Quaternion::Euler(20, 35, 15);
};

TEST_F(VisualPanelPlacementTest, NormalModeHoldsTheChartBeforeTheMainCamera) {
    engine::Node* camera = makeMainCamera(cameraAt, cameraTurn);
    frames(1);
    expectChartAhead(cameraAt, cameraTurn);

    // Only the rotation changes and nothing is rebuilt, so the chart must be placed again as
    // frames run, not just once when it opens.
    const Quaternion turned = Quaternion::Euler(-10, 200, 0);
    camera->setRotation(turned);
    frames(1);
    expectChartAhead(cameraAt, turned);
}

TEST_F(VisualPanelPlacementTest, ARModeFollowsTheSessionCameraPose) {
    std::string error;
    std::optional<platform::ar::VirtualWorld> world =
        platform::ar::VirtualWorld::Parse(R"({"phone": {"position": [0, 1.5, 0]}})", error);
    ASSERT_TRUE(world) << error;
    platform::ar::CurrentWorld installedWorld(*world);
    setDevice("permission.camera", "granted");
    // Permission and pose are set before the session is created, and update comes last, so the
    // session has taken in the pose before the panel runs its frame.
    state.SetCameraPose(cameraAt, cameraTurn);
    auto [status, session] = platform::ar::ArSession::create();
    ASSERT_EQ(status, platform::ar::ArStatus::Success);
    ASSERT_EQ(session->configure({}), platform::ar::ArStatus::Success);
    ASSERT_EQ(session->resume(), platform::ar::ArStatus::Success);
    ASSERT_EQ(session->update(), platform::ar::ArStatus::Success);
    // A main camera elsewhere is not what the AR scene's chart follows.
    makeMainCamera(Vector3::zero, Quaternion::identity);

    Global::bARMode = true;
    frames(1);
    expectChartAhead(cameraAt, cameraTurn);

    // Without AR mode the same chart goes before the main camera.
    Global::bARMode = false;
    frames(1);
    expectChartAhead(Vector3::zero, Quaternion::identity);
    session.reset();
}

TEST_F(VisualPanelPlacementTest, ARModeWithoutASessionUsesTheMainCamera) {
    // The flag alone does not decide the source: with no session to ask, the chart falls back to
    // the main camera.
    Global::bARMode = true;
    makeMainCamera(cameraAt, cameraTurn);
    frames(1);
    expectChartAhead(cameraAt, cameraTurn);
}

TEST_F(VisualPanelPlacementTest, WithoutAnyCameraTheChartStaysPut) {
    // With neither a session nor a main camera there is no pose to follow, so a frame must leave
    // the chart at its starting position and rotation.
    frames(1);
    EXPECT_EQ(panel->table->position(), Vector3::zero);
    EXPECT_EQ(panel->table->rotation(), Quaternion::identity);
}

}  // namespace
}  // namespace Halvex
