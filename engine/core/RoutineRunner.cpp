/*
 * Drives coroutines by keeping one shared record per started handle and resuming it when its wait
 * is over. Start runs a routine at once up to its first suspension; after that the main phase
 * polls frame, time, predicate and async waits, and the end-of-frame phase takes the EndOfFrame
 * ones. A routine waiting for a child is woken by the child's Finish, not by a phase. Ended
 * records stay in the list marked Done until a phase closes with Prune, so indices hold while
 * routine code starts or stops others.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine::detail {

// Destroys the frames directly instead of through Finish, so no waiting parent is resumed during
// teardown. Marking Done tells holders of a shared record that it has ended.
RoutineRunner::~RoutineRunner() {
    for (auto& r : records_) {
        if (r->handle) r->handle.destroy();
        r->handle = {};
        r->wait = RoutineWait::Done;
    }
}

// Wipes what the previous wait left behind, so an awaiter has to set child, op or predicate after
// this call, not before.
void RoutineRunner::Suspend(RoutineRecord& record, RoutineWait wait) {
    record.wait = wait;
    record.frame = Time::frameCount();
    record.suspendedAtEndOfFrame = false;
    record.child.reset();
    record.op.reset();
    record.predicate = nullptr;
}

std::shared_ptr<RoutineRecord> RoutineRunner::Start(Routine::Handle handle, Component* owner) {
    auto record = std::make_shared<RoutineRecord>();
    record->handle = handle;
    record->owner = owner;
    record->self = record;
    // A plain pointer is enough here: records_ keeps the record until it is Done, and Finish
    // destroys the coroutine first.
    handle.promise().record = record.get();
    records_.push_back(record);
    Resume(record);
    return record;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineRecord>& record) {
    record->wait = RoutineWait::Running;
    record->running = true;
    record->handle.resume();
    record->running = false;
    // A parent woken by its child during this phase may wait for EndOfFrame again at an index the
    // loop has yet to reach; the mark stops a second resume in the same phase.
    if (inEndOfFrame_ && record->wait == RoutineWait::EndOfFrame) {
        record->suspendedAtEndOfFrame = true;
    }
    if (record->stopRequested || record->handle.done()) Finish(record);
}

void RoutineRunner::Finish(const std::shared_ptr<RoutineRecord>& record) {
    if (record->wait == RoutineWait::Done) return;
    record->handle.destroy();
    record->handle = {};
    record->wait = RoutineWait::Done;
    record->predicate = nullptr;
    record->op.reset();
    record->child.reset();
    std::shared_ptr<RoutineRecord> parent = record->parent.lock();
    if (!parent || parent->wait != RoutineWait::Child || parent->child != record) return;
    parent->child.reset();
    // A parent that began waiting in frame 7 resumes at once if the child ends in frame 9. If the
    // child also ends in frame 7, the parent becomes a Frame wait and continues in the main phase
    // of frame 8.
    if (Time::frameCount() > parent->frame) {
        Resume(parent);
    } else {
        parent->wait = RoutineWait::Frame;
    }
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineRecord>& record) {
    if (!record || record->wait == RoutineWait::Done) return;
    if (record->running) {
        record->stopRequested = true;  // destroyed once it suspends
        return;
    }
    Finish(record);
}

void RoutineRunner::StopAll(const Component* owner) {
    // Stop() may resume a waiting parent, which may start routines: iterate by index.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        std::shared_ptr<RoutineRecord> r = records_[i];
        if (r->owner == owner) Stop(r);
    }
}

void RoutineRunner::RunMainPhase() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a resumed routine may start others, and the push_back can move
        // the vector's storage.
        std::shared_ptr<RoutineRecord> r = records_[i];
        // A routine that suspended in this frame is not polled until the next one.
        if (r->running || r->frame >= frame) continue;
        bool ready = false;
        switch (r->wait) {
            case RoutineWait::Frame:
                ready = true;
                break;
            case RoutineWait::Time:
                ready = now >= r->until;
                break;
            case RoutineWait::Until:
                ready = !r->predicate || r->predicate();
                break;
            case RoutineWait::Async:
                ready = r->op->isDone();
                break;
            default:
                break;
        }
        // The predicate may have stopped this very routine.
        if (ready && r->wait != RoutineWait::Done) Resume(r);
    }
    Prune();
}

void RoutineRunner::RunEndOfFramePhase() {
    inEndOfFrame_ = true;
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineRecord> r = records_[i];
        if (r->running || r->wait != RoutineWait::EndOfFrame || r->suspendedAtEndOfFrame) continue;
        Resume(r);
    }
    for (auto& r : records_) r->suspendedAtEndOfFrame = false;
    inEndOfFrame_ = false;
    Prune();
}

std::size_t RoutineRunner::liveCount() const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [](auto& r) { return r->wait != RoutineWait::Done; }));
}

void RoutineRunner::Prune() {
    std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& r) {
        return r->wait == RoutineWait::Done;
    });
}

}  // namespace engine::detail
