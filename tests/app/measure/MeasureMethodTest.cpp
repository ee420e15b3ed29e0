/*
 * Checks the selector that decides between aiming with the reticle and placing points with the
 * phone's corner. Choosing a measure type sets a default method, animates the two buttons' scales
 * and shows or hides the aim panel, all without an event. A tap may then switch the method, and it
 * announces the result through a static event that the fixture records in order. Tests let frames
 * run before they read a button's final size.
 */
#include "app/measure/MeasureMethod.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/measure/AimPanel.h"
#include "engine/core/Node.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Vector3;
using Method = MeasureMethod::Method;

class MeasureMethodTest : public MeasureTest {
protected:
    MeasureMethodTest() {
        selector = rig.measureMethod;
        // The event is static and outlives the fixture, while the handler captures `this`. The
        // destructor therefore has to remove it by the same token, or a tap in a later test would
        // write into a destroyed vector.
        token = MeasureMethod::onMeausreMethodEvent.Add([this](Method m) { raised.push_back(m); });
    }
    ~MeasureMethodTest() override { MeasureMethod::onMeausreMethodEvent.Remove(token); }

    // Lets the 0.3 s animations run out.
    void Settle() { RunSeconds(0.4); }
    Vector3 aimButton() const { return selector->aimMethod->localScale(); }
    Vector3 cornerButton() const { return selector->phoneCornerMethod->localScale(); }

    MeasureMethod* selector = nullptr;
    engine::EventToken token = 0;
    std::vector<Method> raised;
};

TEST_F(MeasureMethodTest, ButtonsStartHidden) {
    EXPECT_EQ(aimButton(), Vector3::zero);
    EXPECT_EQ(cornerButton(), Vector3::zero);
}

TEST_F(MeasureMethodTest, EachTypeShowsItsDefaultMethod) {
    struct Case {
        MeasureType type;
        Method method;
    };
    // One selector walks through the whole table, so each row also starts from what the row before
    // left: Volume must undo the reticle of Circle, and Level must take the corner button away
    // again.
    const Case kCases[] = {
        {MeasureType::Length, Method::aim},
        {MeasureType::Height, Method::aim},
        {MeasureType::Area, Method::aim},
        {MeasureType::Circle, Method::aim},
        {MeasureType::Volume, Method::phoneCorner},
        {MeasureType::Level, Method::none},
        {MeasureType::WifiSignal, Method::none},
        {MeasureType::Visual, Method::none},
        {MeasureType::Astigmatism, Method::none},
        {MeasureType::Achromatopsia, Method::none},
        {MeasureType::Hearing, Method::none},
        {MeasureType::GpsArea, Method::none},
        {MeasureType::RespiratoryRate, Method::none},
        {MeasureType::SunPosition, Method::none},
    };
    for (const Case& c : kCases) {
        selector->SetMeasureType(c.type);
        Settle();
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(selector->GetMethod(), c.method) << type;
        EXPECT_EQ(aimButton(), c.method == Method::aim ? MeasureMethod::kShownScale : Vector3::zero)
            << type;
        EXPECT_EQ(cornerButton(),
                  c.method == Method::phoneCorner ? MeasureMethod::kShownScale : Vector3::zero)
            << type;
        // The aim panel belongs to the reticle alone, so both phoneCorner and none hide it.
        EXPECT_EQ(aimPanel->bShow, c.method == Method::aim) << type;
    }
    EXPECT_TRUE(raised.empty()) << "only taps announce the method";
}

TEST_F(MeasureMethodTest, ButtonsAnimateOverThreeTenthsOfASecond) {
    selector->SetMeasureType(MeasureType::Length);
    // 0.15 s is 9 frames, halfway through the animation. The 0.2 s below adds 12 more, which makes
    // 0.35 s and passes the end at 0.3 s.
    RunSeconds(0.15);
    EXPECT_GT(aimButton().x, 0.0f);
    EXPECT_LT(aimButton().x, 1.5f);
    RunSeconds(0.2);
    EXPECT_EQ(aimButton(), MeasureMethod::kShownScale);
}

TEST_F(MeasureMethodTest, LengthAreaAndCircleToggleBetweenReticleAndPhoneCorner) {
    for (MeasureType type : {MeasureType::Length, MeasureType::Area, MeasureType::Circle}) {
        // Emptied for each type, so that the comparison at the end sees just this pass's two taps.
        raised.clear();
        selector->SetMeasureType(type);
        // The visible button stands for the current method, so tapping it asks for the other one.
        // Method and panel change with the tap itself; only the button scales need Settle().
        selector->OnAimMethod();
        EXPECT_EQ(selector->method, Method::phoneCorner);
        EXPECT_FALSE(aimPanel->bShow);
        Settle();
        EXPECT_EQ(cornerButton(), MeasureMethod::kShownScale);
        EXPECT_EQ(aimButton(), Vector3::zero);

        selector->OnPhoneCornerMethod();
        EXPECT_EQ(selector->method, Method::aim);
        EXPECT_TRUE(aimPanel->bShow);
        EXPECT_EQ(raised, (std::vector<Method>{Method::phoneCorner, Method::aim}));
    }
}

TEST_F(MeasureMethodTest, HeightAndVolumeKeepTheirMethodButStillAnnounceTheTap) {
    selector->SetMeasureType(MeasureType::Volume);
    selector->OnPhoneCornerMethod();
    EXPECT_EQ(selector->method, Method::phoneCorner);
    EXPECT_FALSE(aimPanel->bShow);
    Settle();
    EXPECT_EQ(cornerButton(), MeasureMethod::kShownScale);

    selector->SetMeasureType(MeasureType::Height);
    selector->OnAimMethod();
    EXPECT_EQ(selector->method, Method::aim);
    // Each tap raises the method that holds after it, so an unchanged method is announced as well.
    EXPECT_EQ(raised, (std::vector<Method>{Method::phoneCorner, Method::aim}));
}

TEST_F(MeasureMethodTest, ToolsDropToNoMethod) {
    selector->SetMeasureType(MeasureType::Level);
    // Level has already set none, so the method is forced to aim to give the tap something to
    // drop.
    selector->method = Method::aim;
    selector->OnAimMethod();
    EXPECT_EQ(selector->method, Method::none);
    EXPECT_EQ(raised, (std::vector<Method>{Method::none}));
}

TEST_F(MeasureMethodTest, TapsDuringAMeasurementAreIgnored) {
    selector->SetMeasureType(MeasureType::Length);
    selector->SetMeasureStatus(true);
    // Both handlers are called although Length shows only the aim button, because each of them has
    // to respect the running measurement.
    selector->OnAimMethod();
    selector->OnPhoneCornerMethod();
    EXPECT_EQ(selector->method, Method::aim);
    EXPECT_TRUE(raised.empty());
}

TEST_F(MeasureMethodTest, CountKeepsTheMethod) {
    selector->SetMeasureType(MeasureType::Volume);
    // Volume goes first because its method is not aim: a fall back to the default of Length would
    // show up here.
    selector->SetMeasureType(MeasureType::Count);
    // Count is stored as the type although it is no tool. Its value equals the number of types in
    // the table of defaults above.
    EXPECT_EQ(static_cast<int>(selector->measureType), 14);
    EXPECT_EQ(selector->method, Method::phoneCorner);
}

TEST_F(MeasureMethodTest, UnknownMethodChangesNothing) {
    selector->SetMeasureType(MeasureType::Length);
    Settle();
    // The cast makes a value that is meant to match no method. Buttons and aim panel must stay as
    // Length left them; the method field itself is not checked.
    selector->SetMethod(static_cast<Method>(7));
    Settle();
    EXPECT_EQ(aimButton(), MeasureMethod::kShownScale);
    EXPECT_TRUE(aimPanel->bShow);
}

TEST_F(MeasureMethodTest, QuickToggleEndsOnTheLastChoice) {
    selector->SetMeasureType(MeasureType::Length);
    // 0.1 s is 6 frames, a third of the animation, so each tap arrives while scales are still
    // moving. An older animation must not win over the one started last.
    RunSeconds(0.1);
    selector->OnAimMethod();
    RunSeconds(0.1);
    selector->OnPhoneCornerMethod();
    Settle();
    EXPECT_EQ(aimButton(), MeasureMethod::kShownScale);
    EXPECT_EQ(cornerButton(), Vector3::zero);
}

}  // namespace
}  // namespace Halvex::test
