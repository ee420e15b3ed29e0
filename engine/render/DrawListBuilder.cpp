/*
 * Turns the scene trees into one frame's draw list. Build takes the main camera's matrices first,
 * because the walk needs them for depths and for choosing meshes; Visit then adds meshes and 3D
 * texts in scene order and only collects the canvases. Sorting follows once everything is listed,
 * and the UI is built last from the collected canvas nodes. Without a camera the 3D content is
 * skipped, but the canvases are still drawn.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

// Depth counts only between transparent meshes of the same queue: at depths 8 and 3 the one at 8
// goes first, so the nearer blends over it. Opaque meshes of one queue keep scene order. Sequences
// differ within a list, so no two entries tie.
bool DrawsBefore(const MeshDraw& a, const MeshDraw& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent && a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

// The filter's mesh or the coarser stand-in its size on the screen allows.
const std::shared_ptr<Mesh>& MeshToDraw(const MeshFilter& filter, const Matrix4x4& model,
                                        const DrawList& out) {
    const MeshFilter::CoarserList& coarser = filter.coarser();
    if (!coarser || coarser->empty()) return filter.mesh();
    const Bounds& bounds = filter.mesh()->bounds();
    const float depth = -out.view.MultiplyPoint3x4(model.MultiplyPoint3x4(bounds.center)).z;
    // Written as a negation so that a NaN depth also takes the full mesh, as does a centre beside
    // or behind the camera, where the division below would mean nothing.
    if (!(depth > 0)) return filter.mesh();
    const Vector3 size = bounds.size();
    float world = 0;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 side;
        side[axis] = size[axis];
        // Each edge of the box is transformed on its own, so the node's rotation and scale count
        // and the longest edge in world space decides.
        world = std::max(world, model.MultiplyVector(side).magnitude());
    }
    // The projection's y scale over the depth gives the share of half the screen's height.
    const float pixels = world * out.projection.m11 / depth * 0.5f * static_cast<float>(out.height);
    // The first entry that allows the size wins, so the list's order matters. An edge of 2 at
    // depth 10, with m11 1.5 and a screen 2000 high, covers 2 × 1.5 / 10 × 0.5 × 2000 = 300
    // pixels, and an entry with upToPixels 300 still matches.
    for (const MeshFilter::Coarser& c : *coarser) {
        if (c.mesh && pixels <= c.upToPixels) return c.mesh;
    }
    return filter.mesh();
}

}  // namespace

void DrawListBuilder::Build(DrawList& out) {
    TextShaper* shaper = TextShaper::Current();
    // Comes before any line is shaped for this list, whose glyph runs point at the shaper's lines
    // without owning them.
    if (shaper) shaper->EndFrame();
    out.Clear();
    out.width = Screen::width();
    out.height = Screen::height();
    if (const Camera* camera = Camera::main()) {
        out.hasCamera = true;
        out.view = camera->worldToCameraMatrix();
        out.projection = camera->projectionMatrix();
    }
    // The member outlives the frame; unless emptied, it would draw the last frame's canvases
    // again.
    canvasRoots_.clear();
    Engine& engine = Engine::Get();
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) Visit(scene->root(i), out);
    }
    // Ties keep scene order; std::sort, unlike stable_sort, needs no buffer.
    std::sort(out.meshes.begin(), out.meshes.end(), DrawsBefore);
    // Only the entries move, not glyphRuns, so each firstRun stays valid. It also grows in scene
    // order, which makes it the tie-break.
    std::sort(out.texts3d.begin(), out.texts3d.end(), [](const Text3DDraw& a, const Text3DDraw& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.firstRun < b.firstRun;
    });
    canvases_.Build(canvasRoots_, out);
}

// Parents come before their children, and an inactive node ends the walk for its whole subtree.
void DrawListBuilder::Visit(Node* node, DrawList& out) {
    if (!node->activeInHierarchy()) return;
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (!c->enabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            // The UI below draws with its canvas, after the 3D content.
            canvasRoots_.push_back(canvas->node());
            // Leaves the node altogether: its later components and its children are not visited,
            // while components before the canvas are already listed.
            return;
        }
        // Tested after the canvas check, so that UI is found even when no camera exists.
        if (!out.hasCamera) continue;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
            const MeshFilter* filter = node->GetComponent<MeshFilter>();
            const auto& material = renderer->material();
            if (!filter || !filter->mesh() || !material || filter->mesh()->triangles().empty())
                continue;
            MeshDraw& d = out.meshes.emplace_back();
            d.sequence = static_cast<std::uint32_t>(out.meshes.size());
            d.model = node->localToWorldMatrix();
            d.mesh = MeshToDraw(*filter, d.model, out);
            d.color = material->color();
            d.texture = material->texture();
            d.queue = material->renderQueue();
            d.transparent = material->transparent();
            const Vector3 centre = d.model.MultiplyPoint3x4(d.mesh->bounds().center);
            // The view looks down -z, so the sign is flipped to make distances in front positive.
            // The centre is that of the mesh chosen above, which may be a coarser one.
            d.depth = -out.view.MultiplyPoint3x4(centre).z;
        } else if (auto* text = dynamic_cast<TextMesh*>(c)) {
            AddText3D(*text, out);
        }
    }
    for (std::size_t i = 0; i < node->childCount(); ++i) Visit(node->child(i), out);
}

void DrawListBuilder::AddText3D(const TextMesh& text, DrawList& out) {
    TextShaper* shaper = TextShaper::Current();
    if (!shaper || text.text().empty()) return;
    const float lineHeight = text.lineHeight();
    const float em = lineHeight / TextMetrics::kLineHeight;
    const Bounds narrowed = text.bounds();
    Text3DDraw& d = out.texts3d.emplace_back();
    d.depth =
        -out.view
             .MultiplyPoint3x4(text.node()->localToWorldMatrix().MultiplyPoint3x4(narrowed.center))
             .z;
    // Lines are laid out at full width and narrowed by the model matrix.
    const float narrow = text.characterWidth();
    // The box is divided by the same factor the matrix applies: a text 3 wide at characterWidth
    // 0.5 is laid out 6 wide and scaled back to 3.
    d.model = text.node()->localToWorldMatrix() * Matrix4x4::Scale({narrow, 1, 1});
    const Bounds box({narrowed.center.x / narrow, narrowed.center.y, 0},
                     {narrowed.size().x / narrow, narrowed.size().y, 0});
    d.firstRun = static_cast<std::uint32_t>(out.glyphRuns.size());
    const std::string_view all = text.text();
    float top = box.max().y;
    // The end itself is a valid start, so a trailing newline gives an empty last line: "a\n"
    // yields "a" at 0 and "" at 2, then start becomes 3 and the loop ends.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const ShapedLine& line = shaper->Shape(all.substr(start, end - start));
        const float width = line.width * em;
        float x = box.min().x;
        if (text.alignment() == TextMesh::Alignment::Center) x = box.center.x - width * 0.5f;
        if (text.alignment() == TextMesh::Alignment::Right) x = box.max().x - width;
        // Half of the spare height goes above the em and the ascent is measured down from there;
        // with a line height of 1.2 and an em of 1, the em starts 0.1 below the line's top.
        const float baseline = top - (lineHeight - em) * 0.5f - TextMetrics::kAscent * em;
        out.glyphRuns.push_back({&line, {x, baseline}, em, text.color()});
        top -= lineHeight;
        start = end + 1;
    }
    d.runCount = static_cast<std::uint32_t>(out.glyphRuns.size()) - d.firstRun;
}

}  // namespace engine
