/*
 * Collects work from any thread in one mutex-guarded list and runs it in batches on the thread
 * that calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // The batch is run after the lock is released: work that calls Post would otherwise lock
        // the same mutex again and hang. Its new items land in the emptied list and wait for the
        // next Drain.
        batch.swap(q.items);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Engine] main-thread work failed: ") + e.what());
        } catch (...) {
            Log::Error("[Engine] main-thread work failed");
        }
    }
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.clear();
}

}  // namespace engine
