/*
 * Defines a Java class without constructor or methods, known only as a Context.
 */
#include "platform/android/framework/Application.h"

namespace platform::android {

JavaClassDef Application::javaClass() {
    JavaClassDef def(kClassName);
    def.IsA("android.content.Context");
    return def;
}

}  // namespace platform::android
