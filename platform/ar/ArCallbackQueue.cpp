/*
 * Keeps posted work in one process-wide, mutex-guarded list and runs it in batches.
 */
#include "platform/ar/ArCallbackQueue.h"

#include <mutex>
#include <vector>

namespace platform::ar {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

}  // namespace

void ArCallbackQueue::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(work));
}

void ArCallbackQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        // Leaves the shared list empty, so work that reposts itself cannot keep this call looping.
        batch.swap(Pending());
    }
    // Run outside the lock: a continuation may post the next one.
    for (auto& work : batch) work();
}

// Called from running work, this leaves the rest of the current batch to run.
void ArCallbackQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}

}  // namespace platform::ar
