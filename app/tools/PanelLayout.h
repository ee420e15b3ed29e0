#pragma once
// PanelLayout: the few layout steps the tool panels' node builders share: rects placed by
// anchor, labels and buttons. Main thread, while building a node tree.

#include <string>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Halvex {

class PanelLayout {
public:
    PanelLayout() = delete;

    // A UI node under `parent` anchored at `anchor` (0..1 in the parent) with its pivot on
    // the same point, `position` from it, `size` big.
    static engine::Node* Rect(engine::Node* parent, const std::string& name,
                              engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size);
    // A UI node stretched over `parent`.
    static engine::Node* Fill(engine::Node* parent, const std::string& name);
    // A centred label on `node` that lets taps through to what lies below.
    static engine::Text* Label(engine::Node* node, const std::string& text, int fontSize,
                               engine::Color color = engine::Color::black);
    // A button on `node` with a plain background and a centred label child named "Text".
    static engine::Button* Button(engine::Node* node, const std::string& label, int fontSize);
};

}  // namespace Halvex
