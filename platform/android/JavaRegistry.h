#pragma once
// JavaRegistry: the process-wide table of "Java" classes by fully qualified name: the
// Android framework stand-ins, the app's own classes and the ad SDK wrapper register here
// (see AndroidRuntime), and the bridge finds them when code asks for a class by name.
// Any thread; lookups may run concurrently with each other and with registration.

#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaClassDef.h"

namespace platform::android {

class JavaRegistry {
public:
    // Adds a class; registering a name twice is a programmer error (asserted).
    static void RegisterClass(JavaClassDef def);
    // Forgets a class and drops its static fields. Objects already made keep their
    // definition (with its methods) alive.
    static void UnregisterClass(std::string_view name);
    // Forgets every class, as UnregisterClass does.
    static void Clear();

    // The class, or null when none has that name.
    static std::shared_ptr<const JavaClassDef> Find(std::string_view name);
    // The class; throws java.lang.ClassNotFoundException when none has that name.
    static std::shared_ptr<const JavaClassDef> Require(std::string_view name);
};

}  // namespace platform::android
