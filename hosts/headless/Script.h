#pragma once
// Script: a scenario for the headless runner, one command a line, '#' comments.
// Parsing only checks the shape of each line (known command, argument count, numbers);
// the runner resolves nodes and device keys when the line runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

struct Command {
    int line = 0;                   // 1-based line in the script
    std::string name;               // "tap", "expect-text", …
    std::vector<std::string> args;  // words; a "quoted text" is one word
    std::string text;               // the arguments as one text (words joined by spaces)
};

struct ScriptError {
    int line;
    std::string message;
};

class Script {
public:
    // Parses `source`; on the first bad line returns nullopt and fills `error`.
    static std::optional<Script> Parse(std::string_view source, ScriptError& error);
    const std::vector<Command>& commands() const { return commands_; }

    // The command table, for --help and docs.
    static std::string Usage();

private:
    std::vector<Command> commands_;
};

// The longest wait a script may ask for: its frames still fit a whole number.
inline constexpr int kMaxSeconds = 10'000'000;
// Seconds of game time from 0 to kMaxSeconds, read with the engine's number parser.
bool TryParseSeconds(std::string_view word, double& seconds);

// Splits a line into words; "…" groups a word with spaces (\" and \\ escape inside).
// False on an unterminated quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);

}  // namespace hosts
