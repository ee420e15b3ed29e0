#pragma once
// JavaClass: access to a registered "Java" class by name: its static methods and static
// fields, as the engine's Java class handles give.
//
//   int duration = JavaClass("android.widget.Toast").GetStatic<int>("LENGTH_LONG");
//   JavaObject toast = JavaClass("android.widget.Toast").CallStatic<JavaObject>("makeText",
//   activity, text, duration);
//
// Any thread. An unknown class throws java.lang.ClassNotFoundException from the
// constructor; unknown members, wrong argument types and results read as the wrong type
// throw JavaException naming the class and the member.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/android/JavaClassDef.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

class JavaClass {
public:
    explicit JavaClass(std::string_view name);

    const std::string& name() const { return def_->name(); }

    template <class T>
    T GetStatic(std::string_view field) const {
        JavaValue value = def_->GetStatic(field);
        if (!value.ConvertibleTo(JavaTypeOf<T>::value))
            ThrowWrongResultType(value, JavaTypeOf<T>::value, name(), field);
        return value.As<T>();
    }
    void SetStatic(std::string_view field, const JavaValue& value) const;

    template <class R = JavaValue, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        const std::array<JavaValue, sizeof...(A)> values{JavaValue(std::forward<A>(args))...};
        JavaValue result = def_->CallStatic(method, values);
        if constexpr (!std::is_void_v<R>) {
            if (!result.ConvertibleTo(JavaTypeOf<R>::value))
                ThrowWrongResultType(result, JavaTypeOf<R>::value, name(), method);
            return result.As<R>();
        }
    }

private:
    std::shared_ptr<const JavaClassDef> def_;
};

}  // namespace platform::android
