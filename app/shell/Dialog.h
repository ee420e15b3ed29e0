#pragma once
// Dialog: a one-shot message box with a title, a message and up to two buttons, OK and
// cancel. A caller instantiates the dialog template (Dialog::Build) as a child of its
// screen, stretches it over the parent (both offsets zero), calls Show and subscribes to
// the events it needs. The first button tapped raises its event and removes the dialog.
// Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class Dialog : public engine::Component {
public:
    // Button sets for Show; MB_OK | MB_CANCEL asks for both.
    enum MB { MB_OK = 1, MB_CANCEL = 2 };

    // Set by the template.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> cancelButton;

    // Raised when OK (or cancel) is tapped, before the dialog goes away.
    engine::Event<> OkEvent;
    engine::Event<> CancelEvent;

    // The dialog template: builds a "Dialog" node under `parent`, anchored to the parent's
    // corners, with a dim background that takes every tap, a box holding "Title",
    // "Content", "OkButton" ("确定") and "CancelButton" ("取消"), both buttons shown and
    // bound to OnOk and OnCancel. Use it through engine::Instantiate.
    static engine::Node* Build(engine::Node* parent);

    // Sets the title and message texts and, by `type`, the buttons: MB_OK shows OK only,
    // MB_CANCEL cancel only, both bits both; any other value leaves them as they are.
    void Show(const std::string& content, const std::string& title, int type);

    // Bound to the OK / cancel button: raises OkEvent / CancelEvent, then destroys the
    // dialog's node at the end of the frame.
    void OnOk();
    void OnCancel();

private:
    // Centres a lone button and splits the row between two.
    void LayOutButtons();
};

}  // namespace Halvex
