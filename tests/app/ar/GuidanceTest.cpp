// The plane-recognition guidance of "Main" in virtual time: the session, the guidance
// panel with its CanvasManager, the reticle and a measuring screen wired as far as the
// guidance reaches it (the MenuPanel's start-up and its Length hint).

#include <gtest/gtest.h>

#include <string>

#include "app/ar/ArSessionRig.h"
#include "app/ar/CanvasManager.h"
#include "app/ar/DemonstrationPanelBehaviour.h"
#include "app/ar/GuidanceRig.h"
#include "app/ar/WorldARController.h"
#include "app/measure/AimPanel.h"
#include "app/measure/HintPanel.h"
#include "app/measure/MenuPanel.h"
#include "app/tools/GpsPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/ar/ArSceneTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Node;

// Compared whole with the label, so these must match the guidance's own strings character for
// character.
constexpr const char* kSlowText = "移动过快或者环境太暗，请缓慢移动设备并根据请况打开闪光灯。";
constexpr const char* kNoPlaneText = "没有识别到平面，将进入普通测量模式!";
constexpr const char* kRecognisedText = "已识别到平面，识别的平面范围越大，测量效果越好。";

// Runs the guidance against a world chosen by the constructor argument; the default has no plane,
// and the derived fixtures pass a floor with a recognition time. OpenMain() has to run before the
// accessors below, which read pointers it fills.
class GuidanceTest : public ArSceneTest {
protected:
    explicit GuidanceTest(const std::string& worldJson = kNoPlaneWorld) : ArSceneTest(worldJson) {}

    void OpenMain() {
        // Granted before the scene is built, so that the session already finds the permission when
        // it starts.
        Set("permission.camera", "granted");
        Open([this] {
            ArSessionRig session = BuildArSession();
            worldAR = session.worldARController;
            Node* canvas = MakeCanvas();
            aimPanel = MakeAimPanel();
            // Has to come before BuildGuidance(): it sets `menu` and the level and hint panels
            // that are passed on there.
            Node* menuNode = MakeMeasuringScreen(canvas);
            guide = BuildGuidance(canvas, {worldAR, aimPanel, menuNode, menu->levelPanel.get(),
                                           menu->hintPanel.get()});
        });
    }

    Node* Panel() const { return guide.demonstration->node(); }
    Node* Show() const { return guide.demonstration->show.get(); }
    Node* Device() const { return guide.demonstration->device.get(); }
    Node* Label() const { return guide.demonstration->label.get(); }
    Node* FlashLight() const { return guide.demonstration->flashLight.get(); }
    std::string LabelText() const { return Label()->GetComponent<engine::Text>()->text(); }
    bool MenuShown() const { return menu->node()->activeInHierarchy(); }
    bool LengthHintShown() const { return hints->lengthHint->activeInHierarchy(); }

    // Not owned: they point into the engine's scene. Restart() destroys that scene, so they dangle
    // until OpenMain() fills them again.
    WorldARController* worldAR = nullptr;
    AimPanel* aimPanel = nullptr;
    MenuPanel* menu = nullptr;
    HintPanel* hints = nullptr;
    GuidanceRig guide;

private:
    static Node* MakeCanvas() {
        Node* canvas = Node::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1080, 1920});
        return canvas;
    }
    static AimPanel* MakeAimPanel() {
        // Made without a parent, outside the canvas, so hiding the guidance panel or the menu does
        // not hide the reticle with it.
        Node* node = Node::Create("AimPanel");
        auto* panel = node->AddComponent<AimPanel>();
        panel->aim = Node::Create("Aim", node);
        panel->message = Node::Create("Message", node);
        return panel;
    }
    static Node* Button(Node* parent, const char* name) {
        Node* node = Node::CreateUI(name, parent);
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>();
        return node;
    }
    // What MenuPanel's start-up and its hints touch.
    Node* MakeMeasuringScreen(Node* canvas) {
        Node* screen = Node::CreateUI("MenuPanel", canvas);
        screen->StretchToParent();
        menu = screen->AddComponent<MenuPanel>();
        menu->resultText = Node::CreateUI("ResultText", screen);
        menu->resultText->AddComponent<engine::Text>();
        menu->addButton = Button(screen, "AddButton");
        menu->okButton = Button(screen, "EndButton");
        menu->incButton = Button(screen, "IncButton");
        menu->decButton = Button(screen, "DecButton");
        menu->toolsPanel = Node::CreateUI("ToolsPanel", screen);
        menu->settingPanel = Node::CreateUI("SettingPanel", screen);
        menu->levelPanel = Node::CreateUI("LevelPanel", screen);
        menu->gpsPanel = GpsPanel::Build(screen);
        menu->gpsPanel->SetActive(false);

        Node* panel = Node::CreateUI("HintPanel", canvas);
        panel->StretchToParent();
        panel->AddComponent<engine::Image>();
        hints = panel->AddComponent<HintPanel>();
        // Every hint field listed gets its own node with a Text child. The nodes share one name,
        // so they are told apart by field alone; a hint that the panel starts to touch later needs
        // an entry here.
        for (engine::Ref<Node> HintPanel::*field :
             {&HintPanel::heightHint, &HintPanel::lengthHint, &HintPanel::areaHint,
              &HintPanel::circleHint, &HintPanel::volumeHint, &HintPanel::visualHint,
              &HintPanel::errorHint, &HintPanel::cornerErrorHint, &HintPanel::toolsHint,
              &HintPanel::gpsHint, &HintPanel::measureBtnHint, &HintPanel::addBtnHint,
              &HintPanel::okBtnHint, &HintPanel::incBtnHint, &HintPanel::decBtnHint}) {
            Node* hint = Node::CreateUI("Hint", panel);
            Node::CreateUI("Text", hint)->AddComponent<engine::Text>();
            hints->*field = hint;
        }
        // The guidance receives the hint panel through this field, so it has to be set before
        // OpenMain() goes on.
        menu->hintPanel = panel;
        return screen;
    }
};

// Follows the intro, in which the picture grows from a tenth of its size to full size in about a
// second while the device, label and flash light stay hidden.
TEST_F(GuidanceTest, SearchStartsWithTheIntroAndNoReticle) {
    OpenMain();
    EXPECT_TRUE(Panel()->activeInHierarchy());
    EXPECT_TRUE(aimPanel->node()->activeInHierarchy());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(menu->levelPanel->activeSelf());
    EXPECT_FALSE(aimPanel->bShow);
    EXPECT_FLOAT_EQ(Show()->localScale().x, 0.1f);
    EXPECT_FLOAT_EQ(Show()->localScale().y, 0.1f);

    // RunUntil() counts from the opening of the scene, not from the last call: 0.5 s is frame 30
    // and 1.05 s is frame 63, so 33 more frames run there. Times within a test must therefore
    // rise.
    RunUntil(0.5);
    EXPECT_GT(Show()->localScale().x, 0.1f);
    EXPECT_LT(Show()->localScale().x, 1.0f);
    EXPECT_FALSE(Device()->activeSelf());
    EXPECT_FALSE(Label()->activeSelf());
    EXPECT_FALSE(FlashLight()->activeSelf());

    // Read while the label is still hidden, to show below that the end of the intro reveals the
    // text without changing it.
    const std::string firstText = LabelText();
    RunUntil(1.05);
    EXPECT_FLOAT_EQ(Show()->localScale().x, 1.0f);
    EXPECT_TRUE(Device()->activeInHierarchy());
    EXPECT_TRUE(Label()->activeInHierarchy());
    EXPECT_FALSE(FlashLight()->activeSelf());
    // The scene's own first hint stays until the slow-movement hint.
    EXPECT_EQ(LabelText(), firstText);
    // Without this difference, the later checks for the slow-movement hint could pass before it
    // had come.
    EXPECT_NE(firstText, kSlowText);
}

// Pins the timetable of a failed search: the slow-movement hint at 9 s, the no-plane text 180 s
// later at 189 s, and the change of mode at 190 s. Most steps are checked 0.05 s, or three frames,
// before and after they are due.
TEST_F(GuidanceTest, WithoutAPlaneItGivesUpForNormalAfterAbout190Seconds) {
    OpenMain();
    const std::string firstText = LabelText();
    RunUntil(8.95);
    EXPECT_EQ(LabelText(), firstText);
    EXPECT_FALSE(FlashLight()->activeSelf());
    RunUntil(9.05);
    EXPECT_EQ(LabelText(), kSlowText);
    EXPECT_TRUE(FlashLight()->activeInHierarchy());
    // By now the light has slid in and rests at its height for a phone with a network.
    RunUntil(9.6);
    EXPECT_FLOAT_EQ(FlashLight()->position().y, 330.0f);

    RunUntil(188.95);
    EXPECT_EQ(LabelText(), kSlowText);
    RunUntil(189.05);
    EXPECT_EQ(LabelText(), kNoPlaneText);
    EXPECT_TRUE(FlashLight()->activeInHierarchy());
    // The light is still on its way down, and neither the scene nor the mode may change before it
    // arrives.
    RunUntil(189.95);
    EXPECT_GT(FlashLight()->position().y, -193.0f);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_TRUE(Global::bARMode);

    RunUntil(190.05);
    EXPECT_FLOAT_EQ(FlashLight()->position().y, -193.0f);
    // The mode is already off here; the scene is only checked 0.2 s later, which leaves frames for
    // the load.
    EXPECT_FALSE(Global::bARMode);
    RunUntil(190.25);
    EXPECT_EQ(Scene(), "Normal");
    EXPECT_FALSE(Global::bARMode);
}

// The light starts below the screen at 9 s and must be at rest by 10 s: at 330 with either kind of
// network, at 193 without one, 137 lower.
TEST_F(GuidanceTest, FlashLightRestsAboveTheBannerOnlyWithTheNetwork) {
    struct Case {
        const char* network;
        float y;
    };
    const Case kCases[] = {{"wifi", 330.0f}, {"carrier", 330.0f}, {"none", 193.0f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.network);
        // Each case needs a new engine, because game time has to start from 0 again. The phone
        // keeps its settings across this, so every case sets the network itself, before opening
        // the scene. Cases end at 10 s, well before the fall-back would switch bARMode, which
        // Restart() does not put back.
        Restart();
        Set("network", c.network);
        OpenMain();
        RunUntil(9.0);
        EXPECT_LT(FlashLight()->position().y, 0.0f);  // it comes in from below the screen
        RunUntil(10);
        EXPECT_FLOAT_EQ(FlashLight()->position().y, c.y);
    }
}

class GuidanceWithAPlaneTest : public GuidanceTest {
protected:
    // Half a second falls inside the one-second intro, so recognition has to wait for the intro to
    // end.
    GuidanceWithAPlaneTest() : GuidanceTest(FloorWorld(0.5)) {}
};

TEST_F(GuidanceWithAPlaneTest, PlaneInTheFirstSecondLeadsToTheMenuAndTheLengthHint) {
    OpenMain();
    // The guidance listens until the first plane and then lets go; the check at 0.6 s finds the
    // event without handlers.
    EXPECT_TRUE(worldAR->RecogizedPlaneEvent.HasHandlers());
    RunUntil(0.6);
    // Recognised during the intro: the text waits, hidden, for the intro to end.
    EXPECT_FALSE(worldAR->planes.empty());
    EXPECT_FALSE(worldAR->RecogizedPlaneEvent.HasHandlers());
    // The reticle appears at once, unlike the text, which waits for the intro.
    EXPECT_TRUE(aimPanel->bShow);
    EXPECT_EQ(LabelText(), kRecognisedText);
    EXPECT_FALSE(Label()->activeSelf());
    RunUntil(1.05);
    EXPECT_TRUE(Label()->activeInHierarchy());
    EXPECT_EQ(LabelText(), kRecognisedText);

    // Recognised at 0.5 s, seen by the next fixed step: the menu 2 s later.
    RunUntil(2.45);
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(Panel()->activeInHierarchy());
    RunUntil(2.6);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_TRUE(aimPanel->node()->activeInHierarchy());
    EXPECT_TRUE(aimPanel->bShow);

    // The length hint follows the menu by about one second, so its window is the menu's window
    // moved from 2.45–2.6 s to 3.45–3.6 s.
    RunUntil(3.45);
    EXPECT_FALSE(LengthHintShown());
    RunUntil(3.6);
    EXPECT_TRUE(LengthHintShown());

    // No slow-movement hint, no fall-back.
    RunUntil(191);
    EXPECT_EQ(LabelText(), kRecognisedText);
    EXPECT_FALSE(FlashLight()->activeSelf());
    EXPECT_EQ(Scene(), "Main");
    EXPECT_TRUE(Global::bARMode);
}

class GuidanceWithALatePlaneTest : public GuidanceTest {
protected:
    // 20 s lies after the slow-movement hint at 9 s and long before the no-plane text at 189 s, so
    // the fall-back is already pending when the plane comes.
    GuidanceWithALatePlaneTest() : GuidanceTest(FloorWorld(20)) {}
};

TEST_F(GuidanceWithALatePlaneTest, PlaneDuringTheSlowHintCancelsTheFallBack) {
    OpenMain();
    RunUntil(19.9);
    EXPECT_EQ(LabelText(), kSlowText);
    EXPECT_FALSE(aimPanel->bShow);
    // The recognised text replaces the slow-movement hint within 0.1 s; the intro is long over, so
    // nothing holds it back.
    RunUntil(20.1);
    EXPECT_EQ(LabelText(), kRecognisedText);
    EXPECT_TRUE(aimPanel->bShow);
    // The menu again comes 2 s after recognition, here just past 22 s.
    RunUntil(22.2);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(Panel()->activeInHierarchy());

    // Without a plane, "Normal" would be open by 190.25 s; still being in "Main" at 191 s shows
    // that the pending fall-back was dropped.
    RunUntil(191);
    EXPECT_EQ(LabelText(), kRecognisedText);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_TRUE(Global::bARMode);
}

}  // namespace
}  // namespace Halvex::test
