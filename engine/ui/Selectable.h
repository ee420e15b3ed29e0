#pragma once
// Selectable: the base of the interactive widgets (Button, Toggle, InputField). It is
// interactable or not (also not under a CanvasGroup that is not interactable), and tints
// its target graphic by its state: normal, pressed while a pointer is down on it, or
// disabled. Whether it is interactable never changes what it blocks: its graphics keep
// catching pointers. The target graphic defaults to the first Graphic on the same node
// when the Selectable wakes. Enabled selectables are registered, so that a change of a
// CanvasGroup re-tints them without any per-frame work of their own. Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // interactable, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);
    Transition transition() const { return transition_; }
    void setTransition(Transition transition);
    // A pointer went down on it while interactable and has not lifted yet.
    bool pressed() const { return pressed_; }
    // The tint for the current state (white without a colour tint transition).
    Color currentTint() const;

    ~Selectable() override;

    // Re-tints every enabled Selectable when a CanvasGroup above any of them may have
    // changed since the last call, so the change shows before drawing; otherwise costs
    // nothing. Called once a frame by the canvases' LateUpdate; a renderer may call it
    // before it reads tints.
    static void RefreshTints();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    Selectable() = default;
    void ApplyTint();

private:
    // Whether the groups above allow interaction, kept until CanvasGroup::version moves.
    bool GroupsAllow() const;

    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    bool interactable_ = true;
    bool pressed_ = false;
    void Unregister();

    mutable bool groupsAllow_ = true;
    mutable std::uint64_t groupsVersion_ = 0;  // 0: not asked yet
    int slot_ = -1;  // index among the enabled selectables, -1 when not enabled
};

}  // namespace engine
