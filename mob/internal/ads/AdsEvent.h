#pragma once
// AdsEvent<Args...>: one event of the ad package: a list of handlers that is never
// changed in place. Adding or removing a handler builds a new list from the current one
// and installs it with a compare-and-swap, retrying against a newer list, so any thread
// may subscribe while the main thread raises, and nobody waits for anybody. A raise
// takes the list once and calls that list, in subscription order; a handler that throws
// ends the delivery there.
//
// A replaced list may still be read by a raise or a subscription that took it before the
// swap, so it is kept aside and freed only once no operation has been under way since it
// was replaced (the operations count themselves in and out).

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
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

    AdsEvent() = default;
    AdsEvent(const AdsEvent&) = delete;
    AdsEvent& operator=(const AdsEvent&) = delete;
    ~AdsEvent() {
        delete handlers_.load();
        FreeChain(retired_.load());
    }

    // Any thread. The token removes this handler again.
    AdsEventToken Add(Handler handler) {
        const AdsEventToken token(nextId_.fetch_add(1) + 1);
        InUse use(*this);
        List* current = handlers_.load();
        for (;;) {
            auto* next = new List;
            if (current) next->entries = current->entries;
            next->entries.push_back({token.id(), handler});
            if (handlers_.compare_exchange_weak(current, next)) {
                Retire(current);
                return token;
            }
            delete next;
        }
    }

    // Any thread. An unknown token leaves the list as it is.
    void Remove(AdsEventToken token) {
        InUse use(*this);
        List* current = handlers_.load();
        for (;;) {
            if (!current) return;
            auto* next = new List;
            bool found = false;
            for (const Entry& e : current->entries) {
                if (e.id == token.id() && !found) {
                    found = true;
                } else {
                    next->entries.push_back(e);
                }
            }
            if (!found) {
                delete next;
                return;
            }
            List* replacement = nullptr;
            if (next->entries.empty()) {
                delete next;
            } else {
                replacement = next;
            }
            if (handlers_.compare_exchange_weak(current, replacement)) {
                Retire(current);
                return;
            }
            delete replacement;
        }
    }

    // Main thread.
    void Raise(Args... args) const {
        InUse use(*this);
        const List* list = handlers_.load();
        if (!list) return;
        for (const Entry& e : list->entries) e.handler(args...);
    }

    std::size_t HandlerCount() const {
        InUse use(*this);
        const List* list = handlers_.load();
        return list ? list->entries.size() : 0;
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    struct List {
        std::vector<Entry> entries;
        List* retiredNext = nullptr;
    };

    // Counts an operation in while it may read a list; the last one out frees what was
    // replaced before it looked.
    class InUse {
    public:
        explicit InUse(const AdsEvent& event) : event_(event) { event_.inUse_.fetch_add(1); }
        ~InUse() {
            if (event_.inUse_.fetch_sub(1) == 1) event_.Reclaim();
        }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

    private:
        const AdsEvent& event_;
    };

    void Retire(List* list) const {
        if (!list) return;
        list->retiredNext = retired_.load();
        while (!retired_.compare_exchange_weak(list->retiredNext, list)) {
        }
    }

    void Reclaim() const {
        List* batch = retired_.exchange(nullptr);
        if (!batch) return;
        // Everything in the batch was replaced before the exchange; with nobody in now,
        // nobody who could have taken one of them is left.
        if (inUse_.load() == 0) {
            FreeChain(batch);
            return;
        }
        List* tail = batch;
        while (tail->retiredNext) tail = tail->retiredNext;
        tail->retiredNext = retired_.load();
        while (!retired_.compare_exchange_weak(tail->retiredNext, batch)) {
        }
    }

    static void FreeChain(List* list) {
        while (list) delete std::exchange(list, list->retiredNext);
    }

    std::atomic<List*> handlers_{nullptr};
    mutable std::atomic<List*> retired_{nullptr};
    mutable std::atomic<int> inUse_{0};
    std::atomic<std::uint64_t> nextId_{0};
};

}  // namespace Tovel::Mob::Internal::Ads
