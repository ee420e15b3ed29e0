#pragma once
// Toggle: an on/off switch. A click flips it while it is active, enabled and
// interactable. `graphic` (the check mark) is enabled exactly while the toggle is on.
// Changing isOn raises onValueChanged with the new value; setting the value it already
// has raises nothing. Main thread only.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Changes the value and the check mark without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    void OnEnable() override;
    // Called by the EventSystem.
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowGraphic();

    Ref<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine
