/*
 * Creates UI nodes and puts components on them, with Button built from the other helpers: a
 * background on the given node and a label on a filled child.
 */
#include "app/tools/PanelLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Halvex {

using engine::Node;

Node* PanelLayout::Rect(Node* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size) {
    Node* node = Node::CreateUI(name, parent);
    engine::RectData& r = node->rectData();
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    // Pivot and anchor coincide, so the position is an offset between matching points: anchor {1,
    // 1} with {-20, -20} puts the top right corner 20 inside the parent's.
    r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return node;
}

Node* PanelLayout::Fill(Node* parent, const std::string& name) {
    Node* node = Node::CreateUI(name, parent);
    node->StretchToParent();
    return node;
}

engine::Text* PanelLayout::Label(Node* node, const std::string& text, int fontSize,
                                 engine::Color color) {
    auto* label = node->AddComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);
    return label;
}

engine::Button* PanelLayout::Button(Node* node, const std::string& label, int fontSize) {
    node->AddComponent<engine::Image>();
    auto* button = node->AddComponent<engine::Button>();
    // The label ignores raycasts, so a tap on the text still lands on the Image behind it.
    Label(Fill(node, "Text"), label, fontSize);
    return button;
}

}  // namespace Halvex
