#include "engine/core/InvokeRunner.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {
// A repeating call with a short period catches up on a long frame, but never spins.
constexpr int kMaxCatchUp = 1000;
}  // namespace

void InvokeRunner::Schedule(Component* owner, const InvokeKey& key, std::function<void()> call,
                            float delay, float period) {
    double due = Time::timeAsDouble() + std::max(delay, 0.0f);
    entries_.push_back({owner, key, std::move(call), due, period, generation_, true});
}

void InvokeRunner::Cancel(const Component* owner, const InvokeKey& key) {
    for (Entry& e : entries_) {
        if (e.owner == owner && e.key == key) e.live = false;
    }
}

void InvokeRunner::CancelAll(const Component* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) e.live = false;
    }
}

bool InvokeRunner::IsInvoking(const Component* owner, const InvokeKey* key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.live && e.owner == owner && (!key || e.key == *key);
    });
}

void InvokeRunner::Run() {
    const double now = Time::timeAsDouble();
    const std::uint64_t current = generation_++;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (int n = 0; n < kMaxCatchUp; ++n) {
            Entry& e = entries_[i];
            if (!e.live || e.generation > current || e.due > now) break;
            if (e.period < 0) {
                e.live = false;
            } else {
                e.due = e.period > 0 ? e.due + e.period : now + 1e-9;
            }
            // The call may schedule more (growing the vector), so it runs out of the
            // entry and goes back by index; moving it allocates nothing.
            std::function<void()> call = std::move(e.call);
            Guard(call);
            entries_[i].call = std::move(call);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

std::size_t InvokeRunner::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

}  // namespace engine::detail
