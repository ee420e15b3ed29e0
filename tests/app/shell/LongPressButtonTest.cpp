#include <vector>

#include "app/shell/LongPressButton.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::EventSystem;
using engine::Vector2;
using Halvex::LongPressButton;

namespace {

// A frame length that binary floats hold exactly, so "0.5 s" is exactly 32 frames.
constexpr float kFrame = 1.0f / 64;

class LongPressButtonTest : public uitest::UiTest {
protected:
    LongPressButtonTest() {
        engine::Node* canvas = MakeCanvas("Canvas");
        engine::Button* button = MakeButton("IncButton", canvas, {100, 100}, {200, 200}, nullptr);
        press = button->node()->AddComponent<LongPressButton>();
        press->MethodCallBack.Add([this] { raisedAt.push_back(frame); });
        centre = button->node()->WorldRect().center();
        // Not at time zero: the hold is measured from the press, not from start-up.
        for (int i = 0; i < 7; ++i) e.Frame(kFrame);
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            e.Frame(kFrame);
        }
    }

    LongPressButton* press = nullptr;
    Vector2 centre;
    int frame = 0;  // frames since the press
    std::vector<int> raisedAt;
};

}  // namespace

TEST_F(LongPressButtonTest, RaisesOnPressThenEveryFrameBeyondTheHoldTime) {
    struct Case {
        int framesHeld;
        std::vector<int> raisedAt;
    };
    const Case kCases[] = {
        {0, {0}},               // a tap
        {16, {0}},              // 0.25 s
        {32, {0}},              // exactly 0.5 s is not beyond it
        {35, {0, 33, 34, 35}},  // 0.5 s and three frames
    };
    for (const Case& c : kCases) {
        raisedAt.clear();
        frame = 0;
        EventSystem::PointerDown(centre);
        RunFrames(c.framesHeld);
        EventSystem::PointerUp(centre);
        RunFrames(40);  // nothing more after the lift
        EXPECT_EQ(raisedAt, c.raisedAt) << c.framesHeld << " frames held";
        EXPECT_FALSE(press->isPointerDown);
    }
}

TEST_F(LongPressButtonTest, LiftingOffTheButtonStillEndsTheHold) {
    EventSystem::PointerDown(centre);
    RunFrames(34);
    EventSystem::PointerUp({900, 1500});
    RunFrames(10);
    EXPECT_EQ(raisedAt, (std::vector<int>{0, 33, 34}));
}

TEST_F(LongPressButtonTest, DisabledComponentIgnoresTheFinger) {
    press->setEnabled(false);
    EventSystem::PointerDown(centre);
    RunFrames(40);
    EventSystem::PointerUp(centre);
    EXPECT_TRUE(raisedAt.empty());
}
