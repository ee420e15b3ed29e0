/*
 * Presses the measuring screen's button handlers directly and checks what follows in the label,
 * the buttons, the hints and the shared measuring parts. A typical test chooses a tool, switches
 * to the phone's corner, adds points and then ends or deletes the measurement. The order counts,
 * because choosing a tool also sets the measuring method. Some tests run several cases on one
 * fixture, so each of those cases has to leave the screen ready for the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/Records.h"
#include "tests/app/measure/MenuPanelTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Vector3;

// --- Number formats ---

TEST(MenuPanelTexts, FormatsEachQuantityWithTwoDecimalsAndItsUnit) {
    struct Case {
        std::string (*format)(float);
        float value;
        const char* text;
    };
    // Inputs are in metres, square metres and cubic metres. A value exactly on a limit keeps the
    // smaller unit: 1.0 m gives 100.00cm, while 1.5 m gives 1.50m. Areas multiply by 10000 up to
    // 0.01 and by 100 up to 1, so 0.0025 becomes 25.00 and 0.5 becomes 50.00. Volumes multiply by
    // 1000000 up to 0.001 and by 1000 up to 1, so 0.002 becomes 2.00.
    const Case kCases[] = {
        {&MenuPanel::LengthText, 1.0f, "100.00cm"},
        {&MenuPanel::LengthText, 1.5f, "1.50m"},
        {&MenuPanel::LengthText, 0.0856f, "8.56cm"},
        {&MenuPanel::LengthText, 0.0f, "0.00cm"},
        {&MenuPanel::RadiusText, 0.5f, "半径：50.00cm"},
        {&MenuPanel::RadiusText, 2.0f, "半径：2.00m"},
        {&MenuPanel::RadiusText, 1.0f, "半径：100.00cm"},
        {&MenuPanel::AreaText, 0.01f, "100.00c㎡"},
        {&MenuPanel::AreaText, 0.5f, "50.00d㎡"},
        {&MenuPanel::AreaText, 2.0f, "2.00㎡"},
        {&MenuPanel::AreaText, 1.0f, "100.00d㎡"},
        {&MenuPanel::AreaText, 0.0025f, "25.00c㎡"},
        {&MenuPanel::VolumeText, 0.0005f, "500.00cm³"},
        {&MenuPanel::VolumeText, 0.002f, "2.00dm³"},
        {&MenuPanel::VolumeText, 0.001f, "1000.00cm³"},
        {&MenuPanel::VolumeText, 1.0f, "1000.00dm³"},
        {&MenuPanel::VolumeText, 3.0f, "3.00m³"},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.format(c.value), c.text) << c.value;
}

// --- Start-up ---

class NormalMenuPanelTest : public MenuPanelTest {
protected:
    // The flag has to reach the base constructor, since the screen is built and runs its first
    // frame there.
    NormalMenuPanelTest() : MenuPanelTest(/*arMode=*/false) {}
};

TEST_F(MenuPanelTest, StartsIdleOnLengthWithTheToolMenuClosed) {
    EXPECT_EQ(Label(), "长度测量");
    EXPECT_EQ(menu->measureType, MeasureType::Length);
    EXPECT_EQ(rig.measureMethod->method, Method::aim);
    EXPECT_TRUE(Enabled(menu->addButton));
    EXPECT_TRUE(Greyed(menu->okButton));
    EXPECT_FALSE(Shown(menu->incButton));
    EXPECT_FALSE(Shown(menu->decButton));
    EXPECT_FALSE(Shown(menu->toolsPanel));
    // BuildMenu creates this panel active and never scales it, so the closed state checked here
    // comes from the screen's start-up. The zero scale is where the opening animation begins.
    EXPECT_EQ(menu->toolsPanel->localScale(), Vector3::zero);
    EXPECT_FALSE(Shown(menu->levelPanel));
}

TEST_F(NormalMenuPanelTest, StartsOnTheLevelToolWithItsPanelAlone) {
    EXPECT_EQ(Label(), "角度测量");
    EXPECT_EQ(menu->measureType, MeasureType::Level);
    // With method none neither the reticle nor the phone's corner supplies points, which fits a
    // tool whose Add and End buttons are hidden.
    EXPECT_EQ(rig.measureMethod->method, Method::none);
    EXPECT_TRUE(Shown(menu->levelPanel));
    EXPECT_FALSE(Shown(menu->gpsPanel));
    EXPECT_FALSE(Shown(menu->addButton));
    EXPECT_FALSE(Shown(menu->okButton));
}

// --- Measuring ---

TEST_F(MenuPanelTest, EndStaysGreyedUntilTheThirdPointOfAFigure) {
    for (MeasureType type : {MeasureType::Area, MeasureType::Circle, MeasureType::Volume}) {
        SCOPED_TRACE(static_cast<int>(type));
        // UsePhoneCorner has to follow Choose, which would otherwise replace the method with the
        // tool's default.
        Choose(type);
        UsePhoneCorner();
        AddAt({0, 0, 0});
        EXPECT_TRUE(Greyed(menu->okButton));
        AddAt({1, 0, 0});
        EXPECT_TRUE(Greyed(menu->okButton));
        AddAt({1, 0, 1});
        EXPECT_TRUE(Enabled(menu->okButton));
        EXPECT_TRUE(Enabled(menu->addButton));
        // Delete takes the figure back below three points, so End greys again and the next type
        // starts from an empty figure.
        menu->OnDeleteButton();
        EXPECT_TRUE(Greyed(menu->okButton));
    }
}

TEST_F(MenuPanelTest, AnAddThatFindsNoPointShowsTheErrorHintOfItsMethod) {
    // No plane in this world, so the reticle has nothing to give.
    menu->OnAddButton();
    EXPECT_TRUE(Shown(hints->errorHint));
    EXPECT_FALSE(Shown(hints->cornerErrorHint));
    EXPECT_TRUE(hints->maskImage->enabled());
    hints->ErrorHintOk();
    EXPECT_FALSE(Shown(hints->errorHint));
    EXPECT_FALSE(hints->maskImage->enabled());

    // Without an AR session the phone's corner has no place: the volume tool's Add.
    session.reset();
    // With the session gone RunFrames skips its update but still runs the engine, so the hint
    // delay inside Choose passes as usual.
    Choose(MeasureType::Volume);
    // Confirms the Volume tool's first-use hint before Add is tried.
    hints->OnOK();
    ASSERT_EQ(rig.measureMethod->method, Method::phoneCorner);
    menu->OnAddButton();
    // A failed Add must leave no point behind, or a later figure would begin with a bad corner.
    EXPECT_EQ(nodes->GetPointCount(), 0);
    EXPECT_TRUE(Shown(hints->cornerErrorHint));
    EXPECT_FALSE(Shown(hints->errorHint)) << "the reticle's message does not fit";
    EXPECT_TRUE(hints->maskImage->enabled());
    hints->ErrorHintOk();
    EXPECT_FALSE(Shown(hints->cornerErrorHint));
    EXPECT_FALSE(hints->maskImage->enabled());
}

// The phone's Android side, for the screen's toasts.
class MenuPanelToastTest : public MenuPanelTest {
protected:
    // The records are reached through a static accessor and outlive the fixture, so they are
    // cleared on both sides to keep toasts from crossing between tests.
    MenuPanelToastTest() { platform::android::Records::Get().Clear(); }
    ~MenuPanelToastTest() override { platform::android::Records::Get().Clear(); }
    std::vector<std::string> Toasts() {
        // Toasts are delivered through the UI thread, so its queue is flushed before the records
        // are read; without this a toast could be missed.
        runtime.uiThread().Flush();
        std::vector<std::string> out;
        for (const auto& r : platform::android::Records::Get().OfKind("toast"))
            out.push_back(r.Field("text"));
        return out;
    }
    // As a member of the derived class it is built after the screen and destroyed before it, over
    // the same simulated phone state.
    platform::android::AndroidRuntime runtime{state};
};

TEST_F(MenuPanelToastTest, ACircleFromPointsInALineSaysSoAndShowsNoResult) {
    Choose(MeasureType::Circle);
    hints->OnOK();
    UsePhoneCorner();
    // Three points along a table's edge.
    AddAt({-0.6f, 0.75f, 0.4f});
    AddAt({0, 0.75f, 0.4f});
    AddAt({0.6f, 0.75f, 0.4f});
    // Moving back to the first point makes the live segment 1.2 m long, so the label reads 0.6 +
    // 0.6 + 1.2 = 2.40 m.
    CornerAt({-0.6f, 0.75f, 0.4f});
    EXPECT_EQ(Label(), "2.40m") << "the running perimeter, before End";
    menu->OnEndButton();
    RunFrames(2);
    EXPECT_EQ(Label(), "圆测量");
    // Comparing the whole list also proves that the message appeared once and that no other toast
    // came with it.
    EXPECT_EQ(Toasts(),
              std::vector<std::string>{
                  "这些测量点围不成圆，请沿圆形边缘添加三个以上不在一条直线上的测量点！"});
    EXPECT_FALSE(Shown(hints->errorHint)) << "points were found";
    EXPECT_TRUE(Enabled(menu->addButton));
    EXPECT_TRUE(Greyed(menu->okButton));
}

TEST_F(MenuPanelTest, HeightTradesTheReticleForRaiseAndLowerUntilEndOrDelete) {
    // Both ways out must restore the same state, so the second pass also starts from what End left
    // behind.
    for (bool viaDelete : {false, true}) {
        SCOPED_TRACE(viaDelete ? "Delete" : "End");
        Choose(MeasureType::Height);
        UsePhoneCorner();
        AddAt({0, 0, 0});
        // A height needs just its base point, so Add is closed and End opens after the first one.
        EXPECT_TRUE(Greyed(menu->addButton));
        EXPECT_TRUE(Enabled(menu->okButton));
        for (const auto& button : {menu->incButton, menu->decButton}) {
            EXPECT_TRUE(Shown(button));
            EXPECT_TRUE(button->GetComponent<LongPressButton>()->enabled());
            EXPECT_EQ(button->GetComponent<engine::Image>()->color(), engine::Color::white);
        }
        // The method is dropped in the shared MeasureMethod and in Nodes, so moving the phone no
        // longer drives the measurement.
        EXPECT_EQ(rig.measureMethod->method, Method::none);
        EXPECT_EQ(rig.nodes->method, Method::none);
        EXPECT_FALSE(rig.aimPanel->bShow);

        // The pole starts 1 m high and moves by the buttons alone.
        for (int i = 0; i < 3; ++i) menu->OnIncButton();
        // The three presses add 1 cm each to the 1 m start, giving 1.03 m. Moving the phone to a
        // height of 2 m must not change that.
        CornerAt({2, 2, 2});
        EXPECT_EQ(Label(), "1.03m");

        if (viaDelete) {
            menu->OnDeleteButton();
        } else {
            menu->OnEndButton();
        }
        EXPECT_TRUE(Enabled(menu->addButton));
        EXPECT_TRUE(Greyed(menu->okButton));
        for (const auto& button : {menu->incButton, menu->decButton}) {
            EXPECT_FALSE(Shown(button));
            EXPECT_FALSE(button->GetComponent<LongPressButton>()->enabled());
            EXPECT_EQ(button->GetComponent<engine::Image>()->color(), engine::Color::grey);
        }
        // The method goes back to the reticle, the tool's default, and not to the phone's corner
        // that this test had selected.
        EXPECT_EQ(rig.measureMethod->method, Method::aim);
        EXPECT_EQ(rig.nodes->method, Method::aim);
        EXPECT_TRUE(rig.aimPanel->bShow);
        EXPECT_FALSE(menu->bMeasuring);
    }
}

TEST_F(MenuPanelTest, VolumeClosesItsBaseThenFinishesAtThePhonesHeight) {
    Choose(MeasureType::Volume);
    // The later checks on bShowHint and the End button's hint depend on this flag, so the test
    // stops here if it is not set.
    ASSERT_TRUE(menu->bShowHint);  // the Volume hint was offered
    for (const Vector3& p :
         {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{2, 0, 1}, Vector3{0, 0, 1}}) {
        AddAt(p);
    }
    menu->OnEndButton();
    // The base is 2 m by 1 m. The first End reports its area and leaves the volume half done, with
    // End still usable for the second step.
    EXPECT_EQ(Label(), "2.00㎡");
    EXPECT_TRUE(Greyed(menu->addButton));
    EXPECT_TRUE(Enabled(menu->okButton));
    EXPECT_TRUE(MenuPanel::bVolumeMeasureOK);
    EXPECT_FALSE(menu->bMeasuring);
    EXPECT_TRUE(menu->bShowHint);
    EXPECT_TRUE(Shown(menu->okBtnHint));
    EXPECT_EQ(TextOf(menu->okBtnHint),
              "面积测量完成，移动手机测量角至顶部（底部），点击按钮，完成体积测量");

    // Only the height above the base enters the result: 2 square metres times 1.5 m gives 3.00
    // cubic metres.
    CornerAt({1, 1.5f, 0.5f});
    menu->OnEndButton();
    EXPECT_EQ(Label(), "3.00m³");
    EXPECT_TRUE(Enabled(menu->addButton));
    EXPECT_TRUE(Greyed(menu->okButton));
    EXPECT_FALSE(MenuPanel::bVolumeMeasureOK);
    EXPECT_FALSE(menu->bShowHint);
    EXPECT_FALSE(Shown(menu->okBtnHint));
}

TEST_F(MenuPanelTest, DeleteAndEveryToolChoiceReturnAHalfDoneVolumeToItsBase) {
    struct Case {
        const char* what;
        std::function<void()> action;
    };
    // The actions are stored as lambdas because they must run later, once the loop has brought a
    // volume to its half-done state.
    const Case kCases[] = {
        {"Delete", [this] { menu->OnDeleteButton(); }},
        {"Length", [this] { Choose(MeasureType::Length); }},
        {"Level", [this] { Choose(MeasureType::Level); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Choose(MeasureType::Volume);
        for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{2, 0, 1}}) AddAt(p);
        menu->OnEndButton();
        ASSERT_TRUE(MenuPanel::bVolumeMeasureOK);
        c.action();
        // The half-done state is kept twice, as a static flag of the screen and as a flag in
        // Nodes, and both must be cleared together.
        EXPECT_FALSE(MenuPanel::bVolumeMeasureOK);
        EXPECT_FALSE(rig.nodes->bAreaCalcOK);

        // The next volume starts with its own base.
        Choose(MeasureType::Volume);
        menu->OnDeleteButton();
        for (const Vector3& p :
             {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 0, 1}, Vector3{0, 0, 1}}) {
            AddAt(p);
        }
        menu->OnEndButton();
        // An area here, and not a volume, shows that End closed a new base. One square metre still
        // reads as 100.00 in the smaller unit, since the larger one starts above 1.
        EXPECT_EQ(Label(), "100.00d㎡");
        EXPECT_TRUE(MenuPanel::bVolumeMeasureOK);
        // Clears the half-done volume again, so the next case does not inherit it.
        menu->OnDeleteButton();
    }
}

TEST_F(MenuPanelTest, RaiseAndLowerMoveTheTutorialOnOnlyFromTheirOwnHint) {
    // Marks the Height hint as seen, so the tutorial is not started by choosing the tool.
    engine::PlayerPrefs::SetInt(Global::heigthHintKey, 0);
    Choose(MeasureType::Height);
    UsePhoneCorner();
    AddAt({0, 0, 0});
    menu->OnIncButton();
    menu->OnDecButton();
    // With no raise hint on screen, pressing both buttons must not start the tutorial halfway
    // through.
    EXPECT_FALSE(Shown(menu->decBtnHint));
    EXPECT_FALSE(Shown(menu->okBtnHint));

    // Shown by hand to enter the chain at its raise step: raising hands over to the lower hint,
    // and lowering to the End hint.
    menu->incBtnHint->SetActive(true);
    menu->OnIncButton();
    EXPECT_FALSE(Shown(menu->incBtnHint));
    EXPECT_TRUE(Shown(menu->decBtnHint));
    menu->OnDecButton();
    EXPECT_FALSE(Shown(menu->decBtnHint));
    EXPECT_TRUE(Shown(menu->okBtnHint));
}

TEST_F(MenuPanelTest, EachButtonOfTheScreenClicks) {
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    // The order follows one height measurement: Add sets the base that raise and lower act on,
    // then End and Delete close it.
    const Case kCases[] = {
        {"tools", [this] { menu->OnToolsButton(); }},
        {"add", [this] { menu->OnAddButton(); }},
        {"raise", [this] { menu->OnIncButton(); }},
        {"lower", [this] { menu->OnDecButton(); }},
        {"end", [this] { menu->OnEndButton(); }},
        {"delete", [this] { menu->OnDeleteButton(); }},
        {"tool entry", [this] { menu->OnTools(static_cast<int>(MeasureType::Area)); }},
    };
    Choose(MeasureType::Height);
    UsePhoneCorner();
    for (const Case& c : kCases) {
        // Choose has already clicked by now, so the count is compared with its value just before
        // the press and not with zero.
        const int before = Clicks();
        c.press();
        EXPECT_EQ(Clicks(), before + 1) << c.what;
    }
}

// --- Tool menu ---

TEST_F(MenuPanelTest, TheToolMenuGrowsInAgainOnlyAfterItsCloseButton) {
    menu->OnToolsButton();
    EXPECT_TRUE(Shown(menu->toolsPanel));
    // After 9 frames the panel is partly grown; the 12 frames that follow bring it to 0.35 s, when
    // it must be at full size.
    RunSeconds(0.15);
    EXPECT_GT(menu->toolsPanel->localScale().x, 0.0f);
    EXPECT_LT(menu->toolsPanel->localScale().x, 1.0f);
    RunSeconds(0.2);
    EXPECT_EQ(menu->toolsPanel->localScale(), Vector3::one);

    // A choice leaves it at full size: the next opening shows it at once.
    Choose(MeasureType::Area);
    EXPECT_FALSE(Shown(menu->toolsPanel));
    menu->OnToolsButton();
    RunFrames(1);
    EXPECT_EQ(menu->toolsPanel->localScale(), Vector3::one);

    menu->OnToolsCloseButton();
    EXPECT_FALSE(Shown(menu->toolsPanel));
    EXPECT_EQ(menu->toolsPanel->localScale(), Vector3::zero);
    menu->OnToolsButton();
    // Closing put the scale back to zero, so after a single frame the panel is still growing.
    // After a choice, the same frame found it at full size.
    RunFrames(1);
    EXPECT_LT(menu->toolsPanel->localScale().x, 1.0f);
}

TEST_F(MenuPanelTest, TheToolMenuIsRefusedWithADialogWhileMeasuring) {
    UsePhoneCorner();
    AddAt({0, 0, 0});
    menu->OnToolsButton();
    EXPECT_FALSE(Shown(menu->toolsPanel));
    // Pressing the button counts as having found the tool menu, even though the menu was refused.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Global::toolsHintKey, 1), 0);
    // The dialog is created by the screen when needed, so it is looked up below the menu's node;
    // the assertion guards the reads that follow.
    auto* dialog = menu->node()->GetComponentInChildren<Dialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->text(), "提示信息");
    EXPECT_EQ(dialog->content->text(), "正在测量中，请先完成当前测量或者点击删除按钮，再进行切换!");
    EXPECT_TRUE(dialog->okButton->node()->activeSelf());
    EXPECT_FALSE(dialog->cancelButton->node()->activeSelf());
    // It covers the whole screen.
    EXPECT_EQ(dialog->node()->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(dialog->node()->offsetMax(), engine::Vector2(0, 0));

    // Ending the measurement, here with a single point, is enough to lift the refusal.
    menu->OnEndButton();
    menu->OnToolsButton();
    EXPECT_TRUE(Shown(menu->toolsPanel));
}

TEST_F(MenuPanelTest, ToolValueCountIsLengthAndValuesBeyondLayNothingOut) {
    Choose(MeasureType::Level);
    menu->OnTools(static_cast<int>(MeasureType::Count));
    EXPECT_EQ(menu->measureType, MeasureType::Length);
    EXPECT_EQ(Label(), "长度测量");
    EXPECT_FALSE(Shown(menu->levelPanel));

    Choose(MeasureType::Level);
    // Opened by hand so that its closing can be seen. Value 20 is stored and closes the tool menu,
    // but the label and panel of the Level tool stay.
    menu->toolsPanel->SetActive(true);
    menu->OnTools(20);
    EXPECT_EQ(static_cast<int>(menu->measureType), 20);
    EXPECT_EQ(Label(), "角度测量");
    EXPECT_TRUE(Shown(menu->levelPanel));
    EXPECT_FALSE(Shown(menu->toolsPanel));
}

TEST_F(MenuPanelTest, LayoutsPutTheButtonsInTheSamePlacesOnAnyScreenWidth) {
    struct Case {
        const char* width;
        const char* height;
        float s;  // the canvas scale factor, width over 1080
    };
    const Case kCases[] = {{"1080", "2340", 1.0f}, {"1440", "2560", 1440.0f / 1080.0f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.width);
        std::string error;
        ASSERT_TRUE(state.Set("screen.width", c.width, error)) << error;
        ASSERT_TRUE(state.Set("screen.height", c.height, error)) << error;
        // The canvas needs a frame to take the new screen size before the buttons are laid out.
        RunFrames(1);
        Choose(MeasureType::Height);
        const float w = std::stof(c.width);
        struct Place {
            engine::Ref<Node> button;
            float x, y;
        };
        // At a width of 1440 the scale is 4/3, so Add belongs at x = 1440 - 376 = 1064 and y =
        // 488. The raise and lower buttons stay at the left edge. The small tolerance allows for
        // 4/3 not being exact in floating point.
        for (const Place& p :
             {Place{menu->addButton, w - 282 * c.s, 366 * c.s},
              Place{menu->okButton, w - 282 * c.s, 75 * c.s}, Place{menu->incButton, 0, 366 * c.s},
              Place{menu->decButton, 0, 75 * c.s}}) {
            EXPECT_NEAR(p.button->position().x, p.x, 0.01f) << p.button->name();
            EXPECT_NEAR(p.button->position().y, p.y, 0.01f) << p.button->name();
        }
    }
}

TEST_F(MenuPanelTest, AToolsFirstUseHintIsOfferedUntilSeen) {
    Choose(MeasureType::Level);
    EXPECT_FALSE(menu->bShowHint);
    EXPECT_FALSE(hints->maskImage->enabled());

    Choose(MeasureType::Circle);
    EXPECT_TRUE(Shown(hints->circleHint));
    EXPECT_TRUE(menu->bShowHint);
    hints->OnOK();
    // Reset by hand, so the last check proves that the second choice does not raise the flag
    // again.
    menu->bShowHint = false;

    Choose(MeasureType::Circle);
    EXPECT_FALSE(Shown(hints->circleHint));
    EXPECT_FALSE(menu->bShowHint);
}

}  // namespace
}  // namespace Halvex::test
