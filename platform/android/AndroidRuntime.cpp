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
    JavaRegistry::RegisterClass(Toast::javaClass(*this));
    JavaRegistry::RegisterClass(Intent::javaClass());
    JavaRegistry::RegisterClass(Uri::javaClass());
    JavaRegistry::RegisterClass(Application::javaClass());
    JavaRegistry::RegisterClass(HostActivity::javaClass());
    JavaObject application =
        JavaObject::Wrap(Application::kClassName, std::make_shared<Application>());
    JavaObject activity = JavaObject::Wrap(HostActivity::kClassName,
                                           std::make_shared<HostActivity>(*this, application));
    JavaClass(HostActivity::kClassName).SetStatic("currentActivity", activity);
}

AndroidRuntime::~AndroidRuntime() {
    uiThread_.Flush();
    JavaRegistry::Clear();
}

}  // namespace platform::android
