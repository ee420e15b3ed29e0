#include "platform/android/JavaRunnable.h"

namespace platform::android {

JavaRunnable::JavaRunnable(std::function<void()> run)
    : JavaProxy("java.lang.Runnable"), run_(std::move(run)) {}

JavaObject JavaRunnable::Make(std::function<void()> run) {
    return JavaObject::FromProxy(std::make_shared<JavaRunnable>(std::move(run)));
}

JavaValue JavaRunnable::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (method != "run" || !args.empty()) NoSuchMethod(method, args);
    run_();
    return {};
}

}  // namespace platform::android
