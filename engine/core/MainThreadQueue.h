#pragma once
// MainThreadQueue: the engine's hand-over from other threads (web client, simulated
// device, Android UI thread stand-in) to the main thread. Post() may be called from any
// thread; the player loop runs everything posted at the start of the next frame, in
// posting order. Work posted while the queue drains runs in the following frame.

#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Called by the player loop on the main thread. Runs the work queued so far; an
    // exception escaping one item is logged and the rest still run.
    static void Drain();
    // Drops pending work (engine shutdown).
    static void Clear();
};

}  // namespace engine
