#pragma once
// Log: information, warning and error lines. Every line goes to standard error and is
// kept in memory so that scenario scripts and tests can check what was logged.
// Thread-safe: the ad SDK stand-in and the web client log from their own threads.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    long long frame;  // frame count when logged; -1 off the main thread's frames
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // A line that reaches standard error even with the echo off: for faults that lose the
    // user's data unless somebody acts (a full disk), which no --quiet may hide.
    static void Alert(LogLevel level, std::string_view text);

    // Lines kept in memory, oldest first; at most kKeep lines, the oldest dropped first.
    static std::vector<LogEntry> Entries();
    // The last `count` lines, oldest first.
    static std::vector<LogEntry> Recent(std::size_t count);
    // Total number of lines written since start (or the last Clear), dropped ones included.
    static long long Count();
    // True when any kept line contains `needle`.
    static bool Contains(std::string_view needle);
    static void Clear();

    // Standard error output can be silenced (tests); the memory copy is always kept.
    static void SetEcho(bool echo);

    static constexpr std::size_t kKeep = 5000;

private:
    static void Keep(LogLevel level, std::string_view text, bool alwaysEcho);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
