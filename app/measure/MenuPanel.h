#pragma once
// MenuPanel: the controller of the measuring screen's menu bar, one per measuring scene
// ("Main" with AR, "Normal" without). It drives a measurement through the add, end,
// delete, raise and lower buttons, writes the result label (the tool's title while idle,
// the running length while measuring, the formatted result afterwards), walks a new user
// through a measurement with the button hints, offers a full-screen video on every fourth
// delete, and runs the tool menu: choosing one of the fourteen tools lays out the screen,
// shows that tool's panel alone and offers its first-use hint.
//
// Every field is set in the scene, and the buttons are bound to the On… handlers (the
// raise and lower buttons through their LongPressButton). Only `measureMethod` and
// `nodesBehaviour` may be missing; the handlers take every other reference as present.
// Main thread only.
//
// The implementation is split by subject: MenuPanel.cpp (start-up and the measuring
// flow), MenuPanelTools.cpp (tool menu, layouts, hints), MenuPanelTexts.cpp (titles and
// number formats).

#include <memory>
#include <string>
#include <vector>

#include "app/measure/MeasureMethod.h"
#include "app/measure/MeasureType.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class Nodes;

class MenuPanel : public engine::Component {
public:
    using Method = MeasureMethod::Method;

    // Refusal of the tool menu while a measurement runs, and the title of every dialog.
    static constexpr const char* kMeasuringRefusal =
        "正在测量中，请先完成当前测量或者点击删除按钮，再进行切换!";
    static constexpr const char* kDialogTitle = "提示信息";
    // What okBtnHint says once the base of a volume is done.
    static constexpr const char* kVolumeHeightHint =
        "面积测量完成，移动手机测量角至顶部（底部），点击按钮，完成体积测量";
    // The toast of a circle whose points give none.
    static constexpr const char* kNoCircleToast =
        "这些测量点围不成圆，请沿圆形边缘添加三个以上不在一条直线上的测量点！";
    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr float kHintDelay = 0.5f;
    // Index of the click sound in audioClips.
    static constexpr int kClickClip = 1;

    // --- Scene references and state ---
    MeasureType measureType = MeasureType::Length;
    engine::Template dialogTemplate;             // makes a node carrying a Dialog
    engine::Ref<engine::Node> toolsButton;       // opens the tool menu; shows the tool's icon
    engine::Ref<engine::Node> flashlightButton;  // held for the scene, not driven here
    engine::Ref<engine::Node> addButton;
    engine::Ref<engine::Node> okButton;
    engine::Ref<engine::Node> incButton;  // carry a LongPressButton
    engine::Ref<engine::Node> decButton;
    engine::Ref<engine::Node> toolsPanel;
    engine::Ref<engine::Node> hintPanel;  // carries a HintPanel
    engine::Ref<engine::Node> levelPanel;
    engine::Ref<engine::Node> wifiSignalPanel;
    engine::Ref<engine::Node> visualPanel;
    engine::Ref<engine::Node> astigmatismPanel;
    engine::Ref<engine::Node> achromatopsiaPanel;
    engine::Ref<engine::Node> hearingPanel;
    engine::Ref<engine::Node> gpsPanel;  // carries a GpsPanel and a MapPanel
    engine::Ref<engine::Node> sunPositionPanel;
    engine::Ref<engine::Node> respiratoryRatePanel;
    engine::Ref<engine::Node> settingPanel;
    engine::Ref<engine::Node> resultText;  // carries the result label
    engine::Ref<MeasureMethod> measureMethod;
    // Button hints, each with a text label among its children.
    engine::Ref<engine::Node> measureBtnHint;
    engine::Ref<engine::Node> addBtnHint;
    engine::Ref<engine::Node> okBtnHint;
    engine::Ref<engine::Node> incBtnHint;
    engine::Ref<engine::Node> decBtnHint;
    engine::Ref<Nodes> nodesBehaviour;
    engine::Ref<engine::Text> textBehaviour;  // the label of resultText, found at start-up
    bool bMeasuring = false;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    engine::Ref<engine::AudioSource> audioSource;  // on the screen's node, found at start-up
    bool bShowHint = false;                        // the first-use tutorial is running

    // Class-wide, kept across scenes for the process.
    // The base of a volume is closed; the next End finishes the volume.
    static inline bool bVolumeMeasureOK = false;
    // Delete presses since the process started.
    static inline int deleteCount = 0;

    // --- Lifecycle ---

    // Called by the engine once, before the screen's first frame (in "Main" when the
    // menu is first shown). Hides the tool menu and the settings; starts on Length with
    // AR, else hides the banner and lays out the Level tool; sets the idle buttons and
    // subscribes to the nodes', the map panel's, the protractor's and the method
    // selector's events.
    void Start() override;
    // Every frame: shows the running length while measuring (not for GpsArea) and tells
    // the method selector whether a measurement runs.
    void Update() override;

    // --- Measuring buttons ---

    // Takes a point with the selector's method and sets the buttons for the tool. A first
    // tap that finds no point starts no measurement and changes no button.
    void OnAddButton();
    // Closes the measurement (a volume in two presses: base, then height).
    void OnEndButton();
    // Removes the measurement, returns the buttons and a half-done volume to the start and
    // shows the tool's title; every fourth press in a run offers the full-screen video.
    void OnDeleteButton();
    // Raise / lower the top of a height by 1 cm.
    void OnIncButton();
    void OnDecButton();
    void OnSettingButton();
    // Loads "Start" at once.
    void OnBackButton();

    // --- Tool menu (MenuPanelTools.cpp) ---

    // Marks the tool menu found; refuses with a dialog while measuring, else grows it in.
    void OnToolsButton();
    // Shrinks the tool menu to nothing and hides it.
    void OnToolsCloseButton();
    // Chooses tool `type` (a MeasureType value; 14 reads as Length): the menu hidden, then
    // icon, layout, the nodes' and the selector's type (no half-done measurement carried
    // over), a volume back at its base, and the tool's first-use hint 0.5 s later. A value
    // outside 0..14 lays nothing out.
    void OnTools(int type);

    // ShowHint(measureType); scheduled by OnTools.
    void ShowHint();
    // Shows the first-use hint of `type` while its preference reads 1 and starts the
    // tutorial; does nothing for tools without a hint.
    void ShowHint(MeasureType type);

    // Layouts: each writes the tool's title, then shows the tool's buttons or panel.
    void ShowLengthUI();
    void ShowHeightUI();
    void ShowAreaUI();
    void ShowCircleUI();
    void ShowVolumeUI();
    void ShowLevelUI();
    void ShowWifiSignalUI();
    void ShowVisualUI();
    void ShowAstigmatismUI();
    void ShowAchromatopsiaUI();
    void ShowHearingUI();
    void ShowGpsAreaUI();
    void ShowRespiratoryRateUI();
    void ShowSunPositionUI();

    // --- Other entry points ---

    void SetResult(const std::string& val);
    // A length in metres (LengthText).
    void SetResult(float val);
    // A modal message with an OK button over the whole screen; it removes itself.
    void ShowDialog(const std::string& msg);
    // Logs "ReceiveMessage" and shows `msg` as the title.
    void ReceiveMessage(const std::string& msg);
    // Add enabled, end greyed; for Height also the raise and lower buttons away and the
    // reticle back; no measurement runs.
    void ResetButtons();

    // --- Event handlers ---
    void NodesBehaviour_RadiusEvent(float r);
    void NodesBehaviour_AreaEvent(float area);
    void NodesBehaviour_VolumeEvent(float v);
    void NodesBehaviour_ErrorHintEvent();
    // The toast, and the tool's title instead of the running perimeter.
    void NodesBehaviour_NoCircleEvent();
    void MeasureMethod_onMeausreMethodEvent(Method method);

    // --- Texts (MenuPanelTexts.cpp) ---

    // Two decimals, the unit right after; every boundary is strict:
    // "1.50m" above 1 m, else centimetres ("100.00cm" for 1 m).
    static std::string LengthText(float metres);
    // "半径：" and the radius as a length.
    static std::string RadiusText(float r);
    // "㎡" above 1 m², "d㎡" above 0.01 m², else "c㎡".
    static std::string AreaText(float area);
    // "m³" above 1 m³, "dm³" above 0.001 m³, else "cm³".
    static std::string VolumeText(float v);
    // The title a layout writes, and the one Delete writes (they differ for Level);
    // null outside Length..SunPosition.
    static const char* SelectionTitle(MeasureType type);
    static const char* DeleteTitle(MeasureType type);

private:
    // --- Buttons (MenuPanel.cpp) ---
    // Enabled: interactable and tinted white; greyed: neither, tinted grey.
    static void SetButtonEnabled(engine::Node* button, bool enabled);
    // Shows or hides the raise and lower buttons, their long-press and tint with them.
    void SetHeightButtons(bool shown);
    // The method of a height's base (aim) or top (none), on the selector and the nodes.
    void SetHeightMethod(Method method);
    // A half-done volume goes back to its base, on this screen and in the nodes.
    void ReturnToBasePhase();
    void PlayClick();

    // --- Layouts (MenuPanelTools.cpp) ---
    void ShowMeasuringUI(MeasureType type);
    void ShowToolUI(MeasureType type, const engine::Ref<engine::Node>& panel);
    void HideMeasuringButtons();
    // Shows `panel` (none: no panel) and hides the other tool panels.
    void ShowOnlyPanel(const engine::Node* panel);
    // Slides add and end (and raise and lower) to their places for the screen's size.
    void MoveButtons(bool heightButtons);
    // The factor of the canvas scaler above the screen, for the screen's size.
    float CanvasScale() const;

    engine::EventSubscription methodSubscription_;  // class-wide: removed when this goes
};

}  // namespace Halvex
