#pragma once
// JSON reading into plain structs and writing them back, over nlohmann-json. Any thread;
// FromJson and ToJson never throw (WholeNumber throws, inside a from_json).
//
// A struct is made readable by declaring its members, next to it, with
//
//   struct Reply { std::string msg; bool on = false; };
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reply, msg, on)
//
// Read that way, a member missing from the JSON keeps the value the struct's default
// constructor gives it and extra members are ignored, as the engine's own JSON reader
// does; a member present with the wrong type fails the whole read.
//
// nlohmann-json converts a number beyond an integer member's range with undefined
// behaviour, so a struct with integer or enumeration members reads them with WholeNumber
// in a from_json of its own (or, for an enumeration, from_json for the enumeration).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The number in `j` as a T. A fraction is cut off towards zero, as nlohmann-json does; a
// number outside T's range throws a type error, as a text in its place would.
template <std::integral T>
requires(!std::same_as<T, bool>) T WholeNumber(const nlohmann::json& j) {
    bool fits = true;
    if (j.is_number_unsigned()) {
        fits = std::in_range<T>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        fits = std::in_range<T>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
        // The upper bound is a power of two, exact as a double; NaN fails both tests.
        using Limits = std::numeric_limits<T>;
        const double value = j.get<double>();
        const double above = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        fits = std::trunc(value) >= static_cast<double>(Limits::min()) && value < above;
    }
    if (!fits) {
        throw nlohmann::json::type_error::create(
            302, "number " + j.dump() + " does not fit the member's range", &j);
    }
    return j.get<T>();
}

// Parses `text` and converts it into a T. Gives nullopt, with a readable reason in
// *error when asked for, when the text is not JSON (an empty text included) or does not
// fit T (for a struct: not an object, or a member of the wrong type).
template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    try {
        return nlohmann::json::parse(text).get<T>();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Writes `value` as compact JSON, or indented by four spaces when `pretty`. Text that is
// not valid UTF-8 is written with replacement characters instead of failing.
template <class T>
std::string ToJson(const T& value, bool pretty = false) {
    return nlohmann::json(value).dump(pretty ? 4 : -1, ' ', /*ensure_ascii=*/false,
                                      nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
