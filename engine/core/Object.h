#pragma once
// Object and Ref<T>: identity and weak references for nodes and components.
// Nodes own their children and components; everything else holds a Ref<T>, which
// reads null once its target has been destroyed (as the engine's destroyed objects do).

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct RefSlot {
    Object* target;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<detail::RefSlot>& slot() const { return slot_; }

private:
    std::shared_ptr<detail::RefSlot> slot_;
    std::uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : slot_(target ? static_cast<const Object*>(target)->slot() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return slot_ && slot_->target ? static_cast<T*>(slot_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { slot_.reset(); }

private:
    std::shared_ptr<detail::RefSlot> slot_;
};

}  // namespace engine
