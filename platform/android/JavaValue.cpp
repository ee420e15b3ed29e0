#include "platform/android/JavaValue.h"

#include <cassert>

#include "platform/android/JavaException.h"
#include "platform/android/JavaInstance.h"
#include "platform/android/JavaObject.h"

namespace platform::android {

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Null:
            return "null";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::Double:
            return "double";
        case JavaType::String:
            return "String";
        case JavaType::Object:
            return "Object";
        case JavaType::Void:
            return "void";
        case JavaType::Any:
            return "any";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new JavaType lacks a case.
    return "?";
}

// A null object leaves value_ at std::monostate, so it reads as Null and not as an Object holding
// an empty pointer.
JavaValue::JavaValue(const JavaObject& object) {
    if (object) value_ = object.instance();
}

JavaType JavaValue::type() const {
    // The order of the alternatives in value_.
    static constexpr JavaType kTypes[] = {JavaType::Null,   JavaType::Boolean, JavaType::Int,
                                          JavaType::Long,   JavaType::Float,   JavaType::Double,
                                          JavaType::String, JavaType::Object};
    // A value holding the std::int32_t 5 has index 2, and kTypes[2] is Int. Reordering or
    // extending the variant needs the same change in the table, or values report the wrong type.
    return kTypes[value_.index()];
}

bool JavaValue::ConvertibleTo(JavaType target) const {
    const JavaType from = type();
    switch (target) {
        case JavaType::Any:
            return true;
        case JavaType::Boolean:
            return from == JavaType::Boolean;
        case JavaType::Int:
            return from == JavaType::Int;
        case JavaType::Long:
            return from == JavaType::Int || from == JavaType::Long;
        case JavaType::Float:
            return from == JavaType::Int || from == JavaType::Long || from == JavaType::Float;
        case JavaType::Double:
            return from == JavaType::Int || from == JavaType::Long || from == JavaType::Float ||
                   from == JavaType::Double;
        case JavaType::String:
            return from == JavaType::String || from == JavaType::Null;
        case JavaType::Object:
            return from == JavaType::Object || from == JavaType::Null;
        case JavaType::Null:
        case JavaType::Void:
            return false;
    }
    return false;
}

JavaValue JavaValue::ConvertedTo(JavaType target) const {
    assert(ConvertibleTo(target));
    switch (target) {
        case JavaType::Long:
            return JavaValue(As<std::int64_t>());
        case JavaType::Float:
            return JavaValue(As<float>());
        case JavaType::Double:
            return JavaValue(As<double>());
        default:
            return *this;
    }
}

template <>
bool JavaValue::As<bool>() const {
    assert(ConvertibleTo(JavaType::Boolean));
    return std::get<bool>(value_);
}

template <>
std::int32_t JavaValue::As<std::int32_t>() const {
    assert(ConvertibleTo(JavaType::Int));
    return std::get<std::int32_t>(value_);
}

template <>
std::int64_t JavaValue::As<std::int64_t>() const {
    assert(ConvertibleTo(JavaType::Long));
    if (type() == JavaType::Int) return std::get<std::int32_t>(value_);
    return std::get<std::int64_t>(value_);
}

template <>
float JavaValue::As<float>() const {
    assert(ConvertibleTo(JavaType::Float));
    switch (type()) {
        case JavaType::Int:
            return static_cast<float>(std::get<std::int32_t>(value_));
        case JavaType::Long:
            return static_cast<float>(std::get<std::int64_t>(value_));
        default:
            return std::get<float>(value_);
    }
}

template <>
double JavaValue::As<double>() const {
    assert(ConvertibleTo(JavaType::Double));
    switch (type()) {
        case JavaType::Int:
            return std::get<std::int32_t>(value_);
        case JavaType::Long:
            return static_cast<double>(std::get<std::int64_t>(value_));
        case JavaType::Float:
            return std::get<float>(value_);
        default:
            return std::get<double>(value_);
    }
}

template <>
std::string JavaValue::As<std::string>() const {
    assert(ConvertibleTo(JavaType::String));
    if (isNull()) return {};
    return std::get<std::string>(value_);
}

template <>
JavaObject JavaValue::As<JavaObject>() const {
    assert(ConvertibleTo(JavaType::Object));
    if (isNull()) return {};
    return JavaObject(std::get<std::shared_ptr<JavaInstance>>(value_));
}

template <>
JavaValue JavaValue::As<JavaValue>() const {
    return *this;
}

// Names the types the arguments hold, not those a method declares: the values 7, null and "a" give
// "(int, null, String)", and an empty list gives "()".
std::string DescribeArgumentTypes(std::span<const JavaValue> args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += JavaTypeName(args[i].type());
    }
    return text + ")";
}

void ThrowWrongResultType(const JavaValue& result, JavaType expected, std::string_view className,
                          std::string_view member) {
    throw JavaException("java.lang.NoSuchMethodError",
                        std::string(className) + "." + std::string(member) + " gives " +
                            JavaTypeName(result.type()) + ", not " + JavaTypeName(expected));
}

}  // namespace platform::android
