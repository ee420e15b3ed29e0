/*
 * Keeps a list of the enabled canvases, derives from it the order they draw in, and fits each
 * canvas's node to the screen. OnEnable and Unregister edit the list and bump a change counter;
 * DrawOrder compares that counter and the node hierarchy's version with those of its last rebuild,
 * and sorts again only when one differs. Graphics walks a canvas's nodes in draw order and
 * RaycastTop walks them in reverse, so the two walks must stay mirror images.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Canvas*> enabled;  // in the order they were enabled
    std::uint64_t changes = 0;
    std::vector<Canvas*> drawOrder;
    // Starts unequal to `changes`, so the first DrawOrder call builds the list.
    std::uint64_t drawOrderChanges = ~std::uint64_t{0};
    std::uint64_t drawOrderHierarchy = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Where a node stands in its scene's tree: the sibling index of each node from its root
// down. Comparing two such paths gives the order a depth-first walk meets them in.
std::vector<int> TreePosition(const Node* node) {
    std::vector<int> path;
    for (const Node* n = node; n; n = n->parent()) path.push_back(n->GetSiblingIndex());
    // Root first, so that plain vector comparison works: {0, 2} sorts before {1}, and {1} before
    // its child {1, 0}.
    std::reverse(path.begin(), path.end());
    return path;
}

// An ancestor's canvas counts only while it is active and enabled; below a disabled one, this
// canvas draws on its own.
bool InsideAnotherCanvas(const Canvas* canvas) {
    for (const Node* n = canvas->node()->parent(); n; n = n->parent()) {
        bool found = false;
        n->ForEachComponent<Canvas>([&found](const Canvas& c) {
            found = c.isActiveAndEnabled();
            return !found;
        });
        if (found) return true;
    }
    return false;
}

void Rebuild(Registry& r) {
    Engine& engine = Engine::Get();
    struct Entry {
        int sortingOrder;
        int sceneRank;
        std::vector<int> position;
        Canvas* canvas;
    };
    std::vector<Entry> entries;
    for (Canvas* c : r.enabled) {
        Scene* scene = c->node()->scene();
        // Canvases in any other scene get -1 and are left out.
        const int rank = scene == &engine.activeScene() ? 0 : scene == &engine.keptScene() ? 1 : -1;
        if (rank < 0 || !c->isActiveAndEnabled() || InsideAnotherCanvas(c)) continue;
        entries.push_back({c->sortingOrder(), rank, TreePosition(c->node()), c});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.sortingOrder, a.sceneRank, a.position) <
               std::tie(b.sortingOrder, b.sceneRank, b.position);
    });
    r.drawOrder.clear();
    for (const Entry& e : entries) r.drawOrder.push_back(e.canvas);
    r.drawOrderChanges = r.changes;
    r.drawOrderHierarchy = Node::hierarchyVersion();
}

void CollectGraphics(Node* node, std::vector<Graphic*>& out) {
    if (!node->activeInHierarchy()) return;
    node->ForEachComponent<Graphic>([&out](Graphic& g) {
        if (g.enabled()) out.push_back(&g);
    });
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectGraphics(node->child(i), out);
}

// Draw order backwards: later children first, each before its node's own graphics.
Graphic* TopmostHit(Node* node, Vector2 at) {
    if (!node->activeInHierarchy()) return nullptr;
    for (std::size_t i = node->childCount(); i > 0; --i) {
        // The first hit found this way is the topmost, so the search ends without testing what
        // lies beneath.
        if (Graphic* g = TopmostHit(node->child(i - 1), at)) return g;
    }
    Graphic* hit = nullptr;
    node->ForEachComponent<Graphic>([&hit, at](Graphic& g) {
        if (g.Raycast(at)) hit = &g;  // the last one on the node draws on top
    });
    return hit;
}

}  // namespace

Canvas::~Canvas() {
    // Covers a canvas destroyed while still registered, which would leave a dangling pointer in
    // the registry. After OnDisable it does nothing.
    Unregister();
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    ++registry().changes;
}

void Canvas::Awake() {
    assert(node()->hasRect() && "a Canvas needs a UI node");
}

void Canvas::OnEnable() {
    Registry& r = registry();
    if (!registered_) {
        r.enabled.push_back(this);
        registered_ = true;
        ++r.changes;
    }
    LayOut();
}

void Canvas::OnDisable() {
    Unregister();
}

void Canvas::Unregister() {
    if (!registered_) return;
    Registry& r = registry();
    std::erase(r.enabled, this);
    // The cached order is cleaned at once too, or it would hold a stale pointer until the next
    // rebuild. A loop over DrawOrder() must therefore not disable canvases on its way.
    std::erase(r.drawOrder, this);
    registered_ = false;
    ++r.changes;
}

void Canvas::LateUpdate() {
    if (ScreenSize() != laidOutFor_) LayOut();
    // Once a frame for all of them, before anything is drawn.
    Selectable::RefreshTints();
}

void Canvas::LayOut() {
    if (!node()->hasRect()) return;
    const Vector2 screen = ScreenSize();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float s = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    RectData& r = node()->rectData();
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    // For a 1920x1080 screen and s = 2 the node is 960x540 units, centred at (960, 540); scaled by
    // 2 about its centre it covers 0 to 1920 and 0 to 1080.
    r.sizeDelta = screen / s;
    r.anchoredPosition = screen * 0.5f;
    r.z = 0;
    node()->setLocalRotation(Quaternion::identity);
    node()->setLocalScale({s, s, s});
    scaleFactor_ = s;
    laidOutFor_ = screen;
}

void Canvas::LayOutAll() {
    const Vector2 screen = ScreenSize();
    for (Canvas* c : DrawOrder()) {
        if (c->laidOutFor_ != screen) c->LayOut();
    }
}

const std::vector<Canvas*>& Canvas::DrawOrder() {
    Registry& r = registry();
    if (r.drawOrderChanges != r.changes || r.drawOrderHierarchy != Node::hierarchyVersion()) {
        Rebuild(r);
    }
    return r.drawOrder;
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    CollectGraphics(node(), out);
    return out;
}

Graphic* Canvas::RaycastTop(Vector2 screenPos) const {
    return TopmostHit(node(), screenPos);
}

}  // namespace engine
