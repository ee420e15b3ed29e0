/*
 * Breaks shapes into triangles and appends them to the frame's draw list, with text added as glyph
 * runs. Every shape ends in Triangle, which extends the last step when it can and opens a new one
 * otherwise; text always opens its own step. Steps are only ever added at the end, so call order
 * is painting order. The current clip is copied into a step when it opens.
 */
#include "hosts/overlays/OverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/text/TextShaper.h"
#include "engine/ui/TextMetrics.h"

namespace hosts {
namespace {

using engine::Vector2;

// Twice the signed area of the triangle o, a, b: positive when the turn is counter-clockwise with
// y up. For (0, 0), (1, 0), (0, 1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Holds only for a, b, c given counter-clockwise. A point on an edge counts as inside.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// `first` indexes the vertices or the glyph runs, depending on `kind`. The caller sets the count,
// and should do so before adding another step to the list.
engine::UiDraw& OverlayPainter::Begin(engine::UiDraw::Kind kind, std::uint32_t first) {
    engine::UiDraw& d = list_.ui.emplace_back();
    d.kind = kind;
    d.first = first;
    d.clipped = clip_.has_value();
    d.clip = clip_.value_or(engine::Rect{});
    return d;
}

engine::UiDraw& OverlayPainter::Triangles() {
    if (!list_.ui.empty()) {
        engine::UiDraw& last = list_.ui.back();
        const bool sameClip =
            last.clipped == clip_.has_value() &&
            (!clip_ || (last.clip.x == clip_->x && last.clip.y == clip_->y &&
                        last.clip.width == clip_->width && last.clip.height == clip_->height));
        // A step names one unbroken range of vertices, so it can grow only if its range ends where
        // the vertex list ends. A text step in between also forces a new one, which keeps later
        // shapes above that text.
        if (last.kind == engine::UiDraw::Kind::Triangles && !last.sprite && sameClip &&
            last.first + last.count == list_.uiVertices.size()) {
            return last;
        }
    }
    return Begin(engine::UiDraw::Kind::Triangles,
                 static_cast<std::uint32_t>(list_.uiVertices.size()));
}

void OverlayPainter::Triangle(Vector2 a, Vector2 b, Vector2 c, const engine::Color& color) {
    // Must come before the vertices are pushed: a new step takes the present size of the list as
    // its start. The count then grows with them, or the next call would not see the range as
    // unbroken.
    engine::UiDraw& d = Triangles();
    for (Vector2 p : {a, b, c}) list_.uiVertices.push_back({p, {0, 0}, color});
    d.count += 3;
}

void OverlayPainter::Rect(const engine::Rect& r, const engine::Color& color) {
    const Vector2 a{r.x, r.y}, b{r.xMax(), r.y}, c{r.xMax(), r.yMax()}, d{r.x, r.yMax()};
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void OverlayPainter::RoundedRect(const engine::Rect& r, float radius, const engine::Color& color) {
    // A radius over half the shorter side would make the strips below negative. For 200 x 120, a
    // radius of 80 becomes 60 and the side strips have no height.
    radius = std::min({radius, r.width / 2, r.height / 2});
    // The middle, the two side strips and the corner fans meet without overlapping, so a
    // translucent colour is not blended twice.
    Rect({r.x + radius, r.y, r.width - 2 * radius, r.height}, color);
    Rect({r.x, r.y + radius, radius, r.height - 2 * radius}, color);
    Rect({r.xMax() - radius, r.y + radius, radius, r.height - 2 * radius}, color);
    // Quarter discs in the corners.
    constexpr int kSteps = 8;
    const Vector2 corners[] = {{r.x + radius, r.y + radius},
                               {r.xMax() - radius, r.y + radius},
                               {r.xMax() - radius, r.yMax() - radius},
                               {r.x + radius, r.yMax() - radius}};
    for (int k = 0; k < 4; ++k) {
        // Corner k sweeps a quarter turn from this angle: the lower-left one from 180 to 270
        // degrees, the lower-right from 270 to 360. The order of `corners` has to match.
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(k));
        for (int i = 0; i < kSteps; ++i) {
            const float t0 = start + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / kSteps;
            const float t1 =
                start + std::numbers::pi_v<float> / 2 * static_cast<float>(i + 1) / kSteps;
            const Vector2 c = corners[k];
            Triangle(c, {c.x + radius * std::cos(t0), c.y + radius * std::sin(t0)},
                     {c.x + radius * std::cos(t1), c.y + radius * std::sin(t1)}, color);
        }
    }
}

void OverlayPainter::Disc(Vector2 centre, float radius, const engine::Color& color) {
    // With 32 slices the straight edges fall short of the true circle by about 0.5% of the radius,
    // or 1.3 pixels at a radius of 270.
    constexpr int kSteps = 32;
    for (int i = 0; i < kSteps; ++i) {
        const float t0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        const float t1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSteps;
        Triangle(centre, {centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0)},
                 {centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1)}, color);
    }
}

void OverlayPainter::Line(Vector2 a, Vector2 b, float width, const engine::Color& color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the division below would be by zero.
    if (length <= 0) return;
    // Half the width, at right angles to the line. From (0, 0) to (10, 0) with width 4 it is (0,
    // 2), giving a box from y = -2 to 2 that ends flat at both points.
    const Vector2 n{-dy / length * width / 2, dx / length * width / 2};
    const Vector2 p0{a.x + n.x, a.y + n.y}, p1{b.x + n.x, b.y + n.y};
    const Vector2 p2{b.x - n.x, b.y - n.y}, p3{a.x - n.x, a.y - n.y};
    Triangle(p0, p1, p2, color);
    Triangle(p0, p2, p3, color);
}

// Ear clipping: the user's taps may make a polygon of any shape.
void OverlayPainter::Polygon(const std::vector<Vector2>& points, const engine::Color& color) {
    std::vector<Vector2> rest = points;
    float area = 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        area += Cross({0, 0}, rest[i], rest[(i + 1) % rest.size()]);
    // The sum is twice the signed area, negative for clockwise points. The ear test below expects
    // counter-clockwise ones.
    if (area < 0) std::reverse(rest.begin(), rest.end());
    while (rest.size() >= 3) {
        const std::size_t n = rest.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            // A corner that bends inward or lies straight cannot be cut off as an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n)
                    empty = !Inside(rest[j], a, b, c);
            }
            if (empty) ear = i;
        }
        // Triangles already cut stay in the draw list.
        if (ear == n) return;  // what is left crosses itself or has no area
        // Each pass emits one triangle and drops its tip, so the loop must end: five points give
        // at most three triangles. The triangle is read before the erase shifts the indices.
        Triangle(rest[(ear + n - 1) % n], rest[ear], rest[(ear + 1) % n], color);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(ear));
    }
}

void OverlayPainter::TextCentred(std::string_view line, Vector2 centre, float size,
                                 const engine::Color& color) {
    engine::TextShaper* shaper = engine::TextShaper::Current();
    if (!shaper || line.empty()) return;
    // The width is measured at whole pixels, while the text is placed and drawn at the exact
    // `size`.
    const int px = static_cast<int>(std::lround(size));
    const float width = engine::TextMetrics::LineWidth(line, px);
    // The em box is centred; its top is kAscent above the baseline.
    TextAt(line, {centre.x - width / 2, centre.y + size * (0.5f - engine::TextMetrics::kAscent)},
           size, color);
}

void OverlayPainter::TextAt(std::string_view line, Vector2 origin, float size,
                            const engine::Color& color) {
    engine::TextShaper* shaper = engine::TextShaper::Current();
    if (!shaper || line.empty()) return;
    // Opened before the run is pushed, so that `first` is the index the run is about to get.
    Begin(engine::UiDraw::Kind::Glyphs, static_cast<std::uint32_t>(list_.glyphRuns.size())).count =
        1;
    // The run holds a pointer to the shaped text, not a copy, so that text must outlive the use of
    // the draw list.
    list_.glyphRuns.push_back({&shaper->Shape(line), origin, size, color});
}

}  // namespace hosts
