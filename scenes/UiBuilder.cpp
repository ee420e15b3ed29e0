/*
 * Builds UI nodes from a few fixed recipes: a root canvas, a placed or stretched child, and the
 * text, image or button put on it. The node makers return a node that the component makers then
 * fill, so calls nest, and a button is itself made of an image, a click component and a stretched
 * child with the label.
 */
#include "scenes/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes {

using engine::Node;
using engine::Vector2;

Node* MakeCanvas(const std::string& name, int sortingOrder) {
    Node* root = Node::CreateUI(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080, 1920});
    // Matching 0 scales by width alone: a screen 1440 wide gives 1440 / 1080 = 1.33, and the
    // visible height varies with the screen's shape.
    scaler->setMatchWidthOrHeight(0);
    return root;
}

Node* MakeRect(Node* parent, const std::string& name, Vector2 anchor, Vector2 position,
               Vector2 size) {
    Node* node = Node::CreateUI(name, parent);
    engine::RectData& r = node->rectData();
    // With both anchors on one point, sizeDelta is the real size. The pivot shares that point, so
    // {0.5, 1} at {0, -40} puts the top edge 40 below the parent's top.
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
    // Texts let taps through; otherwise a label stretched over its button would catch them first.
    t->setRaycastTarget(false);
    return t;
}

engine::Image* MakeImage(Node* node, engine::Color color) {
    auto* image = node->AddComponent<engine::Image>();
    image->setColor(color);
    return image;
}

engine::Button* MakeButton(Node* node, const std::string& label, int fontSize,
                           engine::Color background) {
    MakeImage(node, background);
    auto* button = node->AddComponent<engine::Button>();
    MakeText(MakeFill(node, "Text"), label, fontSize);
    return button;
}

}  // namespace scenes
