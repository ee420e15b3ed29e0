#pragma once
// AdsEvent<Args...>: one event of the ad package. Any thread may subscribe or let a
// subscription go while the main thread raises. A raise takes the current handler list
// (an immutable snapshot) under the lock and calls it outside the lock, in subscription
// order, so a handler may subscribe or unsubscribe without deadlocking and a list that
// changes during a raise takes effect from the next raise. A handler that throws ends
// the delivery there.
//
// Subscribe() gives an AdsSubscription that removes the handler when it goes (as a
// scoped connection does). It may outlive the event: then it has nothing to remove.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Tovel::Mob::Internal::Ads {

// What a subscription needs of its event, whatever the event's arguments.
class AdsEventHandlers {
public:
    virtual ~AdsEventHandlers() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

class AdsSubscription {
public:
    AdsSubscription() = default;
    AdsSubscription(std::weak_ptr<AdsEventHandlers> handlers, std::uint64_t id)
        : handlers_(std::move(handlers)), id_(id) {}
    AdsSubscription(AdsSubscription&& other) noexcept
        : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}
    AdsSubscription& operator=(AdsSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            handlers_ = std::move(other.handlers_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    AdsSubscription(const AdsSubscription&) = delete;
    AdsSubscription& operator=(const AdsSubscription&) = delete;
    ~AdsSubscription() { Reset(); }

    // Removes the handler from the next raise on; later resets do nothing. A raise under
    // way on another thread may still call it once.
    void Reset() {
        const std::uint64_t id = std::exchange(id_, 0);
        if (id == 0) return;
        if (auto handlers = handlers_.lock()) handlers->Remove(id);
        handlers_.reset();
    }
    explicit operator bool() const { return id_ != 0; }

private:
    std::weak_ptr<AdsEventHandlers> handlers_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class AdsEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdsEvent() = default;
    AdsEvent(const AdsEvent&) = delete;
    AdsEvent& operator=(const AdsEvent&) = delete;

    // Any thread. The handler stays subscribed as long as the subscription lives.
    [[nodiscard]] AdsSubscription Subscribe(Handler handler) {
        return AdsSubscription(handlers_, handlers_->Add(std::move(handler)));
    }

    // Main thread.
    void Raise(Args... args) const {
        const auto snapshot = handlers_->Snapshot();
        for (const Entry& e : *snapshot) e.handler(args...);
    }

    std::size_t HandlerCount() const { return handlers_->Snapshot()->size(); }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    class Handlers final : public AdsEventHandlers {
    public:
        std::uint64_t Add(Handler handler) {
            std::lock_guard lock(mutex_);
            auto next = std::make_shared<List>(*list_);
            next->push_back({++lastId_, std::move(handler)});
            list_ = std::move(next);
            return lastId_;
        }
        void Remove(std::uint64_t id) override {
            std::lock_guard lock(mutex_);
            auto next = std::make_shared<List>(*list_);
            std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
            list_ = std::move(next);
        }
        std::shared_ptr<const List> Snapshot() const {
            std::lock_guard lock(mutex_);
            return list_;
        }

    private:
        mutable std::mutex mutex_;
        std::shared_ptr<const List> list_ = std::make_shared<const List>();
        std::uint64_t lastId_ = 0;
    };

    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

}  // namespace Tovel::Mob::Internal::Ads
