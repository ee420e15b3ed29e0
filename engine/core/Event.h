#pragma once
// Event<Args...>: a multicast event. Handlers are added and removed by token and raised
// in subscription order. A raise calls the handlers present when it began: one removed
// by an earlier handler of the same raise is still called this time, one added during
// the raise is not (the invocation list is a snapshot, as the app's delegates behave).
// Subscribe() hands back an EventSubscription that removes its handler when it goes (or
// is reset), and does nothing once the event itself has gone. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

// One handler on one event, removed when this goes or is reset. Move-only.
class EventSubscription {
public:
    using RemoveFn = void (*)(void* core, EventToken token);

    EventSubscription() = default;
    EventSubscription(std::weak_ptr<void> core, RemoveFn remove, EventToken token)
        : core_(std::move(core)), remove_(remove), token_(token) {}
    EventSubscription(EventSubscription&& other) noexcept
        : core_(std::move(other.core_)),
          remove_(other.remove_),
          token_(std::exchange(other.token_, 0)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            remove_ = other.remove_;
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    // Removes the handler from the next raise on; later resets do nothing.
    void Reset() {
        const EventToken token = std::exchange(token_, 0);
        if (token == 0) return;
        if (auto core = core_.lock()) remove_(core.get(), token);
        core_.reset();
    }
    // Whether the handler is still on a living event.
    bool active() const { return token_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<void> core_;
    RemoveFn remove_ = nullptr;
    EventToken token_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) {
        Core& core = core_ ? *core_ : *(core_ = std::make_shared<Core>());
        auto next = std::make_shared<List>(core.handlers ? *core.handlers : List{});
        EventToken token = ++core.lastToken;
        next->emplace_back(token, std::move(handler));
        core.handlers = std::move(next);
        return token;
    }

    // Adds `handler` for as long as the returned subscription lives.
    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        const EventToken token = Add(std::move(handler));
        return EventSubscription(
            core_, [](void* core, EventToken t) { static_cast<Core*>(core)->Remove(t); }, token);
    }

    // Removes the handler added under `token`; false when there is none.
    bool Remove(EventToken token) { return core_ && core_->Remove(token); }

    void Clear() {
        if (core_) core_->handlers.reset();
    }
    bool HasHandlers() const { return core_ && core_->handlers && !core_->handlers->empty(); }
    std::size_t HandlerCount() const {
        return core_ && core_->handlers ? core_->handlers->size() : 0;
    }

    void Raise(Args... args) const {
        if (!core_) return;
        std::shared_ptr<const List> snapshot = core_->handlers;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<EventToken, Handler>>;
    struct Core {
        std::shared_ptr<const List> handlers;
        EventToken lastToken = 0;

        bool Remove(EventToken token) {
            if (!handlers) return false;
            auto next = std::make_shared<List>();
            next->reserve(handlers->size());
            bool found = false;
            for (const auto& entry : *handlers) {
                if (entry.first == token && !found) {
                    found = true;
                } else {
                    next->push_back(entry);
                }
            }
            if (found) handlers = next->empty() ? nullptr : std::move(next);
            return found;
        }
    };
    std::shared_ptr<Core> core_;  // made at the first Add
};

}  // namespace engine
