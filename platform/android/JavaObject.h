#pragma once
// JavaObject: a shared, reference-counted handle to a "Java" object (a C++ stand-in of a
// registered class, or a proxy), as the engine's Java object handles are. An empty handle
// is Java's null; calling through it throws java.lang.NullPointerException. Handles may
// be copied and used on any thread; what a method does on which thread is the class's
// own contract.
//
//   JavaObject intent = JavaObject::Create("android.content.Intent");
//   intent.Call("setAction",
//   JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW")); std::string text =
//   uri.Call<std::string>("toString");
//
// Unknown classes, methods and fields, arguments of the wrong types and results read as
// the wrong type throw JavaException naming the class and the member.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/android/JavaException.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

class JavaProxy;

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

    // A new object of the registered class, made by its constructor for these arguments.
    template <class... A>
    static JavaObject Create(std::string_view className, A&&... args) {
        const std::array<JavaValue, sizeof...(A)> values{JavaValue(std::forward<A>(args))...};
        return CreateWith(className, values);
    }
    static JavaObject CreateWith(std::string_view className, std::span<const JavaValue> args);

    // Presents `proxy` to Java as an implementation of its interface.
    static JavaObject FromProxy(std::shared_ptr<JavaProxy> proxy);

    // Hands an existing stand-in object to Java as an object of the registered class
    // `className`, whose methods were bound for T (asserted). For stand-ins that make
    // objects of their own (a factory method such as Toast.makeText).
    template <class T>
    static JavaObject Wrap(std::string_view className, std::shared_ptr<T> native) {
        return WrapNative(className, std::move(native), std::type_index(typeid(T)));
    }

    explicit operator bool() const { return instance_ != nullptr; }
    const std::shared_ptr<JavaInstance>& instance() const { return instance_; }

    // The object's class name; "null" for the null handle.
    std::string className() const;
    // Java's instanceof; false for null.
    bool IsInstanceOf(std::string_view typeName) const;

    // Calls a method by name; R is the expected result (void, bool, std::int32_t,
    // std::int64_t, float, double, std::string, JavaObject, or JavaValue for any).
    template <class R = JavaValue, class... A>
    R Call(std::string_view method, A&&... args) const {
        const std::array<JavaValue, sizeof...(A)> values{JavaValue(std::forward<A>(args))...};
        JavaValue result = CallWith(method, values);
        if constexpr (!std::is_void_v<R>) {
            if (!result.ConvertibleTo(JavaTypeOf<R>::value))
                ThrowWrongResultType(result, JavaTypeOf<R>::value, className(), method);
            return result.As<R>();
        }
    }
    JavaValue CallWith(std::string_view method, std::span<const JavaValue> args) const;

    template <class T>
    T Get(std::string_view field) const {
        JavaValue value = GetValue(field);
        if (!value.ConvertibleTo(JavaTypeOf<T>::value))
            ThrowWrongResultType(value, JavaTypeOf<T>::value, className(), field);
        return value.As<T>();
    }
    JavaValue GetValue(std::string_view field) const;
    void Set(std::string_view field, const JavaValue& value) const;

private:
    static JavaObject WrapNative(std::string_view className, std::shared_ptr<void> native,
                                 std::type_index type);
    JavaInstance& Require(std::string_view member) const;

    std::shared_ptr<JavaInstance> instance_;
};

// For stand-in methods whose Java parameter is a specific class: a non-null argument of
// another class throws java.lang.NoSuchMethodError naming `method` ("android.content.
// Intent.setData") and the argument's class, as the real bridge finds no such signature.
void RequireArgumentType(const JavaObject& argument, std::string_view typeName,
                         std::string_view method);

}  // namespace platform::android
