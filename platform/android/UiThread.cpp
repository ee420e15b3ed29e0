/*
 * Runs queued work one item at a time on its own thread. Post() appends under the mutex and
 * signals wake_; Run() takes items from the front and signals idle_ when none are left, which
 * releases Flush(). The destructor sets stopping_, and Run() returns once the queue is empty.
 */
#include "platform/android/UiThread.h"

#include <cassert>
#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace platform::android {

// thread_ is declared last, so the mutex, conditions and flags that Run() uses exist before it
// starts.
UiThread::UiThread() : thread_([this] { Run(); }) {}

UiThread::~UiThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void UiThread::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        assert(!stopping_ && "work posted to a UI thread that is going");
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void UiThread::Flush() {
    assert(!IsCurrent() && "Flush() on the UI thread would wait for itself");
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool UiThread::IsCurrent() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void UiThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything posted has run
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop; otherwise Flush() could see an empty queue while
        // this item is still to run.
        busy_ = true;
        // Work runs unlocked, so it may call Post() itself.
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Android] uncaught exception on the UI thread: ") +
                               e.what());
        } catch (...) {
            engine::Log::Error("[Android] uncaught exception on the UI thread");
        }
        work = nullptr;  // captured objects die here, not under the lock
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace platform::android
