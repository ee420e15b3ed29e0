/*
 * Keeps the target graphic's tint in step with the widget's state. Setters, pointer events and
 * enabling end in ApplyTint, which writes whatever currentTint derives from the transition,
 * interactability and press. Changes in a CanvasGroup arrive by another path: enabled widgets sit
 * in a shared registry, and RefreshTints walks it when the group version has moved.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<Selectable*> enabled;
    std::uint64_t tintedAt = 0;  // CanvasGroup::version() of the last refresh
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    // Otherwise a press begun before would show again once the widget is made interactable.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupsAllow();
}

bool Selectable::GroupsAllow() const {
    const std::uint64_t now = CanvasGroup::version();
    // The walk over the groups is repeated only after the version moves; until then the stored
    // answer serves.
    if (groupsVersion_ != now) {
        groupsAllow_ = CanvasGroup::InteractableAt(node());
        groupsVersion_ = now;
    }
    return groupsAllow_;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the last tint, as nothing here writes to it again.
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
    if (Graphic* g = targetGraphic_.get()) g->setTintColor(currentTint());
}

void Selectable::RefreshTints() {
    Registry& r = registry();
    const std::uint64_t now = CanvasGroup::version();
    if (r.tintedAt == now) return;
    r.tintedAt = now;
    for (Selectable* s : r.enabled) s->ApplyTint();
}

Selectable::~Selectable() {
    Unregister();
}

void Selectable::Unregister() {
    if (slot_ < 0) return;
    std::vector<Selectable*>& list = registry().enabled;
    // The last one takes the place that comes free.
    Selectable* last = list.back();
    // Removing slot 1 of [A, B, C] puts C there and gives [A, C], with no shifting. If this is the
    // last entry itself, both writes change nothing, and slot_ must become -1 only after them.
    list[static_cast<std::size_t>(slot_)] = last;
    last->slot_ = slot_;
    list.pop_back();
    slot_ = -1;
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // A widget that already holds a slot is not added twice; Unregister would remove just one of
    // the entries.
    if (slot_ < 0) {
        std::vector<Selectable*>& list = registry().enabled;
        slot_ = static_cast<int>(list.size());
        list.push_back(this);
    }
    ApplyTint();
}

void Selectable::OnDisable() {
    Unregister();
    // A hidden widget comes back unpressed and untinted.
    pressed_ = false;
    if (Graphic* g = targetGraphic_.get()) g->setTintColor(Color::white);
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
