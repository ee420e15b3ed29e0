#pragma once
// ArCallbackQueue: the AR layer's queued continuations, such as the camera-permission
// answer. Work may be posted from any thread; it runs on the main thread when the AR
// scene's per-frame step calls RunPending(), before the session's update. Work posted
// while the queue runs waits for the next call.

#include <functional>

namespace platform::ar {

class ArCallbackQueue {
public:
    // Any thread.
    static void Post(std::function<void()> work);
    // Main thread, once a frame: runs everything posted before this call, oldest first.
    static void RunPending();
    // Drops pending work (end of a test or of the AR scene's life).
    static void Clear();
};

}  // namespace platform::ar
