#pragma once
// MainThreadDispatcher: the one hand-over from the ad SDK's threads to the main thread.
// A component on its own root node "TovelMainThreadDispatcher", kept across scene loads,
// made on first use and alive until the engine goes.
//
// DispatchInMainThread may be called from any thread; the action runs on the main thread
// in the dispatcher's Update of the next frame, in arrival order across all threads. An
// action that throws is logged ("Invoke action exception: " and its text) and the rest
// of the batch still runs. Actions queued while a batch runs, by other threads or by the
// running actions, wait for the next frame.

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "engine/core/Component.h"

namespace Tovel::Mob::Internal {

class MainThreadDispatcher : public engine::Component {
public:
    using Action = std::function<void()>;

    ~MainThreadDispatcher() override;

    // Main thread: the dispatcher, made first when there is none; null while no engine
    // runs (nothing is live to dispatch to).
    static MainThreadDispatcher* Instance();
    // Main thread: makes the dispatcher node unless one exists or no engine runs.
    static void Init();
    // Any thread: queues `action` for the next frame. Without a dispatcher the action is
    // dropped with a warning.
    static void DispatchInMainThread(Action action);

    // Called by the engine every frame, on the main thread: runs the actions queued so far.
    void Update() override;

private:
    // Guards s_instance against the dispatcher going while another thread queues; held
    // shared by the producers, so they only meet on _waitingLock.
    static std::shared_mutex s_instanceGuard;
    static MainThreadDispatcher* s_instance;

    std::mutex _waitingLock;
    std::vector<Action> _waiting;  // guarded by _waitingLock
    std::vector<Action> _toDo;     // main thread only
};

}  // namespace Tovel::Mob::Internal
