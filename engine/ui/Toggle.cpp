/*
 * Flips a stored value on clicks and shows it by enabling the check mark.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // The value and check mark change first, so listeners already see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the check mark in line with a value it may not have followed.
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
