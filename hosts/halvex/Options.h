#pragma once
// Options: the command line of the halvex executable, and the "#! …" lines of a script,
// which give the options its launch needs.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/AppHost.h"

namespace hosts {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool transcript = false;
    bool quiet = false;
    std::string script;  // a file, or "-" for standard input
    double speed = 1;    // a script in the window runs this many times faster than real time
    std::filesystem::path screenshots;  // empty: no screenshots of screen changes
    HostOptions host;
};

// Parses the words after the program name ("--scene Main", "--scene=Main"); on a bad
// option returns nullopt with `error` set. Checks nothing across options.
std::optional<Options> ParseOptions(const std::vector<std::string>& words, std::string& error);
// The command line: ParseOptions, then the rules across options (--headless needs
// --script, --script needs --headless until there is a window).
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
// A script's "#! …" words under the command line's options: the command line wins for
// every option it gives; device settings of both apply, the script's first. Options that
// choose what runs (--script, --headless, --help, --version) are refused in a script.
std::optional<Options> WithScriptOptions(const Options& commandLine,
                                         const std::vector<std::string>& words, std::string& error);
std::string OptionsHelp();
std::string VersionText();

}  // namespace hosts
