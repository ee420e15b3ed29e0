#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

void FindCanvases(Node* node, std::vector<Canvas*>& out) {
    if (!node->activeInHierarchy()) return;
    for (Canvas* c : node->GetComponents<Canvas>()) {
        if (c->enabled()) {
            out.push_back(c);
            return;  // canvases inside draw with this one
        }
    }
    for (std::size_t i = 0; i < node->childCount(); ++i) FindCanvases(node->child(i), out);
}

void CollectGraphics(Node* node, std::vector<Graphic*>& out) {
    if (!node->activeInHierarchy()) return;
    for (Graphic* g : node->GetComponents<Graphic>()) {
        if (g->enabled()) out.push_back(g);
    }
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectGraphics(node->child(i), out);
}

}  // namespace

void Canvas::Awake() { assert(node()->hasRect() && "a Canvas needs a UI node"); }

void Canvas::OnEnable() { LayOut(); }

void Canvas::LateUpdate() { LayOut(); }

void Canvas::LayOut() {
    if (!node()->hasRect()) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float s = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    RectData& r = node()->rectData();
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = screen / s;
    r.anchoredPosition = screen * 0.5f;
    r.z = 0;
    node()->setLocalRotation(Quaternion::identity);
    node()->setLocalScale({s, s, s});
    scaleFactor_ = s;
}

void Canvas::LayOutAll() {
    for (Canvas* c : DrawOrder()) c->LayOut();
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    Engine& engine = Engine::Get();
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) FindCanvases(scene->root(i), out);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ < b->sortingOrder_;
    });
    return out;
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    CollectGraphics(node(), out);
    return out;
}

}  // namespace engine
