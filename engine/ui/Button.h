#pragma once
// Button: raises onClick for each click (pointer down and up on it) while it is active,
// enabled and interactable; a click on a button that is not interactable does nothing,
// though the button still takes the tap from whatever lies below. Main thread only.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    // Called by the EventSystem.
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
