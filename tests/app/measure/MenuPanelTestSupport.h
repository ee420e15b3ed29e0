/*
 * Builds a complete measuring screen for each test and offers short helpers to operate it and read
 * it back. The base fixture first supplies the engine, session and measuring rig; the constructor
 * here then resets the static state, builds the menu before the hints and runs one frame. Tests
 * normally call Choose, then UsePhoneCorner where needed, then AddAt, and read the result through
 * Label, Shown, Enabled and Greyed. The menu works on the rig's own objects, so a change made
 * through the rig reaches the screen.
 */
#pragma once
// Shared set-up of the measuring screen's tests: the measuring parts over a running AR
// session (MeasureTest), and a measuring screen wired to them the way the scenes wire it:
// a scaled canvas, the MenuPanel with its sound, buttons, tool panels and tool menu, and
// the HintPanel with its fifteen hint nodes. Points are taken with the phone's corner,
// which needs no plane. Nothing here is the scenes' own code; node names follow them.

#include <gtest/gtest.h>

#include <string>

#include "app/measure/HintPanel.h"
#include "app/measure/MenuPanel.h"
#include "app/shell/Dialog.h"
#include "app/shell/Global.h"
#include "app/shell/LongPressButton.h"
#include "app/tools/GpsPanel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {

class MenuPanelTest : public MeasureTest {
protected:
    using Node = engine::Node;
    using Method = MeasureMethod::Method;

    // `arMode`: the AR scene's start-up (Length), else the one without AR (Level).
    explicit MenuPanelTest(bool arMode = true) {
        // Prefs, audio log and the flags below are static and outlive a fixture, so they are reset
        // before the panels exist and can read them.
        engine::PlayerPrefs::Close();
        engine::AudioLog::Clear();
        // Has to be set before the build and the first frame, because the screen picks its
        // starting tool from it.
        Global::bARMode = arMode;
        MenuPanel::bVolumeMeasureOK = false;
        MenuPanel::deleteCount = 0;

        engine.BeginBuild();
        Node* canvas = Node::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Positions scale with the screen's width over 1080, so a 1440 wide screen enlarges
        // offsets by 4/3.
        scaler->setReferenceResolution({1080, 1920});
        // The menu goes first, because BuildHints writes the hint nodes into its fields.
        BuildMenu(canvas);
        BuildHints(canvas);
        engine.EndBuild();
        // Lets start-up finish, so that test bodies begin with hints hidden and the first tool
        // laid out.
        RunFrames(1);
    }
    ~MenuPanelTest() override {
        // Puts the static values back to the AR default for tests that do not use this fixture.
        Global::bARMode = true;
        MenuPanel::bVolumeMeasureOK = false;
        MenuPanel::deleteCount = 0;
        engine::PlayerPrefs::Close();
    }

    // A point with the phone's corner at `p`.
    void AddAt(const engine::Vector3& p) {
        // The frame run here lets the live segment reach `p` before the button is pressed. Going
        // through the button, unlike AddCorner, also updates the screen's own state. The phone's
        // corner must be the current method, or `p` is not the point taken.
        CornerAt(p);
        menu->OnAddButton();
    }
    // Chooses `type` as its tool-menu entry does, and lets its hint delay pass.
    void Choose(MeasureType type) {
        menu->OnTools(static_cast<int>(type));
        RunSeconds(0.6);
    }
    // Takes the phone's corner for Length, Area and Circle, whose default is the reticle.
    void UsePhoneCorner() { rig.measureMethod->method = Method::phoneCorner; }

    // Enabled and Greyed both check the interactable flag and the colour, so they are not
    // opposites: a button whose flag and colour disagree is neither. The node must carry a Button
    // and an Image; the hold buttons are built with a LongPressButton instead, and the Height test
    // checks that component directly.
    bool Enabled(const engine::Ref<Node>& button) const {
        auto* b = button->GetComponent<engine::Button>();
        return b->interactable() &&
               button->GetComponent<engine::Image>()->color() == engine::Color::white;
    }
    bool Greyed(const engine::Ref<Node>& button) const {
        auto* b = button->GetComponent<engine::Button>();
        return !b->interactable() &&
               button->GetComponent<engine::Image>()->color() == engine::Color::grey;
    }
    // Looks at the node and its parents but not at the scale, so a hint still growing from zero
    // already counts as shown.
    bool Shown(const engine::Ref<Node>& node) const { return node->activeInHierarchy(); }
    // BuildMenu sets only resultText, so textBehaviour must have been filled in by the screen
    // itself before this is called.
    std::string Label() const { return menu->textBehaviour->text(); }
    static std::string TextOf(const engine::Ref<Node>& hint) {
        // The hint may be inactive when its text is read, hence the true. It needs a Text below
        // it, as WithText creates.
        return hint->GetComponentInChildren<engine::Text>(true)->text();
    }
    // Clicks played so far.
    static int Clicks() {
        int n = 0;
        // Matches the clip name given in BuildMenu. The log is cleared once per fixture, so tests
        // compare counts before and after a press.
        for (const auto& e : engine::AudioLog::Entries()) n += e.clip == "Click" ? 1 : 0;
        return n;
    }

    // Plain pointers to components of the node tree; the fixture does not own them.
    MenuPanel* menu = nullptr;
    HintPanel* hints = nullptr;

private:
    static Node* Button(Node* parent, const char* name) {
        Node* node = Node::CreateUI(name, parent);
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>();
        return node;
    }
    static Node* HoldButton(Node* parent, const char* name) {
        Node* node = Node::CreateUI(name, parent);
        node->AddComponent<engine::Image>();
        node->AddComponent<LongPressButton>();
        return node;
    }
    static Node* Hidden(Node* parent, const char* name) {
        Node* node = Node::CreateUI(name, parent);
        node->SetActive(false);
        return node;
    }
    static Node* WithText(Node* parent, const char* name) {
        Node* node = Node::CreateUI(name, parent);
        // The Text sits on a child node, so switching the hint itself on or off takes its text
        // along.
        Node::CreateUI("Text", node)->AddComponent<engine::Text>();
        return node;
    }

    void BuildMenu(Node* canvas) {
        Node* screen = Node::CreateUI("MenuPanel", canvas);
        screen->StretchToParent();
        screen->AddComponent<engine::AudioSource>();
        menu = screen->AddComponent<MenuPanel>();
        // The click sound is the second entry; the first slot is left null.
        menu->audioClips = {nullptr, std::make_shared<engine::AudioClip>("Click", 0.04f)};
        // A builder function and not a finished dialog, so nothing is created until the screen has
        // something to say.
        menu->dialogTemplate = &Dialog::Build;
        // The same objects the tests reach through the rig, which is why UsePhoneCorner takes
        // effect on the screen.
        menu->measureMethod = rig.measureMethod;
        menu->nodesBehaviour = rig.nodes;
        menu->resultText = Node::CreateUI("ResultText", screen);
        menu->resultText->AddComponent<engine::Text>();
        menu->toolsButton = Button(screen, "ToolsButton");
        menu->flashlightButton = Button(screen, "FlashlightButton");
        menu->addButton = Button(screen, "AddButton");
        menu->okButton = Button(screen, "EndButton");
        menu->incButton = HoldButton(screen, "IncButton");
        menu->decButton = HoldButton(screen, "DecButton");
        // Left active on purpose for the tests: the screen has to close it during start-up, unlike
        // the panels made with Hidden.
        menu->toolsPanel = Node::CreateUI("ToolsPanel", screen);
        menu->settingPanel = Hidden(screen, "SettingPanel");
        menu->levelPanel = Hidden(screen, "LevelPanel");
        menu->wifiSignalPanel = Hidden(screen, "WifiSignalPanel");
        menu->visualPanel = Hidden(screen, "VisualPanel");
        menu->astigmatismPanel = Hidden(screen, "AstigmatismPanel");
        menu->achromatopsiaPanel = Hidden(screen, "AchromatopsiaPanel");
        menu->hearingPanel = Hidden(screen, "HearingPanel");
        // A real panel with its own content, built and then switched off, where the neighbouring
        // tool panels are bare nodes.
        menu->gpsPanel = GpsPanel::Build(screen);
        menu->gpsPanel->SetActive(false);
        menu->sunPositionPanel = Hidden(screen, "SunPositionPanel");
        menu->respiratoryRatePanel = Hidden(screen, "RespiratoryRatePanel");
    }

    void BuildHints(Node* canvas) {
        Node* panel = Node::CreateUI("HintPanel", canvas);
        panel->StretchToParent();
        panel->AddComponent<engine::Image>();
        hints = panel->AddComponent<HintPanel>();
        // Each entry pairs a HintPanel field with its node name, so one loop creates the node and
        // stores it. Only the first entry spells out std::pair; the list's type is deduced from it
        // and the others convert.
        for (auto [field, name] : {std::pair{&HintPanel::heightHint, "HeightHint"},
                                   {&HintPanel::lengthHint, "LengthHint"},
                                   {&HintPanel::areaHint, "AreaHint"},
                                   {&HintPanel::circleHint, "CircleHint"},
                                   {&HintPanel::volumeHint, "VolumeHint"},
                                   {&HintPanel::visualHint, "VisualHint"},
                                   {&HintPanel::errorHint, "ErrorHint"},
                                   {&HintPanel::cornerErrorHint, "CornerErrorHint"},
                                   {&HintPanel::toolsHint, "ToolsHint"},
                                   {&HintPanel::gpsHint, "GpsHint"}}) {
            Node* hint = Node::CreateUI(name, panel);
            // These ten start at zero scale and grow when offered. The five button hints below
            // keep their normal scale.
            hint->setLocalScale(engine::Vector3::zero);
            hints->*field = hint;
        }
        hints->measureBtnHint = WithText(panel, "MeasureBtnHint");
        hints->addBtnHint = WithText(panel, "AddBtnHint");
        hints->okBtnHint = WithText(panel, "OkBtnHint");
        hints->incBtnHint = WithText(panel, "IncBtnHint");
        hints->decBtnHint = WithText(panel, "DecBtnHint");
        menu->hintPanel = panel;
        // Both panels hold the same five nodes, so a button hint started by HintPanel::OnOK can be
        // moved on by the menu's buttons.
        menu->measureBtnHint = hints->measureBtnHint;
        menu->addBtnHint = hints->addBtnHint;
        menu->okBtnHint = hints->okBtnHint;
        menu->incBtnHint = hints->incBtnHint;
        menu->decBtnHint = hints->decBtnHint;
    }
};

}  // namespace Halvex::test
