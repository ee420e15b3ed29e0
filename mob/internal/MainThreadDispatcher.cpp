/*
 * Carries closures from other threads to the main thread through two lists: producers append to
 * _waiting under a lock, and Update swaps that list with _toDo and runs the batch unlocked. The
 * dispatcher is found through a static pointer whose guard the destructor takes exclusively, so it
 * waits for producers still using the object.
 */
#include "mob/internal/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace Tovel::Mob::Internal {

std::shared_mutex MainThreadDispatcher::s_instanceGuard;
MainThreadDispatcher* MainThreadDispatcher::s_instance = nullptr;

MainThreadDispatcher::~MainThreadDispatcher() {
    std::unique_lock guard(s_instanceGuard);
    if (s_instance == this) s_instance = nullptr;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    Init();
    std::shared_lock guard(s_instanceGuard);
    return s_instance;
}

void MainThreadDispatcher::Init() {
    {
        // This lock ends with its block because a std::shared_mutex cannot be upgraded: taking it
        // exclusively below while still holding it shared would deadlock.
        std::shared_lock guard(s_instanceGuard);
        if (s_instance) return;
    }
    if (!engine::Engine::Current()) return;
    engine::Node* node = engine::Node::Create("TovelMainThreadDispatcher");
    auto* dispatcher = node->AddComponent<MainThreadDispatcher>();
    node->DontDestroyOnLoad();
    std::unique_lock guard(s_instanceGuard);
    s_instance = dispatcher;
}

void MainThreadDispatcher::DispatchInMainThread(Action action) {
    std::shared_lock guard(s_instanceGuard);
    MainThreadDispatcher* d = s_instance;
    if (!d) {
        guard.unlock();
        engine::Log::Warning(
            "[TovelMob] No main-thread dispatcher is running; an action was dropped.");
        return;
    }
    // The shared guard is still held here, so the dispatcher cannot go before the push is done.
    std::lock_guard lock(d->_waitingLock);
    d->_waiting.push_back(std::move(action));
}

void MainThreadDispatcher::Update() {
    {
        // _toDo is empty between frames, so taking the whole list is a swap; both lists
        // keep their storage, and an idle frame allocates nothing.
        std::lock_guard lock(_waitingLock);
        _toDo.swap(_waiting);
    }
    const std::size_t n = _toDo.size();
    // No lock is held, so actions may queue more. With A and B in this batch, a C queued by A
    // lands in _waiting and runs in the next Update.
    for (std::size_t i = 0; i < n; ++i) {
        try {
            _toDo[i]();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Invoke action exception: ") + e.what());
        } catch (...) {
            engine::Log::Error("Invoke action exception: unknown exception");
        }
    }
    _toDo.clear();
}

}  // namespace Tovel::Mob::Internal
