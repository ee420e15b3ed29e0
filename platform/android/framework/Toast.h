#pragma once
// Toast: the stand-in of android.widget.Toast. Static makeText(context, text, duration)
// gives a toast; show() records it (text, duration, the phone's local time) under the
// kind "toast". As on the phone, both must run on the UI thread: elsewhere they throw
// java.lang.RuntimeException. Static fields LENGTH_SHORT = 0 and LENGTH_LONG = 1.

#include <string>

#include "platform/android/JavaClassDef.h"

namespace platform::android {

class AndroidRuntime;

class Toast {
public:
    static constexpr const char* kClassName = "android.widget.Toast";
    static constexpr int kLengthShort = 0;
    static constexpr int kLengthLong = 1;

    static JavaClassDef javaClass(AndroidRuntime& runtime);

    Toast(AndroidRuntime& runtime, std::string text, int duration);
    void show();

private:
    AndroidRuntime& runtime_;
    const std::string text_;
    const int duration_;
};

}  // namespace platform::android
