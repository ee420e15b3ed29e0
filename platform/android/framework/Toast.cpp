/*
 * Makes toasts and records them when they are shown. The bound makeText checks its context and
 * thread, then wraps a new Toast holding the text and duration; show writes these to Records with
 * the time of that moment, so a toast made but not shown leaves no record. Both the makeText
 * lambda and the toasts hold the runtime by reference, so it must outlive them.
 */
#include "platform/android/framework/Toast.h"

#include <memory>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaException.h"
#include "platform/android/Records.h"

namespace platform::android {
namespace {

// Android's own complaint for a toast made off a thread with a message loop.
void RequireUiThread(AndroidRuntime& runtime) {
    if (runtime.uiThread().IsCurrent()) return;
    throw JavaException("java.lang.RuntimeException",
                        "Can't toast on a thread that has not called Looper.prepare()");
}

std::string DurationName(int duration) {
    if (duration == Toast::kLengthLong) return "long";
    if (duration == Toast::kLengthShort) return "short";
    // Other values are kept as digits: 5 is recorded as "5".
    return std::to_string(duration);
}

}  // namespace

JavaClassDef Toast::javaClass(AndroidRuntime& runtime) {
    JavaClassDef def(kClassName);
    def.StaticField("LENGTH_SHORT", kLengthShort)
        .StaticField("LENGTH_LONG", kLengthLong)
        .StaticMethod(
            "makeText",
            [&runtime](JavaObject context, std::string text, int duration) {
                // Tested before the thread, so a null context off the UI thread gives the
                // NullPointerException.
                if (!context) {
                    throw JavaException("java.lang.NullPointerException",
                                        "android.widget.Toast.makeText with a null context");
                }
                RequireArgumentType(context, "android.content.Context",
                                    "android.widget.Toast.makeText");
                RequireUiThread(runtime);
                return JavaObject::Wrap(
                    kClassName, std::make_shared<Toast>(runtime, std::move(text), duration));
            })
        .Method("show", &Toast::show);
    return def;
}

Toast::Toast(AndroidRuntime& runtime, std::string text, int duration)
    : runtime_(runtime), text_(std::move(text)), duration_(duration) {}

void Toast::show() {
    // The check in makeText does not cover this call, since the toast may have been handed to
    // another thread in between.
    RequireUiThread(runtime_);
    Records::Get().Add({"toast",
                        {{"text", text_},
                         {"duration", DurationName(duration_)},
                         {"time", runtime_.state().now().ToString()}}});
}

}  // namespace platform::android
