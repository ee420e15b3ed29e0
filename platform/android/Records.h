#pragma once
// Records: what the phone was asked to do that a user would see or that left the app:
// toasts shown, activities started, and what later stand-ins add (torch switched, tone
// played, map opened, ...). Scripts read it as lines in the headless dump, tests by kind.
// One record for the process, like the engine's log. Thread-safe: toasts are recorded on
// the UI thread, ads on the SDK's threads.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::android {

struct Record {
    std::string kind;  // "toast", "activity", ...
    std::vector<std::pair<std::string, std::string>> fields;

    // The value of a field; empty when the record has none of that name.
    std::string Field(std::string_view name) const;
    // One line: the kind, then name="value" pairs in order, values in JSON string
    // notation: toast text="已保存" duration="long" time="2024-06-21 12:22:00"
    std::string line() const;
};

class Records {
public:
    static Records& Get();

    void Add(Record record);
    // Everything recorded, oldest first.
    std::vector<Record> all() const;
    std::vector<Record> OfKind(std::string_view kind) const;
    std::vector<std::string> lines() const;
    void Clear();
    // Records are numbered from 0 in the order they came, across Clear(). Those numbered
    // `first` on that are still kept, oldest first; `next` is set to the number the next
    // record gets, so a reader that passes it back sees each record once.
    std::vector<Record> Since(std::uint64_t first, std::uint64_t& next) const;

private:
    Records() = default;

    mutable std::mutex mutex_;
    std::vector<Record> records_;
    std::uint64_t cleared_ = 0;  // records removed by clear()
};

}  // namespace platform::android
