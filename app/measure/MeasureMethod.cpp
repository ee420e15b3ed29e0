/*
 * Turns the chosen measure type and button taps into one current method, then makes the screen
 * match it. SetMeasureType, SetMethod and OnMethodButton change `method` and end in UpdateUI,
 * which derives button scales and reticle state from that field alone. Only taps raise the event.
 */
#include "app/measure/MeasureMethod.h"

#include <iterator>

#include "app/measure/AimPanel.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"

namespace Halvex {

using engine::Node;
using engine::Vector3;

namespace {

// Each type's default method, Length to SunPosition.
constexpr MeasureMethod::Method kDefaultMethod[] = {
    MeasureMethod::Method::aim,  MeasureMethod::Method::aim,         MeasureMethod::Method::aim,
    MeasureMethod::Method::aim,  MeasureMethod::Method::phoneCorner, MeasureMethod::Method::none,
    MeasureMethod::Method::none, MeasureMethod::Method::none,        MeasureMethod::Method::none,
    MeasureMethod::Method::none, MeasureMethod::Method::none,        MeasureMethod::Method::none,
    MeasureMethod::Method::none, MeasureMethod::Method::none,
};
// The table is indexed by the enum's value, so a new type needs an entry at its own position; this
// checks the number, not the order.
static_assert(std::size(kDefaultMethod) == static_cast<int>(MeasureType::Count));

void ScaleTo(Node* button, Vector3 scale) {
    if (button) engine::Tweens::Scale(button, scale, MeasureMethod::kAnimationSeconds);
}

}  // namespace

void MeasureMethod::Awake() {
    if (aimMethod) aimMethod->setLocalScale(Vector3::zero);
    if (phoneCornerMethod) phoneCornerMethod->setLocalScale(Vector3::zero);
}

void MeasureMethod::SetMeasureType(MeasureType type) {
    measureType = type;
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(MeasureType::Count)) {
        method = kDefaultMethod[index];
    }
    UpdateUI();
}

void MeasureMethod::SetMethod(Method value) {
    method = value;
    UpdateUI();
}

void MeasureMethod::UpdateUI() {
    // Both targets start at zero, so a method that names no button shrinks both.
    Vector3 aimScale, cornerScale;
    switch (method) {
        case Method::aim:
            aimScale = kShownScale;
            break;
        case Method::phoneCorner:
            cornerScale = kShownScale;
            break;
        case Method::none:
            break;
        default:
            // Leaves before the reticle or a button is touched.
            return;
    }
    if (aimPanel) aimPanel->bShow = method == Method::aim;
    ScaleTo(aimMethod.get(), aimScale);
    ScaleTo(phoneCornerMethod.get(), cornerScale);
}

void MeasureMethod::OnAimMethod() {
    // The visible button shows the current method, so tapping the reticle button asks for the
    // other one.
    OnMethodButton(Method::phoneCorner);
}

void MeasureMethod::OnPhoneCornerMethod() {
    OnMethodButton(Method::aim);
}

void MeasureMethod::OnMethodButton(Method toggled) {
    if (bMeasuring) return;
    switch (measureType) {
        case MeasureType::Length:
        case MeasureType::Area:
        case MeasureType::Circle:
            method = toggled;
            break;
        default:
            // Height and Volume fall through unchanged, yet the event below is still raised for
            // them.
            if (IsToolType(measureType)) method = Method::none;
            break;
    }
    UpdateUI();
    onMeausreMethodEvent.Raise(method);
}

}  // namespace Halvex
