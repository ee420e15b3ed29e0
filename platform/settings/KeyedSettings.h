#pragma once
// KeyedSettings<Values>: a struct of settings behind one lock, changed and read by key
// through its SettingsTable (scripts, options, the side panel) and as typed values
// (platform code). Thread-safe: every access takes the lock, because the Android UI
// thread and the ad SDK's threads read settings too.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsTable.h"

namespace platform::settings {

template <class Values>
class KeyedSettings {
public:
    KeyedSettings(const KeyedSettings&) = delete;
    KeyedSettings& operator=(const KeyedSettings&) = delete;

    // Sets one key from its text form. An unknown key, a read-only key or a bad value
    // gives false with `error` naming the key and what it accepts; nothing changes then.
    bool Set(std::string_view key, std::string_view value, std::string& error) {
        std::lock_guard lock(mutex_);
        return table_.Set(values_, key, value, error);
    }
    // The key's value in the form Set() accepts; empty for an unknown key.
    std::string Get(std::string_view key) const {
        std::lock_guard lock(mutex_);
        return table_.Get(values_, key);
    }
    bool HasKey(std::string_view key) const { return table_.Find(key) != nullptr; }
    // Every key, in the table's order (grouped by subsystem).
    std::vector<std::string> keys() const { return table_.names(); }
    // Every key with what it accepts, for the simulator's controls.
    std::vector<KeySpec> specs() const { return table_.specs(); }

    Values values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    // Runs `f` with the values under the lock; `f` must not call back into this object.
    template <class F>
    auto Read(F f) const {
        std::lock_guard lock(mutex_);
        return f(static_cast<const Values&>(values_));
    }
    template <class F>
    void Update(F f) {
        std::lock_guard lock(mutex_);
        f(values_);
    }
    // Back to the defaults (a new run of the phone, tests).
    void Reset() {
        std::lock_guard lock(mutex_);
        values_ = {};
    }

protected:
    explicit KeyedSettings(const SettingsTable<Values>& table) : table_(table) {}
    ~KeyedSettings() = default;

    const SettingsTable<Values>& table_;
    mutable std::mutex mutex_;
    Values values_;
};

}  // namespace platform::settings
