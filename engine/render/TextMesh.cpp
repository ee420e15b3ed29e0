/*
 * Works out how large a 3D text is in its node's local units, without drawing it. A text is first
 * measured in line heights, by the installed measurer or else by a per-character estimate;
 * bounds() then scales that by line height and character width and shifts the box by the anchor.
 * The measurer is shared by all texts and no result is cached here, so replacing it changes the
 * next bounds() of each one.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float kNarrowAdvance = 0.6f;
constexpr float kWideAdvance = 1.0f;

// Function-local, so it is constructed before its first use even during static initialisation. An
// empty function selects the estimate.
TextMesh::Measurer& InstalledMeasurer() {
    static TextMesh::Measurer measurer;
    return measurer;
}

bool IsZeroWidth(char32_t cp) {
    return cp == '\r' || (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F);
}

// Characters that CJK fonts draw a full em wide: ideographs, kana, hangul, fullwidth
// forms (the "：" of the app's labels), unit squares such as "㎡", and emoji.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) ||
           (cp >= 0x1F900 && cp <= 0x1F9FF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Sums advances line by line and keeps the widest: "Ab\n㎡" has lines of 1.2 and 1.0, giving {1.2,
// 2}. A trailing newline counts as one more, empty line.
Vector2 Estimate(std::string_view text) {
    if (text.empty()) return Vector2::zero;
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Utf8::Next(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        } else if (!IsZeroWidth(cp)) {
            line += IsWide(cp) ? kWideAdvance : kNarrowAdvance;
        }
    }
    return {std::max(widest, line), static_cast<float>(lines)};
}

}  // namespace

TextMesh* TextMesh::Create(std::string text, Node* parent) {
    Node* node = Node::Create("Text3D", parent);
    auto* mesh = node->AddComponent<TextMesh>();
    mesh->setText(std::move(text));
    mesh->setAnchor(Anchor::MiddleCenter);
    mesh->setAlignment(Alignment::Center);
    return mesh;
}

float TextMesh::lineHeight() const {
    // Zero and negative font sizes both take the default.
    const int size = fontSize_ > 0 ? fontSize_ : kDefaultFontSize;
    return characterSize_ * static_cast<float>(size) * kUnitsPerFontSize;
}

Bounds TextMesh::bounds() const {
    const Vector2 measured = Measure(text_);
    // With character size 1, font size 16 and width 1, a line is 1.6 units high, so a measured
    // {1.2, 2} becomes a box of 1.92 by 3.2. Anchor value 0 then puts its centre at (0.96, -1.6).
    const Vector2 size{measured.x * lineHeight() * characterWidth_, measured.y * lineHeight()};
    const int column = static_cast<int>(anchor_) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor_) / 3;     // 0 upper, 1 middle, 2 lower
    // The box's centre relative to the anchor point: half a size per step away from it.
    const Vector3 center{(1.0f - static_cast<float>(column)) * size.x * 0.5f,
                         (static_cast<float>(row) - 1.0f) * size.y * 0.5f, 0.0f};
    return Bounds(center, Vector3(size.x, size.y, 0.0f));
}

void TextMesh::SetMeasurer(Measurer measurer) {
    InstalledMeasurer() = std::move(measurer);
}

Vector2 TextMesh::Measure(std::string_view text) {
    const Measurer& measurer = InstalledMeasurer();
    return measurer ? measurer(text) : Estimate(text);
}

}  // namespace engine
