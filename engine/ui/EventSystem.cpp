/*
 * Turns a stream of pointer presses, moves and lifts into handler calls on UI nodes. Queued events
 * wait in a process-wide queue until DeliverQueued passes them in order to PointerDown, Drag and
 * PointerUp, which share one gesture record. The press raycasts and fixes the targets, moves
 * update the position and can rule out a click, and the lift may raycast once more to decide on
 * the click. Handler calls go through Send, which holds its components weakly because a handler
 * may change or destroy the UI it is called on.
 */
#include "engine/ui/EventSystem.h"

#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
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

struct Down {
    Vector2 at;
};
struct Move {
    Vector2 delta;
};
struct Up {
    Vector2 at;
};
using QueuedEvent = std::variant<Down, Move, Up>;

struct Queue {
    std::vector<QueuedEvent> events;
    EventSystem::Delivery lastDown;
    EventSystem::Delivery lastUp;
};

Queue& queue() {
    static Queue q;
    return q;
}

EventSystem::Delivery DeliveryAt(Vector2 at) {
    Node* hit = EventSystem::RaycastTop(at);
    return {Time::frameCount(), hit ? hit->Path() : std::string()};
}

// Whether `node` carries a handler of the kind that is active and enabled.
template <class Handler>
bool HasHandler(const Node* node) {
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (c->isActiveAndEnabled() && ComponentAs<Handler>(c)) return true;
    }
    return false;
}

// A node whose handlers of this kind are all disabled is passed over, so the event can still reach
// an ancestor. Null when no node up to the root has one, which Send accepts and ignores.
template <class Handler>
Node* FindTarget(Node* hit) {
    for (Node* n = hit; n; n = n->parent()) {
        if (HasHandler<Handler>(n)) return n;
    }
    return nullptr;
}

// Calls every handler on `node` that is still enabled when its turn comes; a node
// destroyed by an earlier handler stops the round.
template <class Handler, class Call>
void Send(const Ref<Node>& target, Call call) {
    Node* node = target.get();
    if (!node) return;
    // The handlers are collected before the first call, since a handler may add or remove
    // components and upset a walk by index.
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (c->isActiveAndEnabled() && ComponentAs<Handler>(c)) handlers.push_back(c);
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard([&] { call(*ComponentAs<Handler>(c)); });
    }
}

PointerEvent MakeEvent(const Gesture& g, Vector2 delta) {
    return {g.position, g.pressPosition, delta};
}

}  // namespace

Node* EventSystem::RaycastTop(Vector2 screenPos) {
    Canvas::LayOutAll();
    const std::vector<Canvas*>& canvases = Canvas::DrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if (Graphic* g = (*c)->RaycastTop(screenPos)) return g->node();
    }
    return nullptr;
}

Node* EventSystem::PointerDown(Vector2 screenPos) {
    Gesture& g = gesture();
    if (g.down) {
        // Cleared before the forced lift, so the up handlers of the old press still run but its
        // click does not.
        g.eligibleForClick = false;
        PointerUp(g.position);
    }
    Node* hit = RaycastTop(screenPos);
    // Drops the targets of the previous press. A press over no UI therefore still counts as down,
    // but its moves and lift reach no handler.
    g = Gesture{};
    g.down = true;
    g.position = screenPos;
    g.pressPosition = screenPos;
    if (!hit) return nullptr;
    // Targets are fixed now: the press belongs to what was under the finger at the down.
    g.upTarget = FindTarget<PointerUpHandler>(hit);
    // The targets can be different nodes: for a button inside a scrolling list, the button may
    // take the click and the list the drag.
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
    // The position follows even without a drag target, because a second press ends this gesture at
    // the last known position. After a press at (10, 10) and two moves of (5, 0) it is (20, 10),
    // while pressPosition stays (10, 10).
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
    // Cleared before the handlers run, so they see the pointer as up and a nested PointerUp
    // returns at once.
    g.down = false;
    g.position = screenPos;
    // A copy, because an up handler may start a new press and overwrite the shared gesture while
    // this lift still needs its targets.
    const Gesture ended = g;
    const PointerEvent event = MakeEvent(ended, {0, 0});
    Send<PointerUpHandler>(ended.upTarget, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    if (!ended.eligibleForClick || !ended.clickTarget) return;
    Node* hit = RaycastTop(screenPos);
    // Handlers are compared, not hit nodes: pressing a button's label and lifting on its
    // background still clicks if both lead to the button. The raycast comes after the up handlers,
    // so changes they made to the UI count.
    if (!hit || FindTarget<PointerClickHandler>(hit) != ended.clickTarget.get()) return;
    Send<PointerClickHandler>(ended.clickTarget,
                              [&](PointerClickHandler& h) { h.OnPointerClick(event); });
}

bool EventSystem::pointerIsDown() {
    return gesture().down;
}

// --- The queue ---

void EventSystem::QueuePointerDown(Vector2 screenPos) {
    queue().events.push_back(Down{screenPos});
}
void EventSystem::QueueDrag(Vector2 delta) {
    queue().events.push_back(Move{delta});
}
void EventSystem::QueuePointerUp(Vector2 screenPos) {
    queue().events.push_back(Up{screenPos});
}

EventSystem::Delivery EventSystem::lastDown() {
    return queue().lastDown;
}
EventSystem::Delivery EventSystem::lastUp() {
    return queue().lastUp;
}

void EventSystem::DeliverQueued() {
    Queue& q = queue();
    if (q.events.empty()) return;
    // Handlers may queue more (a test double tapping back); those wait for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(q.events);
    for (const QueuedEvent& event : events) {
        if (const Down* d = std::get_if<Down>(&event)) {
            // Recorded before the handlers run, as they may move or destroy the node that was hit.
            q.lastDown = DeliveryAt(d->at);
            PointerDown(d->at);
        } else if (const Move* m = std::get_if<Move>(&event)) {
            Drag(m->delta);
        } else if (const Up* u = std::get_if<Up>(&event)) {
            q.lastUp = DeliveryAt(u->at);
            PointerUp(u->at);
        }
    }
}

// The current gesture is kept: a press already delivered stays down until a lift or the next press
// ends it.
void EventSystem::ClearQueue() {
    queue() = Queue{};
}

std::vector<EventSystem::VisibleText> EventSystem::VisibleTexts() {
    std::vector<VisibleText> out;
    for (Canvas* c : Canvas::DrawOrder()) {
        for (Graphic* g : c->Graphics()) {
            if (auto* t = ComponentAs<Text>(g)) out.push_back({t->node()->Path(), t->text()});
        }
    }
    return out;
}

}  // namespace engine
