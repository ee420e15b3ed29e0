#pragma once
// SettingsTable<Values>: the keyed face of a struct of settings, as the simulated phone
// shows it to scripts, the `--device` option and the side panel. Each key has a name, a
// kind (for the typed JSON dump), a text of what it accepts, and a reader and a parser
// of its text form; a key without a parser is read-only. The table itself holds no
// values and takes no lock: its owner passes them in, under its own lock.
//
// Every table words its refusals the same way: an unknown key names the known ones, a
// bad value names the key and what it accepts.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/Parse.h"
#include "platform/settings/KeySpec.h"

namespace platform::settings {

// --- Text forms ---

// Numbers are read with the engine's parser (engine/text/Parse.h); it has no 64-bit
// whole numbers, so those are read here: decimal digits only.
bool ParseUint64(std::string_view text, std::uint64_t& out);

// The shortest text that reads back as `value`.
template <class T>
std::string Text(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
inline std::string Text(bool value) {
    return value ? "true" : "false";
}

// --- Refusals ---

// `unknown device key "KEY"; known keys: A B …`
std::string UnknownKeyError(std::string_view key, const std::vector<std::string>& known);

enum class ValueKind { Int, Float, Bool, Text };

// One enumeration value and its text.
template <class E>
struct Choice {
    E value;
    const char* text;
};

template <class Values>
class SettingsTable {
public:
    struct Key {
        std::string name;
        ValueKind kind;
        std::string accepted;  // what set() takes, for the refusal; empty: read-only
        std::function<std::string(const Values&)> get;
        // Parses and stores; false for a bad value (the caller discards the values then).
        std::function<bool(Values&, std::string_view)> set;
        // For controls: a number's range, a choice's values.
        double min = 0;
        double max = 0;
        std::vector<std::string> choices = {};
    };

    explicit SettingsTable(std::vector<Key> keys) : keys_(std::move(keys)) {}

    const Key* Find(std::string_view name) const {
        for (const Key& k : keys_) {
            if (k.name == name) return &k;
        }
        return nullptr;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Key& k : keys_) out.push_back(k.name);
        return out;
    }

    // Every key with what it accepts, in the table's order, for the simulator's controls.
    std::vector<KeySpec> specs() const {
        std::vector<KeySpec> out;
        for (const Key& k : keys_) {
            KeySpec spec{k.name, KeySpec::Kind::Text, !k.set, k.min, k.max, k.choices, k.accepted};
            if (!k.choices.empty()) {
                spec.kind = KeySpec::Kind::Choice;
            } else if (k.kind == ValueKind::Bool) {
                spec.kind = KeySpec::Kind::Bool;
            } else if (k.set && k.max > k.min) {
                spec.kind = k.kind == ValueKind::Int ? KeySpec::Kind::Int : KeySpec::Kind::Float;
            }
            out.push_back(std::move(spec));
        }
        return out;
    }

    // Sets `key` in a copy of `values` and stores the copy only when the value is good;
    // false with `error` set otherwise, and `values` is as it was.
    bool Set(Values& values, std::string_view key, std::string_view value,
             std::string& error) const {
        const Key* k = Find(key);
        if (!k) {
            error = UnknownKeyError(key, names());
            return false;
        }
        if (!k->set) {
            error =
                "device key " + k->name + " is read-only: it reports what the app or the phone did";
            return false;
        }
        Values changed = values;
        if (!k->set(changed, value)) {
            error = "bad value \"" + std::string(value) + "\" for device key " + k->name +
                    ": expected " + k->accepted;
            return false;
        }
        values = std::move(changed);
        return true;
    }

    // The key's value in the form Set() accepts; empty for an unknown key.
    std::string Get(const Values& values, std::string_view key) const {
        const Key* k = Find(key);
        return k ? k->get(values) : std::string();
    }

    // Every key and its value into `json`, numbers and booleans typed.
    void AddTo(nlohmann::ordered_json& json, const Values& values) const {
        for (const Key& k : keys_) {
            const std::string text = k.get(values);
            switch (k.kind) {
                case ValueKind::Int:
                    json[k.name] = std::stoll(text);
                    break;
                case ValueKind::Float:
                    json[k.name] = std::stod(text);
                    break;
                case ValueKind::Bool:
                    json[k.name] = text == "true";
                    break;
                case ValueKind::Text:
                    json[k.name] = text;
                    break;
            }
        }
    }

    // --- Keys of the common kinds ---

    static Key Int(std::string name, int Values::*member, int min, int max) {
        Key key{std::move(name), ValueKind::Int,
                "an integer from " + Text(min) + " to " + Text(max),
                [member](const Values& v) { return Text(v.*member); },
                [member, min, max](Values& v, std::string_view text) {
                    int value = 0;
                    if (!engine::TryParseInt(text, value) || value < min || value > max)
                        return false;
                    v.*member = value;
                    return true;
                }};
        key.min = min;
        key.max = max;
        return key;
    }

    // A number from `min` to `max`, stored as the member's type (float or double).
    template <class T>
    static Key Number(std::string name, T Values::*member, double min, double max,
                      std::string accepted) {
        Key key{std::move(name), ValueKind::Float, std::move(accepted),
                [member](const Values& v) { return Text(v.*member); },
                [member, min, max](Values& v, std::string_view text) {
                    double value = 0;
                    if (!engine::TryParseDouble(text, value) || value < min || value > max)
                        return false;
                    v.*member = static_cast<T>(value);
                    return true;
                }};
        key.min = min;
        key.max = max;
        return key;
    }

    static Key Bool(std::string name, bool Values::*member) {
        return {std::move(name), ValueKind::Bool, "true or false",
                [member](const Values& v) { return Text(v.*member); },
                [member](Values& v, std::string_view text) {
                    if (text != "true" && text != "false") return false;
                    v.*member = text == "true";
                    return true;
                }};
    }

    static Key NonEmptyText(std::string name, std::string Values::*member) {
        return {std::move(name), ValueKind::Text, "a non-empty text",
                [member](const Values& v) { return v.*member; },
                [member](Values& v, std::string_view text) {
                    if (text.empty()) return false;
                    v.*member = std::string(text);
                    return true;
                }};
    }

    // One of `choices`, by its text: "a, b or c".
    template <class E, std::size_t N>
    static Key Enum(std::string name, E Values::*member, const Choice<E> (&choices)[N]) {
        std::string accepted;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) accepted += i + 1 == N ? " or " : ", ";
            accepted += choices[i].text;
            texts.emplace_back(choices[i].text);
        }
        Key key{std::move(name), ValueKind::Text, std::move(accepted),
                [member, &choices](const Values& v) { return NameOf(v.*member, choices); },
                [member, &choices](Values& v, std::string_view text) {
                    for (const auto& c : choices) {
                        if (text == c.text) {
                            v.*member = c.value;
                            return true;
                        }
                    }
                    return false;
                }};
        key.choices = std::move(texts);
        return key;
    }

    // Readable, not settable: what the app or the phone did.
    static Key ReadOnly(std::string name, ValueKind kind,
                        std::function<std::string(const Values&)> get) {
        return {std::move(name), kind, "", std::move(get), nullptr};
    }

    template <class E, std::size_t N>
    static std::string NameOf(E value, const Choice<E> (&choices)[N]) {
        for (const auto& c : choices) {
            if (c.value == value) return c.text;
        }
        return "?";
    }

private:
    std::vector<Key> keys_;
};

}  // namespace platform::settings
