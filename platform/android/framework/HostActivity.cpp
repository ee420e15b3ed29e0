/*
 * Carries calls from the Java side to where they take effect: messages to the engine's main-thread
 * queue, started activities to Records, and runnables to the UI thread. The instance asks the
 * runtime for the device state and the UI thread and holds it by reference, so the runtime must
 * outlive it. Null intents and runnables are refused with a Java exception before anything is
 * recorded or run.
 */
#include "platform/android/framework/HostActivity.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/MessageTarget.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaException.h"
#include "platform/android/Records.h"
#include "platform/android/framework/Intent.h"

namespace platform::android {

JavaClassDef HostActivity::javaClass() {
    JavaClassDef def(kClassName);
    // The static field starts as an empty object; defining the class does not set the current
    // activity.
    def.IsA("android.app.Activity")
        .IsA("android.content.Context")
        .StaticField("currentActivity", JavaObject())
        .StaticMethod("SendMessage", &HostActivity::SendMessage)
        .Method("startActivity", &HostActivity::startActivity)
        .Method("runOnUiThread", &HostActivity::runOnUiThread)
        .Method("getApplicationContext", &HostActivity::getApplicationContext);
    return def;
}

void HostActivity::SendMessage(std::string node, std::string method, std::string message) {
    // The strings are moved into the closure, so it owns its text and does not depend on the
    // caller's.
    engine::MainThreadQueue::Post(
        [node = std::move(node), method = std::move(method), message = std::move(message)] {
            engine::MessageTarget::Send(node, method, message);
        });
}

HostActivity::HostActivity(AndroidRuntime& runtime, JavaObject application)
    : runtime_(runtime), application_(std::move(application)) {}

void HostActivity::startActivity(JavaObject intent) {
    if (!intent) {
        throw JavaException("java.lang.NullPointerException", "startActivity with a null intent");
    }
    RequireArgumentType(intent, Intent::kClassName, "com.halvex.engine.HostActivity.startActivity");
    const JavaObject data = intent.Call<JavaObject>("getData");
    const std::string package = intent.Call<std::string>("getPackage");
    // An intent without data has no scheme to ask for, so the null test must come first.
    const bool needsMarket = data && data.Call<std::string>("getScheme") == "market";
    const bool marketInstalled =
        runtime_.state().Read([](const device::DeviceValues& v) { return v.marketInstalled; });
    // An empty package leaves the choice of app open, so a market uri without one passes when the
    // market is installed, while the same uri with package "a.b" throws. Other schemes pass
    // whatever the package.
    if (needsMarket && (!marketInstalled || (!package.empty() && package != kMarketPackage))) {
        throw JavaException("android.content.ActivityNotFoundException",
                            "No Activity found to handle " + intent.Call<std::string>("toString"));
    }
    Records::Get().Add({"activity",
                        {{"action", intent.Call<std::string>("getAction")},
                         {"data", data ? data.Call<std::string>("toString") : std::string()},
                         {"package", package}}});
}

void HostActivity::runOnUiThread(JavaObject runnable) {
    if (!runnable) {
        throw JavaException("java.lang.NullPointerException", "runOnUiThread with a null runnable");
    }
    RequireArgumentType(runnable, "java.lang.Runnable",
                        "com.halvex.engine.HostActivity.runOnUiThread");
    if (runtime_.uiThread().IsCurrent()) {
        runnable.Call("run");
        return;
    }
    // Captured by value, so the closure keeps its own handle after the caller has returned.
    runtime_.uiThread().Post([runnable] { runnable.Call("run"); });
}

}  // namespace platform::android
