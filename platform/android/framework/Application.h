#pragma once
// Application: the stand-in of the app's android.app.Application object, the application
// context that HostActivity.getApplicationContext gives (for toasts made with it). It is
// an android.content.Context and has no members of its own here.

#include "platform/android/JavaClassDef.h"

namespace platform::android {

class Application {
public:
    static constexpr const char* kClassName = "android.app.Application";

    static JavaClassDef javaClass();
};

}  // namespace platform::android
