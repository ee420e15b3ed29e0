#pragma once
// UiBuilder: small helpers the scene and panel builders use to lay out UI nodes the same
// way everywhere: a screen canvas scaled from a 1080 x 1920 portrait reference, and texts,
// images and buttons placed by anchor, anchored position and size.

#include <string>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Halvex {

// A root node with a Canvas and its scaler, over the whole screen.
engine::Node* MakeCanvas(const std::string& name, int sortingOrder = 0);

// A UI node under `parent` anchored at `anchor` (0..1 in the parent), its pivot at the
// same point, at `position` from the anchor, `size` big.
engine::Node* MakeRect(engine::Node* parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size);
// A UI node stretched over its parent.
engine::Node* MakeFill(engine::Node* parent, const std::string& name);

// A text widget; it lets pointers through.
engine::Text* MakeText(engine::Node* node, const std::string& text, int fontSize,
                       engine::Color color = engine::Color::black);
engine::Image* MakeImage(engine::Node* node, engine::Color color = engine::Color::white);
// A horizontal bar on `node`: a light background and a child "Bar" in `fill` that fills
// from the left by its fill amount.
engine::Image* MakeFillBar(engine::Node* node, engine::Color fill);
// A button with a background image and a centred label child named "Text".
engine::Button* MakeButton(engine::Node* node, const std::string& label, int fontSize = 40,
                           engine::Color background = engine::Color::white);
// The label that MakeButton gave the button.
engine::Text* ButtonLabel(engine::Button* button);

// A text block for paragraphs: wrapped, upper-left aligned, `lineSpacing` apart.
engine::Text* MakeParagraph(engine::Node* node, const std::string& text, int fontSize,
                            float lineSpacing = 1.2f, engine::Color color = engine::Color::black);
// A switch over the node's rect: a box child "Box" with its check mark "Checkmark" (the
// toggle's graphic) at the left and a label child "Label" beside it. A tap anywhere on the
// row flips it.
engine::Toggle* MakeToggle(engine::Node* node, const std::string& label, int fontSize = 40,
                           bool isOn = true);

}  // namespace Halvex
