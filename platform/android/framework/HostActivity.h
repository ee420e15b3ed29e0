#pragma once
// HostActivity: the Android activity the engine runs in, class
// "com.halvex.engine.HostActivity", reachable as its static field currentActivity. It is
// an android.app.Activity and an android.content.Context.
//
// - startActivity(intent), main thread: records the intent's action, data uri and package
//   under the kind "activity". A "market:" uri needs the market app: when
//   market.installed is false, or the intent names another package, it throws
//   android.content.ActivityNotFoundException as Android does, and records nothing.
// - runOnUiThread(runnable), any thread: runs the java.lang.Runnable on the UI thread, at
//   once when called there, else posted behind what is queued.
// - getApplicationContext(): the application object.
// - static SendMessage(node, method, message), any thread: the one way Java code reaches
//   the app: hands the text to the engine's main thread, which calls `method` on the
//   active node named `node` (engine::MessageTarget) at the start of the next frame.

#include <string>

#include "platform/android/JavaClassDef.h"
#include "platform/android/JavaObject.h"

namespace platform::android {

class AndroidRuntime;

class HostActivity {
public:
    static constexpr const char* kClassName = "com.halvex.engine.HostActivity";
    // The one market app the simulated phone may have.
    static constexpr const char* kMarketPackage = "com.huawei.appmarket";

    static JavaClassDef javaClass();

    HostActivity(AndroidRuntime& runtime, JavaObject application);

    static void SendMessage(std::string node, std::string method, std::string message);

    void startActivity(JavaObject intent);
    void runOnUiThread(JavaObject runnable);
    JavaObject getApplicationContext() const { return application_; }

private:
    AndroidRuntime& runtime_;
    const JavaObject application_;
};

}  // namespace platform::android
