#pragma once
// Component: behaviour attached to a Node. The engine calls the lifecycle methods on
// the main thread in its order:
//   Awake (once, when the node is first active), OnEnable, OnApplicationPause(false)
//   (once, before Start), Start (once, before the first Update after being enabled),
//   FixedUpdate (each 0.02 s fixed step), Update, LateUpdate, OnDisable, OnDestroy,
//   OnApplicationPause(bool) and OnApplicationQuit.
// Scheduled calls are keyed by member pointer, run on game time, keep running while
// the node is inactive and die with the component. Routines stop when the node is
// deactivated or destroyed.

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;

// The "name" of a scheduled call: the member pointer's bytes and its class.
struct InvokeKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};
    bool operator==(const InvokeKey&) const = default;

    template <class T>
    static InvokeKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= 16, "member pointer too large for an invoke key");
        InvokeKey key{typeid(T)};
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    // Enabling or disabling calls OnEnable / OnDisable when the node is active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Shortcuts to the node's component lookup.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // --- Lifecycle, overridden by behaviours ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // --- Scheduled calls ---
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleInvoke(InvokeKey::Of(method), Bind(method), delay, -1);
    }
    // First call after `delay`, then every `period` seconds (period <= 0: once a frame).
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float period) {
        ScheduleInvoke(InvokeKey::Of(method), Bind(method), delay, period);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(InvokeKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(InvokeKey::Of(method));
    }
    bool IsInvoking() const;

    // --- Routines ---
    // Starts `routine` on this component. On an inactive node it logs a warning and
    // starts nothing (the routine is dropped).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

private:
    friend class Node;
    friend class Engine;
    template <class U>
    friend U* ComponentAs(Component* c);

    template <class T>
    std::function<void()> Bind(void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return [self, method] { (self->*method)(); };
    }
    void ScheduleInvoke(const InvokeKey& key, std::function<void()> call, float delay,
                        float period);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;      // OnDestroy delivered
    // The concrete class's index for ComponentAs (set by AddComponent<T>).
    int classIndex_ = -1;
    // Which per-frame passes this behaviour takes part in (set by AddComponent<T>).
    bool hasFixedUpdate_ = true;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    // Slots in the engine's pass lists, -1 when not listed.
    int fixedSlot_ = -1;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
};

}  // namespace engine

#include "engine/core/Node.h"

namespace engine {

template <class U>
U* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const int index = c->classIndex_;
        if (index < 0) return dynamic_cast<U*>(c);
        using Offsets = detail::CastOffsets<U>;
        std::vector<std::ptrdiff_t>& table = Offsets::Table();
        if (static_cast<std::size_t>(index) >= table.size()) {
            table.resize(static_cast<std::size_t>(index) + 16, Offsets::kUnknown);
        }
        std::ptrdiff_t& offset = table[static_cast<std::size_t>(index)];
        if (offset == Offsets::kUnknown) {
            U* u = dynamic_cast<U*>(c);
            offset = u ? reinterpret_cast<char*>(u) - reinterpret_cast<char*>(c) : Offsets::kNotA;
            return u;
        }
        if (offset == Offsets::kNotA) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
