/*
 * Turns the active images and texts below a set of root nodes into a flat draw list, back to
 * front. Build orders the roots and Visit walks each tree, handing images to AddImage, which
 * appends triangles, and texts to AddText, which appends glyph runs. Entries in out.ui name ranges
 * of those two arrays, and their order is the paint order. Line breaks and widths are kept between
 * frames in layouts_. Glyph runs point at the shaper's own lines, so the list must be drawn before
 * the shaper's EndFrame.
 */
#include "engine/ui/CanvasDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

int SortingOrder(const Node* root) {
    const Canvas* canvas = root->GetComponent<Canvas>();
    // A root without a Canvas sorts level with a canvas of order 0.
    return canvas ? canvas->sortingOrder() : 0;
}

// The rect an image fills in its node's space.
Rect ImageRect(const Image& image) {
    return image.FitRect(image.node()->rect());
}

// Appends the triangle of local points a, b, c over `r` (uv follows the position).
void Triangle(const Matrix4x4& m, const Rect& r, Color color, Vector2 a, Vector2 b, Vector2 c,
              DrawList& out) {
    for (const Vector2 p : {a, b, c}) {
        const Vector3 w = m.MultiplyPoint3x4({p.x, p.y, 0});
        // Measured against the whole rect, not the part drawn, so a partial fill cuts the picture
        // instead of squeezing it: in a rect at x = 10 of width 100, p.x = 35 gives u = 0.25.
        const Vector2 uv{r.width > 0 ? (p.x - r.x) / r.width : 0,
                         r.height > 0 ? (p.y - r.y) / r.height : 0};
        out.uiVertices.push_back({{w.x, w.y}, uv, color});
    }
}

void Quad(const Matrix4x4& m, const Rect& full, Color color, const Rect& part, DrawList& out) {
    const Vector2 a{part.x, part.y}, b{part.xMax(), part.y}, c{part.xMax(), part.yMax()},
        d{part.x, part.yMax()};
    // Two triangles sharing the diagonal a-c, six vertices in all.
    Triangle(m, full, color, a, b, c, out);
    Triangle(m, full, color, a, c, d, out);
}

// The point where the ray from the rect's centre at `angle` leaves the rect.
Vector2 EdgePoint(const Rect& r, float angle) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    // tx and ty are the distances to the vertical and horizontal sides; the nearer one is where
    // the ray leaves. In a 200x100 rect at 45 degrees they are about 141 and 71, which gives the
    // point (50, 50) from the centre, on the top edge.
    const float t = std::min(tx, ty);
    return {r.center().x + dx * t, r.center().y + dy * t};
}

// A radial fill: a fan from the centre over the swept part, with a vertex at every rect
// corner inside the sweep so the edges stay straight.
void RadialFill(const Image& image, const Matrix4x4& m, const Rect& r, Color color, DrawList& out) {
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2,
                                              kPi};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(image.fillOrigin(), 0, 3)];
    // AddImage calls this only for amounts between 0 and 1, so the sweep is more than nothing and
    // less than a full turn.
    const float sweep = image.fillAmount() * 2 * kPi;
    const float dir = image.fillClockwise() ? -1.0f : 1.0f;
    const float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                                   std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
    // Room for the four corners and the end of the sweep.
    float steps[6];
    int count = 0;
    for (const float corner : cornerAngles) {
        float along = (corner - start) * dir;  // how far into the sweep the corner lies
        // fmod keeps the sign of its argument, so two full turns are added first to make it
        // positive. On a square filled clockwise from the top by half, the right-hand corners lie
        // at pi/4 and 3pi/4 and are kept; the left-hand ones, at 5pi/4 and 7pi/4, lie beyond the
        // sweep of pi.
        along = std::fmod(along + 4 * kPi, 2 * kPi);
        if (along > 0 && along < sweep) steps[count++] = along;
    }
    // The corners are listed by angle, not by distance into the sweep; unsorted, the fan's
    // triangles would overlap.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
    }
    steps[count++] = sweep;
    Vector2 previous = EdgePoint(r, start);
    for (int i = 0; i < count; ++i) {
        const Vector2 next = EdgePoint(r, start + dir * steps[i]);
        Triangle(m, r, color, r.center(), previous, next, out);
        previous = next;
    }
}

}  // namespace

void CanvasDrawBuilder::Build(std::vector<Node*>& roots, DrawList& out) {
    // Must come before the walk: LayoutOf stamps entries with this number, and the sweep at the
    // end drops those without it.
    ++frame_;
    // Few canvases: an insertion sort keeps equal orders as found and needs no buffer.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        for (std::size_t j = i; j > 0 && SortingOrder(roots[j - 1]) > SortingOrder(roots[j]); --j) {
            std::swap(roots[j - 1], roots[j]);
        }
    }
    for (Node* root : roots) Visit(root, out);
    // Drops texts not laid out in this frame, whether hidden or destroyed. The key is not
    // dereferenced, since its Text may be gone.
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

void CanvasDrawBuilder::Visit(Node* node, DrawList& out) {
    if (!node->activeInHierarchy()) return;
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        // A node without a rect draws nothing itself, but its children are still visited.
        if (!c->enabled() || !node->hasRect()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) {
            AddImage(*image, out);
        } else if (auto* text = dynamic_cast<Text*>(c)) {
            AddText(*text, out);
        }
    }
    for (std::size_t i = 0; i < node->childCount(); ++i) Visit(node->child(i), out);
}

void CanvasDrawBuilder::BeginTriangles(const Node* node, const std::shared_ptr<Sprite>& sprite,
                                       DrawList& out) {
    const std::optional<Rect> clip = RectMask2D::ClipAt(node);
    const bool clipped = clip.has_value();
    const Rect r = clip.value_or(Rect{});
    // Only the last draw may be extended; joining an earlier one would paint this image beneath
    // whatever came in between.
    if (!out.ui.empty()) {
        const UiDraw& last = out.ui.back();
        const bool sameClip =
            last.clipped == clipped &&
            (!clipped || (last.clip.x == r.x && last.clip.y == r.y && last.clip.width == r.width &&
                          last.clip.height == r.height));
        if (last.kind == UiDraw::Kind::Triangles && last.sprite == sprite && sameClip) return;
    }
    UiDraw& d = out.ui.emplace_back();
    d.kind = UiDraw::Kind::Triangles;
    d.sprite = sprite;
    // The count is left to AddImage, which knows it once the vertices are in.
    d.first = static_cast<std::uint32_t>(out.uiVertices.size());
    d.clipped = clipped;
    d.clip = r;
}

void CanvasDrawBuilder::AddImage(const Image& image, DrawList& out) {
    const Color color = image.drawColor();
    // All the tests for nothing to draw come before BeginTriangles, so no empty draw is opened.
    if (color.a <= 0) return;
    const Rect r = ImageRect(image);
    if (r.width <= 0 || r.height <= 0) return;
    if (image.type() == Image::Type::Filled && image.fillAmount() <= 0) return;
    BeginTriangles(image.node(), image.sprite(), out);
    const Matrix4x4 m = image.node()->localToWorldMatrix();
    const float amount = image.fillAmount();
    if (image.type() != Image::Type::Filled || amount >= 1) {
        Quad(m, r, color, r, out);
    } else if (image.fillMethod() == Image::FillMethod::Horizontal) {
        const float w = r.width * amount;
        // Origin 1 fills from the right: with x from 0 to 100 and amount 0.25 the part is 75 to
        // 100, otherwise 0 to 25.
        Quad(m, r, color, {image.fillOrigin() == 1 ? r.xMax() - w : r.x, r.y, w, r.height}, out);
    } else if (image.fillMethod() == Image::FillMethod::Vertical) {
        const float h = r.height * amount;
        Quad(m, r, color, {r.x, image.fillOrigin() == 1 ? r.yMax() - h : r.y, r.width, h}, out);
    } else {
        RadialFill(image, m, r, color, out);
    }
    // Counted from the draw's first vertex, so it also holds when the image joined an earlier
    // draw: two plain images sharing one give 12.
    out.ui.back().count = static_cast<std::uint32_t>(out.uiVertices.size()) - out.ui.back().first;
}

const CanvasDrawBuilder::Layout& CanvasDrawBuilder::LayoutOf(const Text& text) {
    Layout& l = layouts_[&text];
    const Rect r = text.node()->rect();
    const bool wraps = text.horizontalOverflow() == Text::HorizontalWrap::Wrap;
    // Each property that affects line breaking or size must be both compared here and copied
    // below, or a change to it would go on showing the old layout. Colour and alignment are absent
    // because AddText reads them afresh. A `seen` of 0 marks a new entry.
    const bool same = l.seen != 0 && l.text == text.text() && l.fontSize == text.fontSize() &&
                      l.bestFit == text.bestFit() && l.minSize == text.bestFitMinSize() &&
                      l.maxSize == text.bestFitMaxSize() && l.width == r.width &&
                      l.height == r.height && l.lineSpacing == text.lineSpacing() &&
                      l.wraps == wraps;
    // Stamped before the early return, so that reused layouts survive the sweep in Build.
    l.seen = frame_;
    if (same) return l;
    l.text = text.text();
    l.fontSize = text.fontSize();
    l.bestFit = text.bestFit();
    l.minSize = text.bestFitMinSize();
    l.maxSize = text.bestFitMaxSize();
    l.width = r.width;
    l.height = r.height;
    l.lineSpacing = text.lineSpacing();
    l.wraps = wraps;
    l.resolvedSize = text.resolvedFontSize();
    // Lines are broken and measured at the resolved size, so that must be settled first. `widths`
    // runs parallel to `lines`, and AddText indexes both alike.
    l.lines = text.Lines(l.resolvedSize);
    l.widths.clear();
    for (const std::string& line : l.lines)
        l.widths.push_back(TextMetrics::LineWidth(line, l.resolvedSize));
    return l;
}

void CanvasDrawBuilder::AddText(const Text& text, DrawList& out) {
    TextShaper* shaper = TextShaper::Current();
    const Color color = text.drawColor();
    if (!shaper || text.text().empty() || color.a <= 0) return;
    const Layout& l = LayoutOf(text);
    const Rect r = text.node()->rect();
    const float size = static_cast<float>(l.resolvedSize);
    const float lineHeight = TextMetrics::LineHeight(l.resolvedSize, l.lineSpacing);
    const float blockHeight = lineHeight * static_cast<float>(l.lines.size());
    const int column = static_cast<int>(text.alignment()) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.alignment()) / 3;     // 0 upper, 1 middle, 2 lower
    // y runs up, so the block starts at its top and moves down. In a rect from 0 to 100 with a
    // block 40 high, `top` is 100 for upper, 70 for middle and 40 for lower.
    float top = r.yMax();
    if (row == 1) top = r.center().y + blockHeight * 0.5f;
    if (row == 2) top = r.y + blockHeight;

    const Matrix4x4 m = text.node()->localToWorldMatrix();
    const float scale = text.node()->lossyScale().x;
    const std::optional<Rect> clip = RectMask2D::ClipAt(text.node());
    // `d` refers into out.ui, so nothing may be added there until its count is set.
    UiDraw& d = out.ui.emplace_back();
    d.kind = UiDraw::Kind::Glyphs;
    d.first = static_cast<std::uint32_t>(out.glyphRuns.size());
    d.clipped = clip.has_value();
    d.clip = clip.value_or(Rect{});
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) {
            // An empty line is not shaped but still takes its height.
            top -= lineHeight;
            continue;
        }
        float x = r.x;
        if (column == 1) x = r.center().x - l.widths[i] * 0.5f;
        if (column == 2) x = r.xMax() - l.widths[i];
        // The spare line height is split evenly above and below: with lineHeight 24 and size 20
        // the text starts 2 below `top`, and the baseline lies an ascent further down.
        const float baseline = top - (lineHeight - size) * 0.5f - TextMetrics::kAscent * size;
        const Vector3 origin = m.MultiplyPoint3x4({x, baseline, 0});
        out.glyphRuns.push_back(
            {&shaper->Shape(l.lines[i]), {origin.x, origin.y}, size * scale, color});
        top -= lineHeight;
    }
    d.count = static_cast<std::uint32_t>(out.glyphRuns.size()) - d.first;
    // With only empty lines there are no runs, so the draw opened above is taken back.
    if (d.count == 0) out.ui.pop_back();
}

}  // namespace engine
