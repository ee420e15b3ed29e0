#pragma once
// ArCameraPermission: the Android camera permission ("android.permission.CAMERA") as the
// AR layer tests and requests it. The answer arrives asynchronously and is handed to the
// AR layer's queue, so the callback runs inside the per-frame step
// (ArCallbackQueue::RunPending), on the main thread, never inside request().
// Main thread; needs the engine's device (engine::Device) installed.

#include <functional>

namespace platform::ar {

class ArCameraPermission {
public:
    static bool isGranted();
    // `answer(allGranted)` runs from a later ArCallbackQueue::RunPending().
    static void request(std::function<void(bool allGranted)> answer);
};

}  // namespace platform::ar
