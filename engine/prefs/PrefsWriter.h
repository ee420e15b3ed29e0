#pragma once
// PrefsWriter: writes the prefs file on a thread of its own, so that a Set costs the main
// thread a hand-over and not a file write. It keeps its own copy of the values; each
// change handed over is applied to it in order, and whatever arrived during a write goes
// into the next one, so a burst of changes costs one or two writes. Every write stores a
// state the values were in at some moment. A write that fails is reported once per cause
// (on standard error even when the log is quiet); the values stay, and the next write that
// succeeds stores them all and says so.
//
// Set, Erase, Clear and Flush are called on the main thread.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsFile.h"

namespace engine::prefs {

// Reports a cause of failing writes as the writer does (for one found before it starts).
void ReportWriteFault(const std::string& fault);

class PrefsWriter {
public:
    // Starts the thread for <dir>/prefs.json, which holds `values` now. With `canWrite`
    // false the file must not be replaced and every write fails; `reportedFault` is a
    // cause of failure already reported.
    PrefsWriter(std::filesystem::path dir, Values values, bool canWrite, std::string reportedFault);
    // Writes what is still pending (one try), then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void Set(std::string key, Value value);
    // The settings as one change: no write holds some of them without the others.
    void SetAll(std::vector<std::pair<std::string, Value>> settings);
    void Erase(std::string key);
    void Clear();
    // Returns once every change handed over before the call is in the file (true) or a
    // write that held them all has failed (false). Tries again if an earlier write failed.
    bool Flush();

private:
    struct Erasure {
        std::string key;
    };
    struct Clearing {};
    struct Setting {
        std::string key;
        Value value;
    };
    using Change = std::variant<Setting, Erasure, Clearing>;

    void HandOver(Change change);
    void Run();
    void Apply(Change& change);
    bool Write();
    void ReportFault(const std::string& fault);

    const std::filesystem::path dir_;
    const bool canWrite_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // Guarded by mutex_.
    std::vector<Change> pending_;
    std::uint64_t handedOver_ = 0;  // changes handed over so far
    std::uint64_t durable_ = 0;     // changes that a successful write holds
    std::uint64_t flushWanted_ = 0;
    std::uint64_t flushServed_ = 0;  // the last Flush ticket a finished write saw
    bool stop_ = false;

    // The writer thread's own.
    Values values_;
    std::string reportedFault_;

    std::thread thread_;  // last: starts once everything above is set
};

}  // namespace engine::prefs
