#pragma once
// InvokeRunner: the engine's scheduled calls ("Invoke" by member pointer). Calls run
// in the phase after Update, in scheduling order, on game time; they keep running while
// the owner's node is inactive and die with the owner. Internal to the engine.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

class InvokeRunner {
public:
    void Schedule(Component* owner, const InvokeKey& key, std::function<void()> call, float delay,
                  float period);
    void Cancel(const Component* owner, const InvokeKey& key);
    void CancelAll(const Component* owner);
    bool IsInvoking(const Component* owner, const InvokeKey* key) const;
    // Runs the calls that are due; calls scheduled during the run wait for the next one.
    void Run();
    std::size_t liveCount() const;

private:
    struct Entry {
        Component* owner;
        InvokeKey key;
        std::function<void()> call;
        double due;
        float period;  // < 0: once
        std::uint64_t generation;
        bool live;
    };
    std::vector<Entry> entries_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine::detail
