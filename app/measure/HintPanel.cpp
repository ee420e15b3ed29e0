/*
 * Shows the hints of the measuring screen together with a mask image. Show puts up the hint of a
 * tool and remembers the tool in measureType; OnOK uses that to store the confirmation, pick the
 * button hint that follows and finally offer the tools hint, which is hidden again after a delay.
 * Error hints share the mask but store nothing.
 */
#include "app/measure/HintPanel.h"

#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Halvex {

using engine::Node;
using engine::Vector3;

namespace {

// The button hint that follows a confirmed tool hint, with the texts it sets.
struct NextStep {
    // Points at the panel's own member; null means that no button hint follows.
    const engine::Ref<Node>* buttonHint;
    const char* addText;
    const char* okText;
};

constexpr const char* kSetPointText =
    "移动准心或者手机测量角至测量位置，点击开始测量，可以连续点击进行多段测量";
constexpr const char* kFinishText = "点击完成测量";

void SetText(const engine::Ref<Node>& hint, const char* text) {
    hint->GetComponentInChildren<engine::Text>(true)->setText(text);
}

}  // namespace

// Maps a tool to the preference that OnOK sets to 0; null means the tool has none and nothing is
// stored.
const std::string* HintPanel::HintKey(MeasureType type) {
    switch (type) {
        case MeasureType::Length:
            return &Global::lengthHintKey;
        case MeasureType::Height:
            return &Global::heigthHintKey;
        case MeasureType::Area:
            return &Global::areaHintKey;
        case MeasureType::Circle:
            return &Global::circleHintKey;
        case MeasureType::Volume:
            return &Global::volumeHintKey;
        case MeasureType::Visual:
            return &Global::visualHintKey;
        case MeasureType::GpsArea:
            return &Global::gpsHintKey;
        default:
            return nullptr;
    }
}

void HintPanel::Awake() {
    // Fetched first because SetMask dereferences it.
    maskImage = GetComponent<engine::Image>();
    SetMask(false);
    for (const engine::Ref<Node>& hint :
         {heightHint, lengthHint, areaHint, circleHint, volumeHint, visualHint, errorHint,
          cornerErrorHint, toolsHint, gpsHint, measureBtnHint, addBtnHint, okBtnHint, incBtnHint,
          decBtnHint}) {
        hint->SetActive(false);
    }
    // Comes after the loop, which would otherwise hide the tools hint again.
    if (!Global::bARMode) ShowToolsHint();
}

void HintPanel::Show(MeasureType type) {
    Node* hint = HintNode(type);
    // Leaving before the mask goes on keeps a type without a hint from masking the screen with
    // nothing to confirm.
    if (!hint) return;
    SetMask(true);
    measureType = type;
    hint->SetActive(true);
    engine::Tweens::Scale(hint, Vector3::one, kAnimationSeconds);
}

void HintPanel::OnOK() {
    // The vision hint keeps its size, so offered again it shows at once.
    for (const engine::Ref<Node>& hint :
         {lengthHint, heightHint, areaHint, circleHint, volumeHint, gpsHint}) {
        hint->setLocalScale(Vector3::zero);
    }
    for (const engine::Ref<Node>& hint :
         {lengthHint, heightHint, areaHint, circleHint, volumeHint, visualHint, gpsHint}) {
        hint->SetActive(false);
    }
    // Must precede ShowToolsHint, which may turn the mask on again for its own hint.
    SetMask(false);

    if (const std::string* key = HintKey(measureType)) engine::PlayerPrefs::SetInt(*key, 0);
    NextStep next{nullptr, nullptr, nullptr};
    switch (measureType) {
        case MeasureType::Length:
            next = {&measureBtnHint, kSetPointText, kFinishText};
            break;
        case MeasureType::Height:
            next = {&addBtnHint, "准心对准测量物体底部，点击开始测量", kFinishText};
            break;
        case MeasureType::Area:
            next = {&addBtnHint,
                    "顺时针或者逆时针顺序移动准心或者手机测量角至测量物体顶点位置，点击添加测量点",
                    kFinishText};
            break;
        case MeasureType::Circle:
            next = {
                &addBtnHint,
                "顺时针或者逆时针顺序遍历待测物体边缘，点击添加测量点（测量点间距越小测量越准确）",
                kFinishText};
            break;
        case MeasureType::Volume:
            next = {&addBtnHint, kSetPointText, "点击完成面积测量"};
            break;
        // Visual and GpsArea end here, with no button hint to follow.
        default:
            break;
    }
    if (next.buttonHint) {
        (*next.buttonHint)->SetActive(true);
        // Both texts are set whichever button hint is shown. For Length, measureBtnHint appears
        // while addBtnHint and okBtnHint only receive their texts here.
        SetText(addBtnHint, next.addText);
        SetText(okBtnHint, next.okText);
    }
    ShowToolsHint();
}

void HintPanel::ShowErrorHint(MeasureMethod::Method method) {
    SetMask(true);
    (method == MeasureMethod::Method::phoneCorner ? cornerErrorHint : errorHint)->SetActive(true);
}

void HintPanel::ErrorHintOk() {
    SetMask(false);
    errorHint->SetActive(false);
    cornerErrorHint->SetActive(false);
}

void HintPanel::ShowToolsHint() {
    // A missing preference reads as 1, so the first run shows the hint. HideToolsHint stores 0
    // when the delay ends, and later calls return here; if the app closes before that, the next
    // run shows it again.
    if (engine::PlayerPrefs::GetInt(Global::toolsHintKey, 1) != 1) return;
    SetMask(true);
    toolsHint->SetActive(true);
    Invoke(&HintPanel::HideToolsHint, kToolsHintSeconds);
}

void HintPanel::HideToolsHint() {
    engine::PlayerPrefs::SetInt(Global::toolsHintKey, 0);
    SetMask(false);
    toolsHint->SetActive(false);
}

void HintPanel::ShowGpsHint() {
    // Offers the tools hint; gpsHint itself comes up through Show with GpsArea.
    ShowToolsHint();
}

Node* HintPanel::HintNode(MeasureType type) const {
    switch (type) {
        case MeasureType::Length:
            return lengthHint.get();
        case MeasureType::Height:
            return heightHint.get();
        case MeasureType::Area:
            return areaHint.get();
        case MeasureType::Circle:
            return circleHint.get();
        case MeasureType::Volume:
            return volumeHint.get();
        case MeasureType::Visual:
            return visualHint.get();
        case MeasureType::GpsArea:
            return gpsHint.get();
        default:
            return nullptr;
    }
}

void HintPanel::SetMask(bool shown) {
    // Switches only the Image, not the node, so hiding the mask leaves this component active for
    // its delayed calls.
    maskImage->setEnabled(shown);
}

}  // namespace Halvex
