#pragma once
// JavaRunnable: a java.lang.Runnable whose run() calls a C++ function, for posting work
// to the Android side (HostActivity.runOnUiThread). run() executes on the thread that
// Java calls it on; the function should use only what it captured.

#include <functional>
#include <memory>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace platform::android {

class JavaRunnable final : public JavaProxy {
public:
    explicit JavaRunnable(std::function<void()> run);

    // The runnable as a Java object, ready to pass over the bridge.
    static JavaObject Make(std::function<void()> run);

    JavaValue Invoke(std::string_view method, std::span<const JavaValue> args) override;

private:
    const std::function<void()> run_;
};

}  // namespace platform::android
