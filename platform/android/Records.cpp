/*
 * Keeps a process-wide list of events, each a kind with named text fields, and renders them as
 * text lines. Writers append through Add(); readers get copies, so later changes to the list don't
 * reach them. One mutex guards the list and the count of cleared records, which together number
 * the records.
 */
#include "platform/android/Records.h"

#include <nlohmann/json.hpp>

namespace platform::android {

std::string Record::Field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return {};
}

std::string Record::line() const {
    std::string text = kind;
    for (const auto& [key, value] : fields) {
        text += ' ';
        text += key;
        text += '=';
        // Replacement of broken UTF-8 keeps a bad text from ending the dump.
        text +=
            nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text;
}

Records& Records::Get() {
    static Records records;
    return records;
}

void Records::Add(Record record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

std::vector<Record> Records::all() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<Record> Records::OfKind(std::string_view kind) const {
    std::lock_guard lock(mutex_);
    std::vector<Record> out;
    for (const Record& r : records_) {
        if (r.kind == kind) out.push_back(r);
    }
    return out;
}

std::vector<std::string> Records::lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(records_.size());
    // line() takes no lock itself, so calling it with the mutex held cannot deadlock.
    for (const Record& r : records_) out.push_back(r.line());
    return out;
}

void Records::Clear() {
    std::lock_guard lock(mutex_);
    cleared_ += records_.size();
    records_.clear();
}

std::vector<Record> Records::Since(std::uint64_t first, std::uint64_t& next) const {
    std::lock_guard lock(mutex_);
    next = cleared_ + records_.size();
    // A record's number is cleared_ plus its index. With 3 cleared and 2 kept, the numbers are 3
    // and 4 and next is 5: first = 4 skips one, first = 1 starts at the oldest kept, first = 5
    // returns nothing.
    const std::uint64_t from = first > cleared_ ? first - cleared_ : 0;
    if (from >= records_.size()) return {};
    return {records_.begin() + static_cast<std::ptrdiff_t>(from), records_.end()};
}

}  // namespace platform::android
