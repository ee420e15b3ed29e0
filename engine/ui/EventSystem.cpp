#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct Gesture {
    bool down = false;
    Vector2 position;
    Vector2 pressPosition;
    Ref<Node> upTarget;
    Ref<Node> clickTarget;
    Ref<Node> dragTarget;
    bool eligibleForClick = false;
};

Gesture& gesture() {
    static Gesture g;
    return g;
}

template <class Handler>
std::vector<Handler*> HandlersOn(const Node* node) {
    std::vector<Handler*> out;
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) out.push_back(h);
    }
    return out;
}

template <class Handler>
Node* FindTarget(Node* hit) {
    for (Node* n = hit; n; n = n->parent()) {
        if (!HandlersOn<Handler>(n).empty()) return n;
    }
    return nullptr;
}

// Calls every handler on `node` that is still enabled when its turn comes; a node
// destroyed by an earlier handler stops the round.
template <class Handler, class Call>
void Send(const Ref<Node>& target, Call call) {
    Node* node = target.get();
    if (!node) return;
    std::vector<Ref<Component>> handlers;
    for (Handler* h : HandlersOn<Handler>(node)) handlers.push_back(dynamic_cast<Component*>(h));
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard([&] { call(*dynamic_cast<Handler*>(c)); });
    }
}

PointerEvent MakeEvent(const Gesture& g, Vector2 delta) {
    return {g.position, g.pressPosition, delta};
}

}  // namespace

Node* EventSystem::RaycastTop(Vector2 screenPos) {
    Canvas::LayOutAll();
    const std::vector<Canvas*> canvases = Canvas::DrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Graphic*> graphics = (*c)->Graphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->Raycast(screenPos)) return (*g)->node();
        }
    }
    return nullptr;
}

Node* EventSystem::PointerDown(Vector2 screenPos) {
    Gesture& g = gesture();
    if (g.down) {
        g.eligibleForClick = false;
        PointerUp(g.position);
    }
    Node* hit = RaycastTop(screenPos);
    g = Gesture{};
    g.down = true;
    g.position = screenPos;
    g.pressPosition = screenPos;
    if (!hit) return nullptr;
    // Targets are fixed now: the press belongs to what was under the finger at the down.
    g.upTarget = FindTarget<PointerUpHandler>(hit);
    g.clickTarget = FindTarget<PointerClickHandler>(hit);
    g.dragTarget = FindTarget<DragHandler>(hit);
    g.eligibleForClick = true;
    const PointerEvent event = MakeEvent(g, {0, 0});
    Send<PointerDownHandler>(FindTarget<PointerDownHandler>(hit),
                             [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    return hit;
}

void EventSystem::Drag(Vector2 delta) {
    Gesture& g = gesture();
    if (!g.down) return;
    g.position = g.position + delta;
    if (!g.dragTarget) return;
    // A gesture that scrolls something is no longer a tap.
    g.eligibleForClick = false;
    const PointerEvent event = MakeEvent(g, delta);
    Send<DragHandler>(g.dragTarget, [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerUp(Vector2 screenPos) {
    Gesture& g = gesture();
    if (!g.down) return;
    g.down = false;
    g.position = screenPos;
    const Gesture ended = g;
    const PointerEvent event = MakeEvent(ended, {0, 0});
    Send<PointerUpHandler>(ended.upTarget, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    if (!ended.eligibleForClick || !ended.clickTarget) return;
    Node* hit = RaycastTop(screenPos);
    if (!hit || FindTarget<PointerClickHandler>(hit) != ended.clickTarget.get()) return;
    Send<PointerClickHandler>(ended.clickTarget,
                              [&](PointerClickHandler& h) { h.OnPointerClick(event); });
}

bool EventSystem::pointerIsDown() { return gesture().down; }

std::vector<EventSystem::VisibleText> EventSystem::VisibleTexts() {
    std::vector<VisibleText> out;
    for (Canvas* c : Canvas::DrawOrder()) {
        for (Graphic* g : c->Graphics()) {
            if (auto* t = dynamic_cast<Text*>(g)) out.push_back({t->node()->Path(), t->text()});
        }
    }
    return out;
}

}  // namespace engine
