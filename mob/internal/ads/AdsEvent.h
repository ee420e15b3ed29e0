#pragma once
// AdsEvent<Args...>: one event of the ad package: a list of handlers that is never
// changed in place. Adding or removing a handler builds a new list from the current one
// and installs it with a compare-and-swap, retrying against a newer list, so any thread
// may subscribe while the main thread raises. A raise takes the list once and calls that
// list, in subscription order; a handler that throws ends the delivery there.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Tovel::Mob::Internal::Ads {

class AdsEventToken {
  public:
    AdsEventToken() = default;
    explicit AdsEventToken(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
};

template <class... Args>
class AdsEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Any thread. The token removes this handler again.
    AdsEventToken Add(Handler handler) {
        const AdsEventToken token(nextId_.fetch_add(1, std::memory_order_relaxed) + 1);
        std::shared_ptr<const List> current = handlers_.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back({token.id(), handler});
            if (handlers_.compare_exchange_weak(current, std::move(next))) return token;
        }
    }

    // Any thread. An unknown token leaves the list as it is.
    void Remove(AdsEventToken token) {
        std::shared_ptr<const List> current = handlers_.load();
        for (;;) {
            if (!current) return;
            auto next = std::make_shared<List>();
            next->reserve(current->size());
            bool found = false;
            for (const Entry& e : *current) {
                if (e.id == token.id() && !found) {
                    found = true;
                } else {
                    next->push_back(e);
                }
            }
            if (!found) return;
            std::shared_ptr<const List> replacement;
            if (!next->empty()) replacement = std::move(next);
            if (handlers_.compare_exchange_weak(current, replacement)) return;
        }
    }

    // Main thread.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = handlers_.load();
        if (!list) return;
        for (const Entry& e : *list) e.handler(args...);
    }

    std::size_t HandlerCount() const {
        const std::shared_ptr<const List> list = handlers_.load();
        return list ? list->size() : 0;
    }

  private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<std::uint64_t> nextId_{0};
};

}  // namespace Tovel::Mob::Internal::Ads
