#pragma once
// JavaValue: one value crossing the Java bridge: null, boolean, int, long, float, double,
// String or an object reference. Conversions follow Java's widening rules (an int passes
// where a long, float or double is expected; a float where a double is), and a null passes
// where a String or an object is expected (a null String reads as the empty string on the
// engine side, as the engine's strings do). Plain value; safe to copy between threads.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform::android {

class JavaInstance;
class JavaObject;

enum class JavaType { Null, Boolean, Int, Long, Float, Double, String, Object, Void, Any };

// Java's own spelling of a type ("int", "String", ...), for messages.
const char* JavaTypeName(JavaType type);

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(int value) : value_(static_cast<std::int32_t>(value)) {}
    JavaValue(long value) : value_(static_cast<std::int64_t>(value)) {}
    JavaValue(long long value) : value_(static_cast<std::int64_t>(value)) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(const char* value) {
        if (value) value_ = std::string(value);  // a null char pointer is Java's null
    }
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(std::string_view value) : value_(std::string(value)) {}
    JavaValue(const JavaObject& object);

    JavaType type() const;
    bool isNull() const { return type() == JavaType::Null; }
    // True when this value may be passed where `target` is expected.
    bool ConvertibleTo(JavaType target) const;
    // The value widened to `target`; asserted convertible.
    JavaValue ConvertedTo(JavaType target) const;

    // Reads the value as T (bool, std::int32_t, std::int64_t, float, double, std::string,
    // JavaObject or JavaValue); asserted ConvertibleTo(JavaTypeOf<T>). Callers check first.
    template <class T>
    T As() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::shared_ptr<JavaInstance>>
        value_;
};

// The Java type of a C++ type on the bridge's boundary.
template <class T>
struct JavaTypeOf;
template <>
struct JavaTypeOf<void> {
    static constexpr JavaType value = JavaType::Void;
};
template <>
struct JavaTypeOf<bool> {
    static constexpr JavaType value = JavaType::Boolean;
};
template <>
struct JavaTypeOf<std::int32_t> {
    static constexpr JavaType value = JavaType::Int;
};
template <>
struct JavaTypeOf<std::int64_t> {
    static constexpr JavaType value = JavaType::Long;
};
template <>
struct JavaTypeOf<float> {
    static constexpr JavaType value = JavaType::Float;
};
template <>
struct JavaTypeOf<double> {
    static constexpr JavaType value = JavaType::Double;
};
template <>
struct JavaTypeOf<std::string> {
    static constexpr JavaType value = JavaType::String;
};
template <>
struct JavaTypeOf<JavaObject> {
    static constexpr JavaType value = JavaType::Object;
};
template <>
struct JavaTypeOf<JavaValue> {
    static constexpr JavaType value = JavaType::Any;
};

template <>
bool JavaValue::As<bool>() const;
template <>
std::int32_t JavaValue::As<std::int32_t>() const;
template <>
std::int64_t JavaValue::As<std::int64_t>() const;
template <>
float JavaValue::As<float>() const;
template <>
double JavaValue::As<double>() const;
template <>
std::string JavaValue::As<std::string>() const;
template <>
JavaObject JavaValue::As<JavaObject>() const;
template <>
JavaValue JavaValue::As<JavaValue>() const;

// "(Object, String, int)": the types of an argument list, for messages.
std::string DescribeArgumentTypes(std::span<const JavaValue> args);

// Throws java.lang.NoSuchMethodError for a member's result that cannot be read as
// `expected`: the member exists, but not with that result type.
[[noreturn]] void ThrowWrongResultType(const JavaValue& result, JavaType expected,
                                       std::string_view className, std::string_view member);

}  // namespace platform::android
