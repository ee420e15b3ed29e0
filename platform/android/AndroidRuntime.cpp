/*
 * Fills the Java registry with the framework classes, then builds the application and the activity
 * and publishes the activity in a static field, where Java-style code looks for it. Destruction
 * empties the registry again.
 */
#include "platform/android/AndroidRuntime.h"

#include "platform/android/JavaClass.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/framework/Application.h"
#include "platform/android/framework/HostActivity.h"
#include "platform/android/framework/Intent.h"
#include "platform/android/framework/Toast.h"
#include "platform/android/framework/Uri.h"

namespace platform::android {

AndroidRuntime::AndroidRuntime(device::DeviceState& state) : state_(state) {
    JavaRegistry::registerClass(Toast::javaClass(*this));
    JavaRegistry::registerClass(Intent::javaClass());
    JavaRegistry::registerClass(Uri::javaClass());
    JavaRegistry::registerClass(Application::javaClass());
    JavaRegistry::registerClass(HostActivity::javaClass());
    JavaObject application =
        JavaObject::wrap(Application::kClassName, std::make_shared<Application>());
    JavaObject activity = JavaObject::wrap(HostActivity::kClassName,
                                           std::make_shared<HostActivity>(*this, application));
    // Looking up an unregistered class throws, so HostActivity has to be registered before this
    // line.
    JavaClass(HostActivity::kClassName).setStatic("currentActivity", activity);
}

AndroidRuntime::~AndroidRuntime() {
    // Tasks still queued may use registered classes, so they finish before the registry is
    // emptied.
    uiThread_.flush();
    JavaRegistry::clear();
}

}  // namespace platform::android
