#pragma once
// JavaInstance: what a JavaObject handle points at on the "Java" side: a C++ stand-in
// object of a registered class, or a proxy of a Java interface. The bridge calls these
// from any thread; an implementation keeps the bridge's part free of unguarded shared
// state. Unknown methods and fields, and arguments of the wrong types, throw JavaException.

#include <span>
#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace platform::android {

class JavaInstance {
public:
    virtual ~JavaInstance() = default;

    // Fully qualified Java name of the object's class (of the interface, for a proxy).
    virtual const std::string& className() const = 0;
    // True for the class itself and the supertypes and interfaces it declares.
    virtual bool IsInstanceOf(std::string_view typeName) const = 0;
    virtual JavaValue Call(std::string_view method, std::span<const JavaValue> args) = 0;
    virtual JavaValue GetField(std::string_view field) = 0;
    virtual void SetField(std::string_view field, const JavaValue& value) = 0;
};

}  // namespace platform::android
