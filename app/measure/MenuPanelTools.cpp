// MenuPanel: the tool menu, the fourteen layouts with the button movement, and the
// first-use hints.
//
// Sections: tool menu · hints · layouts · button movement.

#include <iterator>

#include "app/measure/HintPanel.h"
#include "app/measure/MenuPanel.h"
#include "app/measure/Nodes.h"
#include "app/shell/Global.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace Halvex {

using engine::Node;
using engine::Vector3;

namespace {

struct Tool {
    const char* icon;
    void (MenuPanel::*layout)();
};

// Length to SunPosition.
constexpr Tool kTools[] = {
    {"UI/Tools/Length", &MenuPanel::ShowLengthUI},
    {"UI/Tools/Height", &MenuPanel::ShowHeightUI},
    {"UI/Tools/Area", &MenuPanel::ShowAreaUI},
    {"UI/Tools/Circle", &MenuPanel::ShowCircleUI},
    {"UI/Tools/Volume", &MenuPanel::ShowVolumeUI},
    {"UI/Tools/Level", &MenuPanel::ShowLevelUI},
    {"UI/Tools/WifiSignal", &MenuPanel::ShowWifiSignalUI},
    {"UI/Tools/Vision", &MenuPanel::ShowVisualUI},
    {"UI/Tools/Astigmatism", &MenuPanel::ShowAstigmatismUI},
    {"UI/Tools/Achromatopsia", &MenuPanel::ShowAchromatopsiaUI},
    {"UI/Tools/Hearing", &MenuPanel::ShowHearingUI},
    {"UI/Tools/GpsArea", &MenuPanel::ShowGpsAreaUI},
    {"UI/Tools/RespiratoryRate", &MenuPanel::ShowRespiratoryRateUI},
    {"UI/Tools/SunPosition", &MenuPanel::ShowSunPositionUI},
};
static_assert(std::size(kTools) == static_cast<int>(MeasureType::Count));

// Where the measuring buttons go, in reference pixels of a 1080-wide screen: add and end
// keep their distance from the right edge, raise and lower sit at the left edge.
constexpr float kRightColumn = 282;
constexpr float kUpperRow = 366;
constexpr float kLowerRow = 75;

}  // namespace

// --- Tool menu ---

void MenuPanel::OnToolsButton() {
    engine::PlayerPrefs::SetInt(Global::toolsHintKey, 0);
    if (bMeasuring) {
        ShowDialog(kMeasuringRefusal);
        return;
    }
    toolsPanel->SetActive(true);
    engine::Tweens::Scale(toolsPanel.get(), Vector3::one, kAnimationSeconds);
    PlayClick();
}

void MenuPanel::OnToolsCloseButton() {
    toolsPanel->setLocalScale(Vector3::zero);
    toolsPanel->SetActive(false);
}

void MenuPanel::OnTools(int type) {
    if (type == static_cast<int>(MeasureType::Count)) type = static_cast<int>(MeasureType::Length);
    measureType = static_cast<MeasureType>(type);
    // The menu goes first: what it takes down as it hides (a banner) must not take down
    // what the new tool's panel has just put up. Left at full size, so the next opening
    // shows it at once.
    toolsPanel->SetActive(false);
    if (type >= 0 && type < static_cast<int>(MeasureType::Count)) {
        const Tool& tool = kTools[type];
        toolsButton->GetComponent<engine::Image>()->setSprite(
            engine::Resources::LoadSprite(tool.icon));
        (this->*tool.layout)();
    }
    // A volume left at its base would otherwise finish from that stale base later.
    ReturnToBasePhase();
    if (nodesBehaviour) nodesBehaviour->SetMeasureType(measureType);
    if (measureMethod) measureMethod->SetMeasureType(measureType);
    Invoke(&MenuPanel::ShowHint, kHintDelay);
    if (audioSource) PlayClick();
}

// --- Hints ---

void MenuPanel::ShowHint() {
    ShowHint(measureType);
}

void MenuPanel::ShowHint(MeasureType type) {
    const std::string* key = HintPanel::HintKey(type);
    if (!key || engine::PlayerPrefs::GetInt(*key, 1) != 1) return;
    hintPanel->SetActive(true);
    hintPanel->GetComponent<HintPanel>()->Show(type);
    bShowHint = true;
}

// --- Layouts ---

void MenuPanel::ShowLengthUI() {
    ShowMeasuringUI(MeasureType::Length);
    MoveButtons(false);
}

void MenuPanel::ShowHeightUI() {
    ShowMeasuringUI(MeasureType::Height);
    SetHeightButtons(false);
    MoveButtons(true);
}

void MenuPanel::ShowAreaUI() {
    ShowMeasuringUI(MeasureType::Area);
    MoveButtons(false);
}

void MenuPanel::ShowCircleUI() {
    ShowMeasuringUI(MeasureType::Circle);
    MoveButtons(false);
}

void MenuPanel::ShowVolumeUI() {
    ShowMeasuringUI(MeasureType::Volume);
    MoveButtons(false);
}

void MenuPanel::ShowLevelUI() {
    ShowToolUI(MeasureType::Level, levelPanel);
}

void MenuPanel::ShowWifiSignalUI() {
    ShowToolUI(MeasureType::WifiSignal, wifiSignalPanel);
}

void MenuPanel::ShowVisualUI() {
    ShowToolUI(MeasureType::Visual, visualPanel);
}

void MenuPanel::ShowAstigmatismUI() {
    ShowToolUI(MeasureType::Astigmatism, astigmatismPanel);
}

void MenuPanel::ShowAchromatopsiaUI() {
    ShowToolUI(MeasureType::Achromatopsia, achromatopsiaPanel);
}

void MenuPanel::ShowHearingUI() {
    ShowToolUI(MeasureType::Hearing, hearingPanel);
}

void MenuPanel::ShowGpsAreaUI() {
    ShowToolUI(MeasureType::GpsArea, gpsPanel);
    MoveButtons(false);
}

void MenuPanel::ShowRespiratoryRateUI() {
    ShowToolUI(MeasureType::RespiratoryRate, respiratoryRatePanel);
}

void MenuPanel::ShowSunPositionUI() {
    ShowToolUI(MeasureType::SunPosition, sunPositionPanel);
}

void MenuPanel::ShowMeasuringUI(MeasureType type) {
    SetResult(SelectionTitle(type));
    incButton->SetActive(false);
    decButton->SetActive(false);
    addButton->SetActive(true);
    okButton->SetActive(true);
    SetButtonEnabled(addButton.get(), true);
    SetButtonEnabled(okButton.get(), false);
    ShowOnlyPanel(nullptr);
}

void MenuPanel::ShowToolUI(MeasureType type, const engine::Ref<Node>& panel) {
    SetResult(SelectionTitle(type));
    HideMeasuringButtons();
    ShowOnlyPanel(panel.get());
}

void MenuPanel::HideMeasuringButtons() {
    for (const engine::Ref<Node>& button : {addButton, okButton, incButton, decButton}) {
        button->SetActive(false);
    }
}

void MenuPanel::ShowOnlyPanel(const Node* panel) {
    const engine::Ref<Node> panels[] = {levelPanel,       wifiSignalPanel,    visualPanel,
                                        astigmatismPanel, achromatopsiaPanel, hearingPanel,
                                        gpsPanel,         sunPositionPanel,   respiratoryRatePanel};
    // Hide first, so a panel's banner is gone before the next one shows its own.
    for (const engine::Ref<Node>& other : panels) {
        if (other.get() != panel) other->SetActive(false);
    }
    for (const engine::Ref<Node>& shown : panels) {
        if (shown.get() == panel) shown->SetActive(true);
    }
}

// --- Button movement ---

void MenuPanel::MoveButtons(bool heightButtons) {
    const float s = CanvasScale();
    const float right = static_cast<float>(engine::Screen::width()) - kRightColumn * s;
    auto move = [](const engine::Ref<Node>& button, float x, float y) {
        engine::Tweens::Move(button.get(), {x, y, button->position().z}, kAnimationSeconds);
    };
    move(addButton, right, kUpperRow * s);
    move(okButton, right, kLowerRow * s);
    if (heightButtons) {
        move(incButton, 0, kUpperRow * s);
        move(decButton, 0, kLowerRow * s);
    }
}

float MenuPanel::CanvasScale() const {
    const auto* scaler = node()->GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ScaleFactorFor({static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height())});
}

}  // namespace Halvex
