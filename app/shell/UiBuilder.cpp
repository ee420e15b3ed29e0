/*
 * Builds UI nodes in layers: the node helpers create and place a rect, the widget helpers add
 * components to a node they are given, and the button, bar and switch helpers combine both. A
 * caller therefore makes the node first and then passes it on. Positions and sizes are in the
 * canvas's reference units. Child names such as "Text" are part of the contract, since ButtonLabel
 * finds its label by name.
 */
#include "app/shell/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Halvex {

using engine::Node;
using engine::Vector2;

Node* MakeCanvas(const std::string& name, int sortingOrder) {
    Node* root = Node::CreateUI(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080, 1920});
    // Match 0 scales by width alone: 1080 units span the screen on every aspect ratio, while the
    // visible height varies.
    scaler->setMatchWidthOrHeight(0);
    return root;
}

Node* MakeRect(Node* parent, const std::string& name, Vector2 anchor, Vector2 position,
               Vector2 size) {
    Node* node = Node::CreateUI(name, parent);
    engine::RectData& r = node->rectData();
    // With both anchors on one point, sizeDelta is the real size and not a difference from the
    // parent's. The equal pivot makes the position an edge distance: anchor {0.5, 1} with position
    // {0, -260} puts the top edge 260 below the parent's top, centred.
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return node;
}

Node* MakeFill(Node* parent, const std::string& name) {
    Node* node = Node::CreateUI(name, parent);
    node->StretchToParent();
    return node;
}

engine::Text* MakeText(Node* node, const std::string& text, int fontSize, engine::Color color) {
    auto* t = node->AddComponent<engine::Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    // A label lies over its button or row; if it took pointers, it would catch the taps meant for
    // what is beneath.
    t->setRaycastTarget(false);
    return t;
}

engine::Image* MakeImage(Node* node, engine::Color color) {
    auto* image = node->AddComponent<engine::Image>();
    image->setColor(color);
    return image;
}

engine::Image* MakeFillBar(Node* node, engine::Color fill) {
    MakeImage(node, engine::Color{0.85f, 0.85f, 0.85f, 1});
    engine::Image* bar = MakeImage(MakeFill(node, "Bar"), fill);
    bar->setType(engine::Image::Type::Filled);
    bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    bar->setFillOrigin(0);
    return bar;
}

engine::Button* MakeButton(Node* node, const std::string& label, int fontSize,
                           engine::Color background) {
    MakeImage(node, background);
    auto* button = node->AddComponent<engine::Button>();
    MakeText(MakeFill(node, "Text"), label, fontSize);
    return button;
}

engine::Text* ButtonLabel(engine::Button* button) {
    // The name must match the child that MakeButton creates; a button without such a child gives
    // null.
    Node* label = button->node()->Find("Text");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

engine::Text* MakeParagraph(Node* node, const std::string& text, int fontSize, float lineSpacing,
                            engine::Color color) {
    engine::Text* t = MakeText(node, text, fontSize, color);
    t->setAlignment(engine::TextAnchor::UpperLeft);
    t->setLineSpacing(lineSpacing);
    return t;
}

engine::Toggle* MakeToggle(Node* node, const std::string& label, int fontSize, bool isOn) {
    // The row's own image catches the tap, so the label is part of the switch.
    MakeImage(node, engine::Color{1, 1, 1, 0});
    // Reads sizeDelta as the row's size, so the node must come from MakeRect or have its anchors
    // on one point. For a row of 600 x 100 the box is 70, the check mark 49, and the label starts
    // at 100 and is 500 wide.
    const float height = node->rectData().sizeDelta.y;
    const float box = height * 0.7f;
    Node* boxNode = MakeRect(node, "Box", {0, 0.5f}, {0, 0}, {box, box});
    MakeImage(boxNode, engine::Color{0.85f, 0.85f, 0.85f, 1})->setRaycastTarget(false);
    engine::Image* check =
        MakeImage(MakeRect(boxNode, "Checkmark", {0.5f, 0.5f}, {0, 0}, {box * 0.7f, box * 0.7f}),
                  engine::Color{0.18f, 0.62f, 0.35f, 1});
    check->setRaycastTarget(false);
    Node* labelNode = MakeRect(node, "Label", {0, 0.5f}, {box + 30, 0},
                               {node->rectData().sizeDelta.x - box - 30, height});
    MakeText(labelNode, label, fontSize)->setAlignment(engine::TextAnchor::MiddleLeft);

    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->setGraphic(check);
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

}  // namespace Halvex
