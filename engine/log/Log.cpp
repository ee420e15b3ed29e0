/*
 * Every logging call ends in Keep, which echoes the line to standard error, appends it to a
 * bounded deque and counts it, all under one mutex. The readers take the same mutex and return
 * copies, so a caller can go through a result while other threads keep logging. The shared state
 * is built on first use, so code that runs during static initialisation can log too.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    long long count = 0;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    Keep(level, text, /*alwaysEcho=*/false);
}
void Log::Alert(LogLevel level, std::string_view text) {
    Keep(level, text, /*alwaysEcho=*/true);
}

void Log::Keep(LogLevel level, std::string_view text, bool alwaysEcho) {
    LogState& s = State();
    // Off the main thread the frame counter is not read at all; -1 stands in for it.
    long long frame = Time::IsMainThread() ? Time::frameCount() : -1;
    std::lock_guard lock(s.mutex);
    if (s.echo || alwaysEcho) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    s.entries.push_back({level, std::string(text), frame});
    if (s.entries.size() > kKeep) s.entries.pop_front();
    ++s.count;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

std::vector<LogEntry> Log::Recent(std::size_t count) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Capped so that the start iterator cannot fall before begin(): asking for 10 with 3 kept
    // returns those 3.
    std::size_t n = count < s.entries.size() ? count : s.entries.size();
    return {s.entries.end() - static_cast<std::ptrdiff_t>(n), s.entries.end()};
}

long long Log::Count() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.count;
}

bool Log::Contains(std::string_view needle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogEntry& e : s.entries) {
        if (e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.count = 0;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
