/*
 * Passes changes from the callers to one writer thread, which applies them to its own map and
 * saves that map whole. The two sides meet only at the queue and the counters under mutex_; once
 * the thread runs, the map and the last reported fault are its own, so applying and disk work need
 * no lock. Progress is counted, not flagged: a change is stored once durable_ reaches the value
 * handedOver_ had after it was queued.
 */
#include "engine/prefs/PrefsWriter.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine::prefs {

PrefsWriter::PrefsWriter(std::filesystem::path dir, Values values, bool canWrite,
                         std::string reportedFault)
    : dir_(std::move(dir)),
      canWrite_(canWrite),
      values_(std::move(values)),
      reportedFault_(std::move(reportedFault)),
      thread_([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        // Set under the lock, so the thread cannot test the wait condition, miss the change and
        // then sleep through the notify.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsWriter::Set(std::string key, Value value) {
    HandOver(Setting{std::move(key), std::move(value)});
}

// Under the one lock, as one hand-over: the writer takes all that is pending at once, so it
// never writes some of these without the others.
void PrefsWriter::SetAll(std::vector<std::pair<std::string, Value>> settings) {
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, value] : settings)
            pending_.push_back(Setting{std::move(key), std::move(value)});
        // Moving the elements out leaves the vector's size as it was, so this counts every setting
        // just queued.
        handedOver_ += settings.size();
    }
    wake_.notify_one();
}

void PrefsWriter::Erase(std::string key) {
    HandOver(Erasure{std::move(key)});
}

void PrefsWriter::Clear() {
    HandOver(Clearing{});
}

void PrefsWriter::HandOver(Change change) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(change));
        ++handedOver_;
    }
    wake_.notify_one();
}

bool PrefsWriter::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handedOver_;
    if (durable_ >= target) return true;
    // The ticket wakes the thread even with an empty queue, and lets a failed write end the wait
    // that durable_ alone would prolong.
    const std::uint64_t ticket = ++flushWanted_;
    wake_.notify_one();
    done_.wait(lock, [&] { return durable_ >= target || flushServed_ >= ticket; });
    return durable_ >= target;
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !pending_.empty() || flushWanted_ > flushServed_; });
        // Stopping with changes still queued takes one more pass first; a failed write is not
        // retried then, as the queue is empty by the next round.
        if (pending_.empty() && flushWanted_ <= flushServed_) break;  // stopping, nothing to do
        std::vector<Change> changes;
        changes.swap(pending_);
        const std::uint64_t covers = handedOver_;
        const std::uint64_t serving = flushWanted_;
        // Compares counts instead of looking at `changes`: after a failed write with 5 handed over
        // and 3 durable, a Flush finds an empty queue but still writes. With both at 5 the file is
        // left alone.
        const bool behind = covers > durable_;
        lock.unlock();
        for (Change& change : changes) Apply(change);
        const bool ok = !behind || Write();
        lock.lock();
        if (ok) durable_ = covers;
        // Moves on after a failure too, or the waiting Flush would never return.
        flushServed_ = serving;
        done_.notify_all();
    }
}

void PrefsWriter::Apply(Change& change) {
    if (Setting* s = std::get_if<Setting>(&change)) {
        auto it = values_.find(s->key);
        if (it == values_.end()) {
            values_.emplace(std::move(s->key), std::move(s->value));
        } else {
            it->second = std::move(s->value);
        }
    } else if (const Erasure* e = std::get_if<Erasure>(&change)) {
        if (auto it = values_.find(e->key); it != values_.end()) values_.erase(it);
    } else {
        values_.clear();
    }
}

bool PrefsWriter::Write() {
    if (!canWrite_) {
        ReportFault("Not saved: the unreadable prefs file could not be moved aside");
        return false;
    }
    std::string why;
    if (!WriteAtomically(dir_, Serialize(values_), why)) {
        ReportFault("Cannot write " + FilePath(dir_).string() + ": " + why);
        return false;
    }
    // Also true for a fault passed to the constructor. Emptying it afterwards lets the same cause
    // be reported again if it returns.
    if (!reportedFault_.empty()) {
        Log::Alert(LogLevel::Info,
                   "[Prefs] Saved " + FilePath(dir_).string() + " again; every value is stored");
    }
    reportedFault_.clear();
    return true;
}

// A failing write loses the user's settings at the next launch unless somebody acts, so
// it reaches standard error even when the log is quiet; once per cause, not per write.
void ReportWriteFault(const std::string& fault) {
    Log::Alert(LogLevel::Error, "[Prefs] " + fault +
                                    "; the values are kept in memory and "
                                    "written with the next write that succeeds");
}

void PrefsWriter::ReportFault(const std::string& fault) {
    if (fault == reportedFault_) return;
    reportedFault_ = fault;
    ReportWriteFault(fault);
}

}  // namespace engine::prefs
