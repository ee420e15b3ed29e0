#pragma once
// TextMesh: the 3D text facility. A text drawn in its node's local x-y plane (x right,
// y up), readable from the node's -z side, placed so that the anchor point of its box
// sits at the node's origin. The headless host draws nothing; the desktop host draws
// the text with its fonts and may install a measurer that matches them. Main thread only.
//
// Sizes: one line is characterSize × fontSize × 0.1 local units high (fontSize 0 means
// the default of 16), and lines follow each other at that height. How wide a line is
// comes from the measurer.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextAnchor.h"

namespace engine {

class Node;

class TextMesh : public Component {
public:
    // Which point of the text's box sits at the node's origin.
    using Anchor = TextAnchor;
    // How lines of different widths line up inside the box.
    enum class Alignment { Left, Center, Right };

    // Measures a UTF-8 text in line heights: x the widest line, y the line count
    // ("\n" separates lines; an empty text has no lines).
    using Measurer = std::function<Vector2(std::string_view text)>;

    static constexpr int kDefaultFontSize = 16;
    static constexpr float kUnitsPerFontSize = 0.1f;

    // Makes a node "Text3D" under `parent` (null: a scene root) carrying a text centred
    // on the node (MiddleCenter, Center) with the other values at their defaults.
    static TextMesh* Create(std::string text, Node* parent = nullptr);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float size) { characterSize_ = size; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    Anchor anchor() const { return anchor_; }
    void setAnchor(Anchor anchor) { anchor_ = anchor; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // How wide the glyphs are drawn against their height; below 1 a condensed face, which
    // keeps text lying on a surface readable when it is seen at a slant.
    float characterWidth() const { return characterWidth_; }
    void setCharacterWidth(float width) { characterWidth_ = width > 0 ? width : 1.0f; }

    // Height of one line in local units.
    float lineHeight() const;
    // The text's box in local units (z extent 0), placed by the anchor, as narrow as the
    // character width draws it.
    Bounds bounds() const;

    // Replaces the built-in estimate (0.6 line heights per Latin character, 1.0 per wide
    // CJK or emoji character); null restores it.
    static void SetMeasurer(Measurer measurer);
    // The installed measurer's answer, or the estimate.
    static Vector2 Measure(std::string_view text);

private:
    std::string text_;
    float characterSize_ = 1.0f;
    int fontSize_ = 0;
    Anchor anchor_ = Anchor::UpperLeft;
    Alignment alignment_ = Alignment::Left;
    Color color_ = Color::white;
    float characterWidth_ = 1.0f;
};

}  // namespace engine
