#pragma once
// MeasureMethod: owns how a measuring point is taken (the reticle, the phone's corner, or
// not at all). It picks each measure type's default, toggles between reticle and phone
// corner with its one visible method button, shows that button with a 0.3 s scale
// animation, switches the reticle on and off, and announces every tap on a method button.
// Lives on the measuring screen; the scene sets `aimPanel`, `aimMethod` and
// `phoneCornerMethod` and binds the buttons to OnAimMethod / OnPhoneCornerMethod.
// Main thread only.

#include <functional>

#include "app/measure/AimPanel.h"
#include "app/measure/MeasureType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Node;
}  // namespace engine

namespace Halvex {

class MeasureMethod : public engine::Component {
public:
    enum class Method : int { aim = 0, phoneCorner = 1, none = 2 };
    using MeausreMethodDelegate = std::function<void(Method)>;

    // Scale of the visible method button; hidden buttons sit at scale zero.
    static constexpr engine::Vector3 kShownScale{1.5f, 1.5f, 0.0f};
    static constexpr float kAnimationSeconds = 0.3f;

    // Raised after each tap on a method button that was not ignored, with the method then
    // current. Lives for the process: subscribers remove themselves when they go.
    static inline engine::Event<Method> onMeausreMethodEvent;

    // Set in the scene.
    engine::Ref<AimPanel> aimPanel;
    engine::Ref<engine::Node> aimMethod;
    engine::Ref<engine::Node> phoneCornerMethod;

    // Written by the measuring screen every frame: while true the method buttons do nothing.
    bool bMeasuring = false;
    // The current method; the measuring screen also writes it directly, then calls UpdateUI.
    Method method = Method::aim;
    MeasureType measureType = MeasureType::Length;

    // Hides both method buttons at once, without animation.
    void Awake() override;

    // Stores `type`; for Length to SunPosition also sets `method` to the type's default
    // (reticle for Length to Circle, phone corner for Volume, none for the tools), then
    // UpdateUI. Any other value leaves `method` as it is.
    void SetMeasureType(MeasureType type);
    void SetMethod(Method value);
    Method GetMethod() const { return method; }
    void SetMeasureStatus(bool measuring) { bMeasuring = measuring; }

    // Makes the buttons and the reticle match `method`: the matching button grows to
    // kShownScale, the other shrinks to zero, and the reticle runs only for `aim`. A
    // value outside the enumeration changes nothing.
    void UpdateUI();

    // Bound to the method buttons. Ignored while bMeasuring. Length, Area and Circle
    // toggle between reticle and phone corner, the tools drop to none, Height and Volume
    // keep their method; then UpdateUI and onMeausreMethodEvent.
    void OnAimMethod();
    void OnPhoneCornerMethod();

private:
    void OnMethodButton(Method toggled);
};

}  // namespace Halvex
