#pragma once
// Options: the command line of the halvex executable.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/AppHost.h"

namespace hosts {

struct Options {
    bool headless = false;
    bool help = false;
    bool transcript = false;
    bool quiet = false;
    std::string script;  // a file, or "-" for standard input
    double speed = 1;    // a script in the window runs this many times faster than real time
    std::filesystem::path screenshots;  // empty: no screenshots of screen changes
    HostOptions host;
};

// Parses argv; on a bad option returns nullopt with `error` set.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string OptionsHelp();

}  // namespace hosts
