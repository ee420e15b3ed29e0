/*
 * Turns each co_await into a wait state on the routine's record, from which the runner resumes it
 * later. The awaiters reach that record through the promise, so its pointer must be set before the
 * coroutine first awaits. They suspend with a kind of wait, then store what it needs: a time,
 * predicate, operation or child.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

using detail::RoutineRecord;
using detail::RoutineRunner;
using detail::RoutineWait;

// Rethrows the current exception to read its message. Returning normally lets the coroutine go on
// to its final suspend.
void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("[Engine] routine ended by an exception: " + what);
}

// Gives up the handle, so this Routine's destructor will not destroy the child's frame.
Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{release()};
}

// An expired record counts as ended.
bool Coroutine::running() const {
    auto r = record_.lock();
    return r && r->wait != RoutineWait::Done;
}

Coroutine::Awaiter Coroutine::operator co_await() const {
    return Awaiter{record_};
}

namespace {
RoutineRecord& RecordOf(Routine::Handle h) {
    return *h.promise().record;
}
}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& r = RecordOf(h);
    RoutineRunner::Suspend(r, RoutineWait::Time);
    // Counted from the moment of suspension: Wait(0.5f) at 10.0 is due at 10.5.
    r.until = Time::timeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineRunner::Suspend(RecordOf(h), RoutineWait::Frame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineRunner::Suspend(RecordOf(h), RoutineWait::EndOfFrame);
}

void Until::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord& r = RecordOf(h);
    RoutineRunner::Suspend(r, RoutineWait::Until);
    r.predicate = std::move(predicate);
}

void AsyncAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord& r = RecordOf(h);
    // A null operation waits one frame.
    RoutineRunner::Suspend(r, op ? RoutineWait::Async : RoutineWait::Frame);
    r.op = std::move(op);
}

namespace {

// Makes `parent` wait for `child`: resumed when the child ends, or next frame when it
// has already ended (a wait always lasts at least until the next frame).
void AwaitChild(RoutineRecord& parent, const std::shared_ptr<RoutineRecord>& child) {
    if (!child || child->wait == RoutineWait::Done) {
        RoutineRunner::Suspend(parent, RoutineWait::Frame);
        return;
    }
    RoutineRunner::Suspend(parent, RoutineWait::Child);
    parent.child = child;
    child->parent = parent.self;
}

}  // namespace

void Routine::ChildAwaiter::await_suspend(Routine::Handle parentHandle) noexcept {
    RoutineRecord& parent = RecordOf(parentHandle);
    RoutineRunner& runner = Engine::Get().routines();
    // The child shares the parent's owner. It may have ended already, which AwaitChild handles.
    std::shared_ptr<RoutineRecord> childRecord = runner.Start(child, parent.owner);
    AwaitChild(parent, childRecord);
}

void Coroutine::Awaiter::await_suspend(Routine::Handle parentHandle) noexcept {
    AwaitChild(RecordOf(parentHandle), target.lock());
}

}  // namespace engine
