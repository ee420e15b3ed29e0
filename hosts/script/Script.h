#pragma once
// Script: a scenario for the headless runner, one command a line, '#' comments.
// Parsing checks the shape of each line (known command, argument count, numbers, a
// regular expression that compiles), pairs each `repeat` with its `end` and reads
// `include`d files in place; the runner resolves nodes and device keys when the line runs.
// Lines "#! OPTIONS" of the script itself are kept as command-line words.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

struct CommandRow;

struct Command {
    int line = 0;                     // 1-based line in its file
    std::string file;                 // the file it came from, as the user names it; may be empty
    std::string name;                 // "tap", "expect-text", …
    const CommandRow* row = nullptr;  // its row of the CommandTable
    std::vector<std::string> args;    // words; a "quoted text" is one word
    std::string text;                 // the arguments as one text (words joined by spaces)
    std::string subject;              // `text` without a trailing MAX or COUNT
    std::optional<double> limit;      // the trailing MAX seconds or COUNT, when given
    std::vector<double> numbers;      // the numeric arguments of pose, aim, tap-at, …
    std::size_t jump = 0;             // repeat: index of its end; end: index of its repeat

    // "run.scn: line 12", or "openings/consent.scn: line 3" for an included line.
    std::string Where() const;
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string file;  // the file at fault; empty: an unnamed script
    std::string Where() const;
};

class Script {
public:
    // Parses `source`, read from the file the user calls `name`; `dir` is where `include`
    // looks for files, and its files are named beside `name`. On the first bad line
    // returns nullopt and fills `error`; so too past kMaxScriptLines, or when memory runs
    // out while reading (the line at which it did).
    static std::optional<Script> Parse(std::string_view source, ScriptError& error,
                                       const std::filesystem::path& dir = {},
                                       const std::string& name = {});
    const std::vector<Command>& commands() const { return commands_; }
    // The words of the script's own "#! …" lines, in order.
    const std::vector<std::string>& optionWords() const { return optionWords_; }

private:
    bool ParseInto(std::string_view source, const std::filesystem::path& dir,
                   const std::string& file, int depth, ScriptError& error);
    bool AddLine(std::vector<std::string> words, int lineNo, const std::filesystem::path& dir,
                 const std::string& file, int depth, ScriptError& error);

    std::vector<Command> commands_;
    std::vector<std::string> optionWords_;
    std::vector<std::size_t> openRepeats_;
};

// The most commands a script may hold once its includes are read in; `repeat` runs
// lines again without counting them again.
inline constexpr std::size_t kMaxScriptLines = 1'000'000;

// The longest wait a script may ask for: its frames still fit a whole number.
inline constexpr int kMaxSeconds = 10'000'000;
// Seconds of game time from 0 to kMaxSeconds, read with the engine's number parser.
bool TryParseSeconds(std::string_view word, double& seconds);

// Splits a line into words; "…" groups a word with spaces (\" and \\ escape inside).
// False on an unterminated quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);

}  // namespace hosts
