/*
 * Build assembles the node tree, stores the widgets in the component's fields and wires the taps;
 * Show then fills in the texts and picks the buttons. Build has to come first, because Show and
 * LayOutButtons use those fields without checking them. Button positions are derived from which
 * buttons are active, so the layout runs again after each change of visibility.
 */
#include "app/shell/Dialog.h"

#include "app/shell/UiBuilder.h"
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Halvex {

using engine::Color;
using engine::Node;

namespace {

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kTitleColor{0.13f, 0.13f, 0.13f, 1};
constexpr Color kContentColor{0.3f, 0.3f, 0.3f, 1};
constexpr Color kOkColor{0.16f, 0.47f, 0.96f, 1};
constexpr Color kCancelColor{0.92f, 0.92f, 0.92f, 1};

constexpr float kButtonWidth = 360;
constexpr float kButtonGap = 40;

// A button at the bottom of the box with its label coloured for its background.
engine::Button* MakeDialogButton(Node* box, const char* name, const char* text, Color background,
                                 Color textColor) {
    Node* node = MakeRect(box, name, {0.5f, 0}, {0, 40}, {kButtonWidth, 120});
    engine::Button* button = MakeButton(node, text, 44, background);
    ButtonLabel(button)->setColor(textColor);
    return button;
}

}  // namespace

Node* Dialog::Build(Node* parent) {
    Node* root = Node::CreateUI("Dialog", parent);
    root->StretchToParent();
    // The dim layer is a raycast target: taps beside the box land on it and go nowhere.
    root->AddComponent<engine::Image>()->setColor(kDim);
    // The component sits on the root, so destroying its node takes the dim layer and the box along
    // with it.
    auto* dialog = root->AddComponent<Dialog>();

    Node* box = MakeRect(root, "Box", {0.5f, 0.5f}, {0, 0}, {880, 580});
    box->AddComponent<engine::Image>()->setColor(Color::white);

    dialog->title =
        MakeText(MakeRect(box, "Title", {0.5f, 1}, {0, -40}, {800, 80}), "", 48, kTitleColor);
    engine::Text* content = MakeText(MakeRect(box, "Content", {0.5f, 0.5f}, {0, 30}, {800, 260}),
                                     "", 40, kContentColor);
    // Long messages shrink rather than spill out of the box.
    content->setBestFit(true);
    content->setBestFitMinSize(24);
    // The upper limit equals the size the text was made with, so short messages keep 40 and long
    // ones go down to 24 at the least.
    content->setBestFitMaxSize(40);
    dialog->content = content;

    dialog->okButton = MakeDialogButton(box, "OkButton", "确定", kOkColor, Color::white);
    dialog->cancelButton = MakeDialogButton(box, "CancelButton", "取消", kCancelColor, kTitleColor);
    // The handlers keep a Ref and test it before the call, so a tap does nothing once it no longer
    // refers to a dialog.
    engine::Ref<Dialog> self = dialog;
    dialog->okButton->onClick.Add([self] {
        if (self) self->OnOk();
    });
    dialog->cancelButton->onClick.Add([self] {
        if (self) self->OnCancel();
    });
    dialog->LayOutButtons();
    return root;
}

void Dialog::Show(const std::string& content, const std::string& title, int type) {
    // The parameters hide the fields of the same names, hence the explicit this.
    this->title->setText(title);
    this->content->setText(content);
    switch (type) {
        case MB_OK:
            okButton->node()->SetActive(true);
            cancelButton->node()->SetActive(false);
            break;
        case MB_CANCEL:
            okButton->node()->SetActive(false);
            cancelButton->node()->SetActive(true);
            break;
        case MB_OK | MB_CANCEL:
            okButton->node()->SetActive(true);
            cancelButton->node()->SetActive(true);
            break;
        // Values such as 0 or 4 end here: the new texts are already in place, while the buttons
        // and their layout stay untouched.
        default:
            return;
    }
    LayOutButtons();
}

void Dialog::OnOk() {
    // The event is a member of this component, so it is raised before the node is given up;
    // subscribers still find the dialog intact.
    OkEvent.Raise();
    node()->Destroy();
}

void Dialog::OnCancel() {
    CancelEvent.Raise();
    node()->Destroy();
}

void Dialog::LayOutButtons() {
    Node* ok = okButton->node();
    Node* cancel = cancelButton->node();
    // Half a button plus half the gap: (360 + 40) / 2 = 200. Placed at +200 and -200, the buttons
    // are 400 apart, which leaves 40 between their edges.
    const float half = (kButtonWidth + kButtonGap) / 2;
    const bool both = ok->activeSelf() && cancel->activeSelf();
    // Cancel on the left and OK on the right, as the phone's own dialogs have them.
    ok->rectData().anchoredPosition.x = both ? half : 0;
    cancel->rectData().anchoredPosition.x = both ? -half : 0;
}

}  // namespace Halvex
