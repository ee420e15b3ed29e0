#pragma once
// AndroidRuntime: the simulated Android side of the phone: the UI thread and the framework
// classes in the Java registry
// (android.widget.Toast, android.content.Intent, android.net.Uri, the application context
// and the host activity, reachable as the static field currentActivity of
// "com.halvex.engine.HostActivity"). One per process: the host makes it on the main
// thread after the device and before the first frame, and later stand-ins (the app's
// classes, the ad SDK wrapper) register beside the framework with references to its parts.
//
// Going, it waits for the UI thread to finish what was posted and empties the Java
// registry, so no class outlives the parts it refers to; app objects still holding Java
// handles must not call them after that.

#include "platform/android/UiThread.h"
#include "platform/device/DeviceState.h"

namespace platform::android {

class AndroidRuntime {
public:
    explicit AndroidRuntime(device::DeviceState& state);
    ~AndroidRuntime();
    AndroidRuntime(const AndroidRuntime&) = delete;
    AndroidRuntime& operator=(const AndroidRuntime&) = delete;

    device::DeviceState& state() { return state_; }
    UiThread& uiThread() { return uiThread_; }

private:
    device::DeviceState& state_;
    UiThread uiThread_;
};

}  // namespace platform::android
