#include "hosts/halvex/Options.h"

#include <string_view>

#include "engine/text/Parse.h"
#include "hosts/headless/CommandTable.h"

#ifndef HALVEX_VERSION
#define HALVEX_VERSION "unknown"
#endif

namespace hosts {
namespace {

enum class Flag { Headless, Help, Version, Transcript, Quiet, Loop };

struct FlagOption {
    const char* name;
    Flag flag;
};

const FlagOption kFlags[] = {
    {"--headless", Flag::Headless},
    {"--help", Flag::Help},
    {"-h", Flag::Help},
    {"--version", Flag::Version},
    {"--transcript", Flag::Transcript},
    {"--quiet", Flag::Quiet},
    {"--loop", Flag::Loop},
};

const char* const kValued[] = {"--script",     "--data-dir",    "--assets", "--device",
                               "--world",      "--scene",       "--play",   "--shake",
                               "--shake-seed", "--screenshots", "--speed"};

void SetFlag(Options& o, Flag flag) {
    switch (flag) {
        case Flag::Headless:
            o.headless = true;
            break;
        case Flag::Help:
            o.help = true;
            break;
        case Flag::Version:
            o.version = true;
            break;
        case Flag::Transcript:
            o.transcript = true;
            break;
        case Flag::Quiet:
            o.quiet = true;
            break;
        case Flag::Loop:
            o.host.playLoops = true;
            break;
    }
}

// Empty, or why the value is refused.
std::string SetValue(Options& o, std::string_view name, const std::string& value) {
    if (name == "--script") o.script = value;
    if (name == "--data-dir") o.host.dataDir = value;
    if (name == "--assets") o.host.assetsDir = value;
    if (name == "--device") o.host.deviceSettings.push_back(value);
    if (name == "--world") o.host.world = value;
    if (name == "--scene") o.host.firstScene = value;
    if (name == "--screenshots") o.screenshots = value;
    if (name == "--play") o.host.play = value;
    if (name == "--shake") o.host.shake = value;
    if (name == "--shake-seed") {
        int seed = 0;
        if (!engine::TryParseInt(value, seed) || seed < 0)
            return "--shake-seed needs a whole number >= 0";
        o.host.shakeSeed = static_cast<std::uint64_t>(seed);
    }
    // A number the parser refuses is marked out of range, for the check after the loop.
    if (name == "--speed" && !engine::TryParseDouble(value, o.speed)) o.speed = -1;
    return {};
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& words, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        const std::size_t eq = word.find('=');
        const std::string_view name = word.starts_with("--") ? word.substr(0, eq) : word;
        bool known = false;
        for (const FlagOption& f : kFlags) {
            if (word != f.name) continue;
            SetFlag(o, f.flag);
            known = true;
        }
        for (const char* valued : kValued) {
            if (name != valued) continue;
            known = true;
            if (eq == std::string_view::npos && i + 1 >= words.size()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            error = SetValue(
                o, name,
                eq != std::string_view::npos ? std::string(word.substr(eq + 1)) : words[++i]);
            if (!error.empty()) return std::nullopt;
        }
        if (!known) {
            error = "unknown option '" + std::string(word) + "' (see --help)";
            return std::nullopt;
        }
    }
    if (!(o.speed > 0) || o.speed > 1000) {
        error = "--speed needs a number above 0, at most 1000";
        return std::nullopt;
    }
    return o;
}

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    std::vector<std::string> words(argv + 1, argv + argc);
    auto o = ParseOptions(words, error);
    if (!o || o->help || o->version) return o;
    if (o->host.playLoops && o->host.play.empty()) {
        error = "--loop needs --play FILE";
        return std::nullopt;
    }
    if (o->headless && o->script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return o;
}

std::optional<Options> WithScriptOptions(const Options& commandLine,
                                         const std::vector<std::string>& words,
                                         std::string& error) {
    auto fromScript = ParseOptions(words, error);
    if (!fromScript) return std::nullopt;
    if (!fromScript->script.empty() || fromScript->headless || fromScript->help ||
        fromScript->version) {
        error = "#! lines may not choose what runs (--script, --headless, --help, --version)";
        return std::nullopt;
    }
    Options o = commandLine;
    const HostOptions& s = fromScript->host;
    o.transcript = o.transcript || fromScript->transcript;
    o.quiet = o.quiet || fromScript->quiet;
    if (o.screenshots.empty()) o.screenshots = fromScript->screenshots;
    if (o.host.dataDir.empty()) o.host.dataDir = s.dataDir;
    if (o.host.assetsDir.empty()) o.host.assetsDir = s.assetsDir;
    if (o.host.world.empty()) o.host.world = s.world;
    if (o.host.firstScene.empty()) o.host.firstScene = s.firstScene;
    o.host.deviceSettings = s.deviceSettings;
    o.host.deviceSettings.insert(o.host.deviceSettings.end(),
                                 commandLine.host.deviceSettings.begin(),
                                 commandLine.host.deviceSettings.end());
    return o;
}

std::string VersionText() {
    return std::string("halvex ") + HALVEX_VERSION + "\n";
}

std::string OptionsHelp() {
    return "usage: halvex [options]\n"
           "\n"
           "  --headless            run without a window, driven by a scenario script\n"
           "  --script FILE|-       the scenario to run (- reads standard input); without\n"
           "                        --headless it plays in the window\n"
           "  --speed N             play the script in the window N times faster\n"
           "  --transcript          print each screen the app shows as it changes, and the log\n"
           "  --quiet               keep log lines off standard error\n"
           "  --screenshots DIR     save each screen change as DIR/NNNN-<scene>.png, with\n"
           "                        an index.html contact sheet beside them\n"
           "  --data-dir DIR        where the app keeps its preferences (default: a fresh\n"
           "                        folder for the run, removed at exit)\n"
           "  --assets DIR          the packaged assets (default: found beside the program)\n"
           "  --device KEY=VALUE    set the simulated phone (repeatable; see docs/device.md)\n"
           "  --world FILE|NAME     the virtual world the AR camera sees: a world file, or an\n"
           "                        asset under worlds/ (default worlds/room; see docs/worlds.md)\n"
           "  --scene NAME          start in scene NAME instead of the splash screen\n"
           "  --play FILE           move the phone along a recorded path (TUM format) from\n"
           "                        the world's phone start; it stops at the end\n"
           "  --loop                the path played starts over at its end\n"
           "  --shake FILE          a hand's tremor, taken from a recorded path, on every\n"
           "                        pose the script sets\n"
           "  --shake-seed N        where in the path the tremor starts (default 1)\n"
           "  --version             the program's version\n"
           "  --help                this text\n"
           "\n"
           "Every option also takes the form --option=value. A script's own \"#! OPTIONS\"\n"
           "lines add options; the command line wins over them. NAME.prefs.json beside a\n"
           "script NAME.scn (or NAME.1.scn …) seeds a data folder that has no preferences.\n"
           "Without --headless the simulator opens a window when there is a display (X11 or\n"
           "Wayland). Without one, the built-in demo runs headless with a transcript and\n"
           "saves its screens (to --screenshots DIR, default halvex-demo-screens in the\n"
           "temporary folder).\n"
           "\n"
           "Exit codes:\n"
           "  0    every line ran and every expectation held\n"
           "  1    an expectation failed\n"
           "  2    the script or the command line is wrong (bad line, unknown command or\n"
           "       option, missing node, bad device key, unreadable file)\n"
           "  130  interrupted (Ctrl-C)\n"
           "\n"
           "Scenario commands (every wait-for gives up after MAX seconds, default 60; see\n"
           "docs/scenarios.md):\n" +
           CommandTable::Usage();
}

}  // namespace hosts
