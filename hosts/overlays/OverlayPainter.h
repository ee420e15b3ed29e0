#pragma once
// OverlayPainter: adds plain shapes and text to the end of a frame's draw list, in screen
// pixels (origin lower-left, y up), for what the phone itself puts over the app: toasts,
// the map screen, ad overlays. Text is shaped by the installed TextShaper; without one it
// is left out, as the engine does. Main thread only.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace hosts {

class OverlayPainter {
public:
    explicit OverlayPainter(engine::DrawList& list) : list_(list) {}

    void Rect(const engine::Rect& r, const engine::Color& color);
    // A rectangle with corners rounded by `radius`.
    void RoundedRect(const engine::Rect& r, float radius, const engine::Color& color);
    void Disc(engine::Vector2 centre, float radius, const engine::Color& color);
    void Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& color);
    // A simple polygon (convex or not, either winding) filled.
    void Polygon(const std::vector<engine::Vector2>& points, const engine::Color& color);
    // One line of text of `size` pixels centred on `centre`.
    void TextCentred(std::string_view line, engine::Vector2 centre, float size,
                     const engine::Color& color);
    // One line of text of `size` pixels starting at `origin` on its baseline.
    void TextAt(std::string_view line, engine::Vector2 origin, float size,
                const engine::Color& color);
    // What follows is drawn only inside `clip` (nullopt: everywhere).
    void SetClip(std::optional<engine::Rect> clip) { clip_ = clip; }

private:
    void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                  const engine::Color& color);
    // Opens (or continues) a plain-colour triangle step.
    engine::UiDraw& Triangles();

    engine::UiDraw& Begin(engine::UiDraw::Kind kind, std::uint32_t first);

    engine::DrawList& list_;
    std::optional<engine::Rect> clip_;
};

}  // namespace hosts
