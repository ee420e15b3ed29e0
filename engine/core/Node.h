#pragma once
// Node: a named object in a scene with an active flag, a parent, children, a transform
// and components. Nodes own their children and components. UI nodes also carry a rect
// (anchors, pivot, anchored position, size) laid out inside the parent's rect.
//
// Contents: creation and hierarchy · activation · transform · rect · components.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class Scene;

// Rect layout data of a UI node, in the parent rect's units.
struct RectData {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    float z = 0;  // local z of the pivot
};

// An axis-aligned rectangle (x, y of its lower-left corner, width, height).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
};

class Node : public Object {
public:
    // --- Creation and hierarchy ---

    // Makes a node as the last child of `parent`, or as a root of the active scene when
    // `parent` is null. A node made in a live, active place is awake at once; inside a
    // scene or template build, components wake when the build ends.
    static Node* Create(std::string name, Node* parent = nullptr);
    // The same, with a rect (a UI node). Defaults: anchors and pivot at the centre,
    // size 100 x 100.
    static Node* CreateUI(std::string name, Node* parent = nullptr);
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return children_[index].get(); }
    // Moves this node under `parent` (null: to the root of its scene), as its last child.
    // With `worldPositionStays` the world pose is kept; else the local values are.
    void SetParent(Node* parent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a path of child names ("Menu/AddButton"), or null.
    Node* Find(std::string_view path) const;
    // Depth-first search of the subtree (this node excluded) for the first node named
    // `name`, inactive ones included.
    Node* FindDescendant(std::string_view name) const;
    // Names from the scene root down to this node, joined with '/'.
    std::string Path() const;

    // --- Activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating wakes components (Awake, OnEnable) within the call; deactivating calls
    // OnDisable and stops the routines of every component below.
    void SetActive(bool active);
    // Destroys the node and its subtree at the end of the frame.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }
    // Keeps this root node across scene loads.
    void DontDestroyOnLoad();
    // Moves on whenever a node goes under another parent or to another place among its
    // siblings or scenes, or becomes active or inactive in the hierarchy, anywhere: state
    // derived from where nodes stand may be kept while this stays the same.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

    // --- Transform ---
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    Matrix4x4 localMatrix() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;
    // Turns the node so that its forward axis points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up);

    // --- Rect (UI nodes) ---
    bool hasRect() const { return rect_ != nullptr; }
    // The rect data; the node must be a UI node (asserted).
    RectData& rectData();
    const RectData& rectData() const;
    // The rect in the node's own space, relative to its pivot.
    Rect rect() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Stretches the node over its parent's rect (anchors 0..1, offsets zero).
    void StretchToParent();
    // The rect's corners in world space (screen pixels for an overlay canvas), as the
    // lower-left corner and size of their bounding box.
    Rect WorldRect() const;

    // --- Components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls `visit(T&)` for each component of type T on this node, in order, and stops
    // early when `visit` returns false. Allocates nothing; a component added by `visit`
    // is visited too.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t index) const { return components_[index].get(); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    Node(std::string name, bool isUI);
    static Node* Make(std::string name, Node* parent, bool isUI);
    Component* Attach(std::unique_ptr<Component> c, int classIndex, bool fixed, bool update,
                      bool late);
    void SetSceneRecursive(Scene* scene);
    void UpdateActiveInHierarchy(bool parentActive);
    Vector2 ParentSize() const;
    // Inside a scene or template build that has not ended yet.
    bool InPendingBuild() const;
    Vector3 RectLocalPosition() const;
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const;

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool pendingBuild_ = false;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
    std::unique_ptr<RectData> rect_;
    static inline std::uint64_t hierarchyVersion_ = 0;
};

namespace detail {
// Whether T (or a base below Component) overrides a per-frame method; only listed
// behaviours are visited by that pass.
template <class T>
constexpr bool kHasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
constexpr bool kHasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool kHasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), detail::ComponentClassIndex<T>(), detail::kHasFixedUpdate<T>,
           detail::kHasUpdate<T>, detail::kHasLateUpdate<T>);
    return raw;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    return out;
}

template <class T, class Visit>
void Node::ForEachComponent(Visit&& visit) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        T* t = ComponentAs<T>(components_[i].get());
        if (!t) continue;
        if constexpr (std::is_same_v<decltype(visit(*t)), bool>) {
            if (!visit(*t)) return;
        } else {
            visit(*t);
        }
    }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(includeInactive, out);
    return out;
}

template <class T>
void Node::CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeSelf_) return;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    for (const auto& child : children_) child->CollectInChildren(includeInactive, out);
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine

// Component lookups need the whole Component.
#include "engine/core/Component.h"
