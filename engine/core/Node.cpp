/*
 * Keeps the node tree and derives from it who is awake and where each node stands. A node is owned
 * by one list at a time, its parent's children_ or its scene's roots_, and moves by handing over
 * that unique_ptr. World poses and UI rects are not cached but worked out through the parents on
 * each query. Changes of active state go through UpdateActiveInHierarchy, which marks flags and
 * then has the engine activate or deactivate components; a pending build puts that off. All nodes
 * share hierarchyVersion_, which rises on moves and on changes of active state.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// --- Creation and hierarchy ---

Node::Node(std::string name, bool isUI) : name_(std::move(name)) {
    if (isUI) rect_ = std::make_unique<RectData>();
}

Node::~Node() {
    // Components first: they may still look at their children while they go.
    components_.clear();
    children_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    return Make(std::move(name), parent, false);
}

Node* Node::CreateUI(std::string name, Node* parent) {
    return Make(std::move(name), parent, true);
}

Node* Node::Make(std::string name, Node* parent, bool isUI) {
    Engine& engine = Engine::Get();
    // The constructor is private, so make_unique cannot reach it.
    auto owned = std::unique_ptr<Node>(new Node(std::move(name), isUI));
    Node* node = owned.get();
    bool parentLive;
    if (parent) {
        node->parent_ = parent;
        node->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        parentLive = parent->activeInHierarchy_;
    } else {
        Scene& scene = engine.activeScene();
        node->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
        // A root has no parent flag to inherit; whether its scene is loaded takes that place.
        parentLive = scene.loaded_;
    }
    // A node built under a parent that is not awake is not noted: it wakes with an ancestor, whose
    // update covers the whole subtree.
    if (engine.building()) {
        // Woken when the build ends, after its fields have been wired.
        if (!parent || parentLive) engine.NoteBuiltRoot(node);
    } else {
        node->UpdateActiveInHierarchy(parentLive);
    }
    return node;
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // Naming the current parent changes nothing, so the node does not become the last sibling
    // either.
    if (parent == parent_) return;
    for (Node* p = parent; p; p = p->parent_) assert(p != this && "a node cannot go under itself");
    // Read before the links change, since all three are computed through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    std::vector<std::unique_ptr<Node>>& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& n) { return n.get() == this; });
    assert(it != from.end());
    // Holds ownership while the node is in neither list; the erase then removes only an emptied
    // slot.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    ++hierarchyVersion_;
    if (parent) {
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Local scale is the world scale divided by the new parent's, per axis: 6 under a parent
        // of 2 gives 3. A parent axis of 0 would divide by zero, so that axis becomes 0.
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one;
        setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    // The new place may be awake where the old one was not, or the reverse, so callbacks can run
    // before SetParent returns.
    if (!InPendingBuild()) {
        UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : scene_->loaded_);
    }
}

// Linear search of the owning list; -1 when the node is not in it.
int Node::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    // Out-of-range indexes are clamped. The target counts places after the removal: moving A to 2
    // in [A, B, C] leaves [B, C], then inserts at 2 for [B, C, A].
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    ++hierarchyVersion_;
}

void Node::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes one name per step and follows the first child that matches, without going back: if the
// first of two children named "Menu" lacks "AddButton", "Menu/AddButton" gives null. An empty path
// returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->FindDescendant(name)) return n;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// --- Activation ---

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (InPendingBuild()) return;  // woken when the build ends
    // A root without a scene counts as being in a place that is not live.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_));
}

// Brings the subtree's flags in line with activeSelf_ and the parent's state, then runs the engine
// calls. Every node in `changed` flips the same way as this one, so `now` decides for all of them.
void Node::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Mark the whole subtree first, so callbacks see a consistent hierarchy.
    std::vector<Node*> changed;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Parents are popped before their children, so the parent's flag is already up to date
        // here.
        bool parentOn = n == this ? parentActive : n->parent_->activeInHierarchy_;
        bool on = n->activeSelf_ && parentOn;
        // An unchanged node ends the descent, because nothing below it can change either. A child
        // switched off by itself thus keeps its subtree asleep when the parent wakes.
        if (on == n->activeInHierarchy_) continue;
        n->activeInHierarchy_ = on;
        ++hierarchyVersion_;
        changed.push_back(n);
        // Pushed in reverse so that the stack pops children in sibling order, and parents get
        // their callbacks before children.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    Engine& engine = Engine::Get();
    for (Node* n : changed) {
        // Indexed with the size read anew each time, because a callback may add components and so
        // move the vector's storage.
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (now) {
                if (!n->activeInHierarchy_) break;  // an earlier callback turned it off again
                engine.Activate(c);
            } else {
                engine.Deactivate(c);
            }
        }
    }
}

// The flag on one node covers everything below it, so the walk goes up to the root. Outside a
// build the answer is no without a walk.
bool Node::InPendingBuild() const {
    if (!Engine::Get().building()) return false;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pendingBuild_) return true;
    }
    return false;
}

void Node::Destroy() {
    Engine::Get().QueueDestroy(this);
}

// Hands the root over to the kept scene's list. Active flags are left as they are, so the move
// triggers no activation callbacks.
void Node::DontDestroyOnLoad() {
    if (parent_) return;  // only roots can be kept
    Engine& engine = Engine::Get();
    Scene& kept = engine.keptScene();
    if (scene_ == &kept) return;
    auto& from = scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& n) { return n.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    SetSceneRecursive(&kept);
    kept.roots_.push_back(std::move(self));
    ++hierarchyVersion_;
}

// --- Transform ---

Vector3 Node::localPosition() const {
    return rect_ ? RectLocalPosition() : localPosition_;
}

// A UI node stores no local position, only an offset from its anchors. Shifting that offset by the
// difference avoids solving for the anchor point: from x 10 to 25 adds 15 to anchoredPosition.x.
void Node::setLocalPosition(Vector3 p) {
    if (!rect_) {
        localPosition_ = p;
        return;
    }
    Vector3 current = RectLocalPosition();
    rect_->anchoredPosition.x += p.x - current.x;
    rect_->anchoredPosition.y += p.y - current.y;
    rect_->z = p.z;
}

Matrix4x4 Node::localMatrix() const {
    return Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
}

Matrix4x4 Node::localToWorldMatrix() const {
    Matrix4x4 local = localMatrix();
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Node::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Node::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition())
                   : localPosition();
}

void Node::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

Quaternion Node::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Undoes the parent's rotation on the left, matching the order in which rotation() multiplies.
void Node::setRotation(Quaternion q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

// Multiplies scales axis by axis up to the root and ignores rotations, so under a rotated,
// unevenly scaled parent it only approximates the true world scale.
Vector3 Node::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Node::TransformPoint(Vector3 p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Node::InverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Node::TransformDirection(Vector3 d) const {
    return rotation() * d;
}
Vector3 Node::forward() const {
    return rotation() * Vector3::forward;
}
Vector3 Node::up() const {
    return rotation() * Vector3::up;
}
Vector3 Node::right() const {
    return rotation() * Vector3::right;
}

void Node::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction; the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

// --- Rect ---

RectData& Node::rectData() {
    assert(rect_ && "not a UI node");
    return *rect_;
}

const RectData& Node::rectData() const {
    assert(rect_ && "not a UI node");
    return *rect_;
}

Vector2 Node::ParentSize() const {
    if (!parent_ || !parent_->rect_) return {0, 0};
    Rect r = parent_->rect();
    return {r.width, r.height};
}

// Anchors that are apart add their share of the parent's size. With a parent 400 wide, anchors
// 0.25 to 0.75 and sizeDelta 100, the width is 200 + 100 = 300; a pivot of 0.5 puts x at -150.
Rect Node::rect() const {
    if (!rect_) return {};
    Vector2 size = rect_->sizeDelta;
    if (parent_ && parent_->rect_) {
        Vector2 ps = ParentSize();
        size.x += ps.x * (rect_->anchorMax.x - rect_->anchorMin.x);
        size.y += ps.y * (rect_->anchorMax.y - rect_->anchorMin.y);
    }
    return {-size.x * rect_->pivot.x, -size.y * rect_->pivot.y, size.x, size.y};
}

// Relative to the parent's pivot, since the parent's rect is. For a parent from x -200, 400 wide,
// with anchors 0.25 to 0.75 and pivot 0, the reference is -200 + 400 * 0.25 = -100. Without a
// parent rect the anchors have no effect.
Vector3 Node::RectLocalPosition() const {
    if (!parent_ || !parent_->rect_) {
        return {rect_->anchoredPosition.x, rect_->anchoredPosition.y, rect_->z};
    }
    Rect pr = parent_->rect();
    // The anchor reference point: the pivot's place between the two anchors.
    float ax = pr.x + pr.width * (rect_->anchorMin.x +
                                  (rect_->anchorMax.x - rect_->anchorMin.x) * rect_->pivot.x);
    float ay = pr.y + pr.height * (rect_->anchorMin.y +
                                   (rect_->anchorMax.y - rect_->anchorMin.y) * rect_->pivot.y);
    return {ax + rect_->anchoredPosition.x, ay + rect_->anchoredPosition.y, rect_->z};
}

// Lower-left corner measured from the lower-left anchor: position 10, size 100 and pivot 0.5 give
// -40.
Vector2 Node::offsetMin() const {
    const RectData& r = rectData();
    return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x,
            r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y};
}

Vector2 Node::offsetMax() const {
    const RectData& r = rectData();
    return {r.anchoredPosition.x + r.sizeDelta.x * (1 - r.pivot.x),
            r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y)};
}

// Moves the lower-left corner and leaves offsetMax where it was. From position 10, size 100, pivot
// 0.5, setting -20 gives d = 20, size 80 and position 20; the upper corner stays at 60.
void Node::setOffsetMin(Vector2 v) {
    RectData& r = rectData();
    Vector2 d = v - offsetMin();
    r.sizeDelta = r.sizeDelta - d;
    r.anchoredPosition = r.anchoredPosition + Vector2{d.x * (1 - r.pivot.x), d.y * (1 - r.pivot.y)};
}

// The mirror case: size grows by d and the position moves by d times the pivot, which holds
// offsetMin still.
void Node::setOffsetMax(Vector2 v) {
    RectData& r = rectData();
    Vector2 d = v - offsetMax();
    r.sizeDelta = r.sizeDelta + d;
    r.anchoredPosition = r.anchoredPosition + Vector2{d.x * r.pivot.x, d.y * r.pivot.y};
}

// Pivot and z keep their values.
void Node::StretchToParent() {
    RectData& r = rectData();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

// All four corners are needed because rotation can make any of them the extreme: a 100 x 50 rect
// turned a quarter gives a 50 x 100 box. Depth is dropped.
Rect Node::WorldRect() const {
    Rect r = rect();
    Matrix4x4 m = localToWorldMatrix();
    Vector3 corners[4] = {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.xMax(), r.y, 0}),
                          m.MultiplyPoint3x4({r.x, r.yMax(), 0}),
                          m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- Components ---

Component* Node::Attach(std::unique_ptr<Component> owned, int classIndex, bool fixed, bool update,
                        bool late) {
    // The back pointer and pass flags are set before Activate, which may run the component's own
    // code. On a sleeping node, or in a pending build, the component is only stored and wakes with
    // the node.
    Component* c = owned.get();
    c->node_ = this;
    c->classIndex_ = classIndex;
    c->hasFixedUpdate_ = fixed;
    c->hasUpdate_ = update;
    c->hasLateUpdate_ = late;
    components_.push_back(std::move(owned));
    Engine& engine = Engine::Get();
    if (activeInHierarchy_ && !InPendingBuild()) engine.Activate(c);
    return c;
}

}  // namespace engine
