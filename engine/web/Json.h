#pragma once
// JSON reading into plain structs and writing them back, over nlohmann-json. Any thread;
// nothing here throws.
//
// A struct is made readable by declaring its members, next to it, with
//
//   struct ConfigResponse { int status = 0; std::string msg; };
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigResponse, status, msg)
//
// Read that way, a member missing from the JSON keeps the value the struct's default
// constructor gives it and extra members are ignored, as the engine's own JSON reader
// does; a member present with the wrong type fails the whole read.

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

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
