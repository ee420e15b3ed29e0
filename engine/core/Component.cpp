/*
 * Connects a component to the engine-wide services that do the actual work: activation, scheduled
 * calls and routines. The component holds only its own flags and passes itself as the owner key,
 * by which the services find or cancel what belongs to it.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/InvokeRunner.h"
#include "engine/core/RoutineRunner.h"
#include "engine/log/Log.h"

namespace engine {

namespace detail {
// Relaxed ordering is enough because only the uniqueness of each number matters.
int NextComponentClassIndex() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

Component::~Component() {
    // Current() is tested for null here, so a component can be destroyed when there is no engine.
    if (Engine* engine = Engine::Current()) engine->ForgetComponent(this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag is stored before the engine is told, so isActiveAndEnabled() already gives the new
    // answer inside OnEnable and OnDisable.
    enabled_ = enabled;
    // On an inactive node, or one still being built, only the flag changes and no activation is
    // requested here.
    if (!node_ || !node_->activeInHierarchy() || node_->InPendingBuild()) return;
    Engine& engine = Engine::Get();
    if (enabled) {
        engine.Activate(this);
    } else {
        engine.Deactivate(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::ScheduleInvoke(const InvokeKey& key, std::function<void()> call, float delay,
                               float period) {
    Engine::Get().invokes().Schedule(this, key, std::move(call), delay, period);
}

void Component::CancelInvokeKey(const InvokeKey& key) {
    Engine::Get().invokes().Cancel(this, key);
}

void Component::CancelInvoke() {
    Engine::Get().invokes().CancelAll(this);
}

bool Component::IsInvokingKey(const InvokeKey& key) const {
    return Engine::Get().invokes().IsInvoking(this, &key);
}

bool Component::IsInvoking() const {
    // A null key asks about any scheduled call of this component, where IsInvokingKey asks about
    // one.
    return Engine::Get().invokes().IsInvoking(this, nullptr);
}

Coroutine Component::StartCoroutine(Routine routine) {
    // Only the node's state counts; a disabled component on an active node can still start
    // routines.
    if (!node_ || !node_->activeInHierarchy()) {
        Log::Warning("[Engine] StartCoroutine: node '" + (node_ ? node_->name() : std::string()) +
                     "' is inactive; the routine is not started");
        return {};
    }
    return Coroutine(Engine::Get().routines().Start(routine.release(), this));
}

void Component::StopCoroutine(const Coroutine& coroutine) {
    // The handle holds the record weakly, so a handle whose record is gone is ignored. The owner
    // test ignores routines started on another component.
    if (auto record = coroutine.record().lock()) {
        if (record->owner == this) Engine::Get().routines().Stop(record);
    }
}

void Component::StopAllCoroutines() {
    Engine::Get().routines().StopAll(this);
}

}  // namespace engine
