#pragma once
// Event<Args...>: a multicast event. Handlers are added and removed by token and raised
// in subscription order. A raise calls the handlers present when it began: one removed
// by an earlier handler of the same raise is still called this time, one added during
// the raise is not (the invocation list is a snapshot, as the app's delegates behave).
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        EventToken token = ++lastToken_;
        next->emplace_back(token, std::move(handler));
        handlers_ = std::move(next);
        return token;
    }

    // Removes the handler added under `token`; false when there is none.
    bool Remove(EventToken token) {
        if (!handlers_) return false;
        auto next = std::make_shared<List>();
        next->reserve(handlers_->size());
        bool found = false;
        for (const auto& entry : *handlers_) {
            if (entry.first == token && !found) {
                found = true;
            } else {
                next->push_back(entry);
            }
        }
        if (found) handlers_ = next->empty() ? nullptr : std::move(next);
        return found;
    }

    void Clear() { handlers_.reset(); }
    bool HasHandlers() const { return handlers_ && !handlers_->empty(); }
    std::size_t HandlerCount() const { return handlers_ ? handlers_->size() : 0; }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = handlers_;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<EventToken, Handler>>;
    std::shared_ptr<const List> handlers_;
    EventToken lastToken_ = 0;
};

}  // namespace engine
