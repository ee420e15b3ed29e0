/*
 * Runs delayed jobs on a pool of threads against a clock that moves only in Advance. A job waits
 * in scheduled_, moves to ready_ once the clock reaches its due time, and is then run by a worker
 * without the lock, so it may schedule more work or change the overlay itself. One mutex guards
 * the clock, both queues, the counters and the overlay.
 */
#include "platform/android/toutiao/AdNetwork.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/SplitMix64.h"

namespace platform::android::toutiao {

AdNetwork::AdNetwork(int workers) {
    assert(workers > 0);
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i) {
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
}

AdNetwork::~AdNetwork() {
    // Every worker is asked to stop before the first join, so they wind down together. One that is
    // inside a job finishes it first.
    for (auto& w : workers_) w.request_stop();
    wake_.notify_all();
    workers_.clear();  // joins
}

void AdNetwork::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    now_ += seconds;
    ReleaseDue();
}

void AdNetwork::Flush() {
    std::unique_lock lock(mutex_);
    // An empty ready_ is not enough: a running job may still schedule work that is due now.
    idle_.wait(lock, [this] { return ready_.empty() && busy_ == 0; });
}

void AdNetwork::Schedule(double delay, Job job) {
    std::lock_guard lock(mutex_);
    // The sequence number keeps jobs with equal due times in the order they were scheduled and
    // makes each key unique, so emplace drops none. At clock 2.0 a delay of 0.5 gives the due time
    // 2.5.
    scheduled_.emplace(std::pair{now_ + delay, nextSeq_++}, std::move(job));
    ReleaseDue();
}

std::optional<AdOverlay> AdNetwork::overlay() const {
    std::lock_guard lock(mutex_);
    return overlay_;
}

void AdNetwork::SetOverlay(std::optional<AdOverlay> overlay, Job onUserClose) {
    // Declared before the lock and so destroyed after it is released: what the old handler
    // captured goes outside the mutex.
    Job old;
    std::lock_guard lock(mutex_);
    overlay_ = std::move(overlay);
    old = std::exchange(onUserClose_, std::move(onUserClose));
}

bool AdNetwork::CloseOverlay() {
    std::lock_guard lock(mutex_);
    if (!overlay_) return false;
    overlay_.reset();
    // Due now but not released: the next Advance() hands it out, so it lands on the same
    // frame every run rather than racing the frame that runs meanwhile.
    if (onUserClose_)
        scheduled_.emplace(std::pair{now_, nextSeq_++}, std::exchange(onUserClose_, nullptr));
    return true;
}

bool AdNetwork::DrawFill(double fillRate, std::uint64_t seed) {
    std::uint64_t draw;
    {
        std::lock_guard lock(mutex_);
        // The draw number is taken under the lock, so two workers cannot use the same one.
        draw = engine::SplitMix64::Mix(seed ^ engine::SplitMix64::Mix(draws_++));
    }
    // 53 random bits as a share in [0, 1).
    const double share = static_cast<double>(draw >> 11) * 0x1.0p-53;
    // The comparison is strict and share stays below 1, so a rate of 0 never fills and a rate of 1
    // always does.
    return share < fillRate;
}

void AdNetwork::ReleaseDue() {
    bool any = false;
    while (!scheduled_.empty() && scheduled_.begin()->first.first <= now_) {
        ready_.push_back(std::move(scheduled_.begin()->second));
        scheduled_.erase(scheduled_.begin());
        any = true;
    }
    if (any) wake_.notify_all();
}

void AdNetwork::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // False comes back only when a stop was requested and ready_ is empty, so jobs already
        // released still run before the worker leaves.
        if (!wake_.wait(lock, stop, [this] { return !ready_.empty(); })) return;
        Job job = std::move(ready_.front());
        ready_.pop_front();
        // Counted under the lock that took the job off the queue, so Flush cannot see an idle
        // network while the job is on its way.
        ++busy_;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // The phone's SDK would crash its thread; the stand-in reports and goes on.
            engine::Log::Error(std::string("[AdSdk] ") + e.what());
        } catch (...) {
            engine::Log::Error("[AdSdk] a job failed");
        }
        job = nullptr;  // what it captured goes outside the lock
        lock.lock();
        --busy_;
        if (ready_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace platform::android::toutiao
