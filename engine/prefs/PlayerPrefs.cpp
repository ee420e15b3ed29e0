/*
 * Answers every read from one in-memory map of typed values and passes each change on to a writer
 * for the file. A setter checks its input, updates the map, then hands the stored entry to the
 * writer; with no writer the map alone keeps the change. Open fills the map and starts the writer
 * from the same values, so later changes must reach both. Close drops both together.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <signal.h>

#include <cmath>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs::Value;
using prefs::Values;

struct PrefsState {
    Values values;
    // Null: memory only.
    std::unique_ptr<prefs::PrefsWriter> writer;
};

PrefsState& State() {
    // Built on first use, so calls made before Open find an empty map and no writer.
    static PrefsState state;
    return state;
}

// The values of <dir>/prefs.json; a broken file is moved aside, or, when it cannot be,
// `canWrite` turns false so that it is never replaced.
Values Load(const fs::path& dir, bool& canWrite) {
    fs::path file = prefs::FilePath(dir);
    std::string text;
    std::string why;
    prefs::ReadResult read = prefs::ReadFile(file, text, why);
    // Returns before the move aside and leaves `canWrite` as it was, so a first run can still
    // create the file.
    if (read == prefs::ReadResult::Missing) return {};
    if (read == prefs::ReadResult::Read) {
        // Text that does not parse falls through to the same handling as a file that could not be
        // read.
        if (std::optional<Values> values = prefs::Parse(text, why)) return std::move(*values);
    }
    fs::path aside;
    std::string moveWhy;
    if (prefs::MoveAside(file, aside, moveWhy)) {
        Log::Error("[Prefs] Cannot read " + file.string() + " (" + why + "); moved it to " +
                   aside.filename().string() + " and starting with empty prefs");
    } else {
        canWrite = false;
        Log::Error("[Prefs] Cannot read " + file.string() + " (" + why + ") nor move it aside (" +
                   moveWhy + "); prefs stay in memory");
    }
    return {};
}

// The stored entry of `key`, now holding `value`.
template <typename T>
const std::pair<const std::string, Value>& Put(std::string_view key, T value) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        it = s.values.emplace(std::string(key), std::move(value)).first;
    } else {
        // Replaces the type along with the value: a key holding int 3 and then set to 1.5f is a
        // float from here on.
        it->second = std::move(value);
    }
    return *it;
}

template <typename T>
void Set(std::string_view key, T value) {
    // Both names refer to the map's own entry, so the writer is given exactly what later reads
    // will see.
    const auto& [stored, now] = Put(key, std::move(value));
    if (PrefsState& s = State(); s.writer) s.writer->Set(stored, now);
}

template <typename T>
const T* Find(std::string_view key) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    // Null for an absent key and for another type alike: with int 3 stored, GetFloat returns its
    // default although HasKey is true.
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool AcceptKey(std::string_view key) {
    if (prefs::IsUtf8(key)) return true;
    Log::Warning("[Prefs] Key is not valid UTF-8; nothing stored");
    return false;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // Comes first so that pending changes go to the old folder and none of its values mix with the
    // new ones.
    Close();
    // A file-size limit must make a write fail (EFBIG, reported), not kill the app.
    ::signal(SIGXFSZ, SIG_IGN);
    PrefsState& s = State();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        // Worded as the writes will word it, so the cause is reported once.
        const std::string fault = "Cannot write " + prefs::FilePath(dataDir).string() +
                                  ": cannot create " + dataDir.string() + ": " + ec.message();
        prefs::ReportWriteFault(fault);
        // Close has emptied the map, so the writer starts from empty values too.
        s.writer = std::make_unique<prefs::PrefsWriter>(dataDir, Values{}, true, fault);
        return;
    }
    // Done while this process has no writer, so no write of its own is under way.
    prefs::RemoveStaleTemps(dataDir);
    bool canWrite = true;
    s.values = Load(dataDir, canWrite);
    // Made last, because Load settles both the starting values and `canWrite`.
    s.writer = std::make_unique<prefs::PrefsWriter>(dataDir, s.values, canWrite, std::string());
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    s.writer.reset();  // writes what is pending first
    s = PrefsState{};
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (AcceptKey(key)) Set(key, value);
}

void PlayerPrefs::SetInts(std::span<const std::string_view> keys, int value) {
    std::vector<std::pair<std::string, Value>> changes;
    for (std::string_view key : keys) {
        // A refused key is skipped and the rest are still set. Each entry is copied, so the batch
        // does not depend on the map.
        if (AcceptKey(key)) changes.emplace_back(Put(key, value));
    }
    // One call for the whole batch; calling Set per key would let a write fall between two of
    // them.
    if (PrefsState& s = State(); s.writer) s.writer->SetAll(std::move(changes));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!AcceptKey(key)) return;
    // Checked before the map is touched, so the key keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Warning("[Prefs] " + std::string(key) + ": a non-finite float cannot be stored");
        return;
    }
    Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey(key)) return;
    if (!prefs::IsUtf8(value)) {
        Log::Warning("[Prefs] " + std::string(key) + ": value is not valid UTF-8; nothing stored");
        return;
    }
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = State();
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
    // Handed over even when absent: like any write, it retries one that failed.
    if (s.writer) s.writer->Erase(std::string(key));
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    s.values.clear();
    if (s.writer) s.writer->Clear();
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    return !s.writer || s.writer->Flush();
}

std::string PlayerPrefs::Snapshot() {
    // Taken from the map, so it includes changes that are not yet in the file.
    return prefs::Snapshot(State().values);
}

}  // namespace engine
