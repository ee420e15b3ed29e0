#pragma once
// Options: the command line of the halvex executable, and the "#! …" lines of a script,
// which give the options its launch needs.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/AppHost.h"

namespace hosts {

// Where the phone's clock starts in a scripted run (the demo too), unless the command
// line or the script sets `clock`; local time at the default UTC+8.
inline constexpr const char* kScriptClockStart = "2025-01-01 09:00:00";

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool transcript = false;
    bool quiet = false;
    bool manpage = false;
    // --complete: the shell's words, the last one the word being completed.
    std::optional<std::vector<std::string>> complete;
    std::string script;  // a file, or "-" for standard input
    double speed = 1;    // a script in the window runs this many times faster than real time
    std::filesystem::path screenshots;  // empty: no screenshots of screen changes
    std::string record;  // the window's session script (Record, and at the close); empty: none
    // --export-world NAME|FILE OUT.glb: write that world as glTF and run nothing.
    std::string exportWorld;
    std::filesystem::path exportTo;
    HostOptions host;
};

// One option of the command line, as --help and the manual page show it.
struct OptionRow {
    const char* name;      // "--script"
    const char* alias;     // "-h", or null
    const char* argument;  // "FILE|-", or null for a switch
    const char* help;      // the lines of --help, '\n' between them
};

struct ExitCodeRow {
    int code;
    const char* meaning;  // '\n' between lines, as for OptionRow::help
};

// Every option, in the order of --help.
std::span<const OptionRow> OptionRows();
// The row of an option's name or alias, or null.
const OptionRow* FindOption(std::string_view name);
// "-h, --help", "--script FILE|-".
std::string OptionHead(const OptionRow& row);
std::span<const ExitCodeRow> ExitCodes();
// The paragraphs --help prints after the options.
std::span<const char* const> OptionNotes();

// Parses the words after the program name ("--scene Main", "--scene=Main"); on a bad
// option returns nullopt with `error` set. Checks nothing across options.
std::optional<Options> ParseOptions(const std::vector<std::string>& words, std::string& error);
// The command line: ParseOptions, then the rules across options (--headless needs
// --script, --loop needs --play).
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
// A script's "#! …" words under the command line's options: the command line wins for
// every option it gives; device settings of both apply, the script's first. Options that
// choose what runs (--script, --headless, --help, --version, --manpage, --complete) are
// refused in a script.
std::optional<Options> WithScriptOptions(const Options& commandLine,
                                         const std::vector<std::string>& words, std::string& error);
std::string OptionsHelp();
// "1.0.0", the project's version.
std::string_view Version();
std::string VersionText();

}  // namespace hosts
