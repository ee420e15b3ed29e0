#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllow(); }

bool Selectable::GroupsAllow() const {
    const std::uint64_t now = CanvasGroup::version();
    if (groupsVersion_ != now) {
        groupsAllow_ = CanvasGroup::InteractableAt(node());
        groupsVersion_ = now;
    }
    return groupsAllow_;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->setTintColor(Color::white);
    targetGraphic_ = graphic;
    ApplyTint();
}

void Selectable::setColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTint();
}

void Selectable::setTransition(Transition transition) {
    transition_ = transition;
    ApplyTint();
}

Color Selectable::currentTint() const {
    if (transition_ != Transition::ColorTint) return Color::white;
    Color c = colors_.normalColor;
    if (!IsInteractable()) {
        c = colors_.disabledColor;
    } else if (pressed_) {
        c = colors_.pressedColor;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::ApplyTint() {
    tintVersion_ = CanvasGroup::version();
    if (Graphic* g = targetGraphic_.get()) g->setTintColor(currentTint());
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // A hidden widget comes back unpressed and untinted.
    pressed_ = false;
    if (Graphic* g = targetGraphic_.get()) g->setTintColor(Color::white);
}

void Selectable::LateUpdate() {
    if (tintVersion_ != CanvasGroup::version()) ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace engine
