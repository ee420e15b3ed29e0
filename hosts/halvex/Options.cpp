/*
 * Turns command-line words into an Options value and prints the same option table as help. One
 * table drives both directions: ParseOptions looks words up with FindOption and stores them
 * through SetFlag or SetValue, while OptionsHelp walks the rows in order. ParseCommandLine adds
 * the rules that span several options, and WithScriptOptions later lays a script's own words under
 * the result, so it needs the parsed command line first. Failure is an empty optional with the
 * reason in `error`. The tables are static and constant, so the spans and row pointers handed out
 * stay valid.
 */
#include "hosts/halvex/Options.h"

#include <cassert>
#include <string_view>

#include "engine/text/Parse.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/CommandTable.h"

#ifndef HALVEX_VERSION
// Stands in when the build defines no version, so the file still compiles and Version() returns
// "unknown".
#define HALVEX_VERSION "unknown"
#endif

namespace hosts {
namespace {

// The order is the order of --help and of the manual page.
const OptionRow kOptions[] = {
    {"--headless", nullptr, nullptr, "run without a window, driven by a scenario script"},
    {"--script", nullptr, "FILE|-",
     "the scenario to run (- reads standard input); without\n--headless it plays in the window"},
    {"--speed", nullptr, "N", "play the script in the window N times faster"},
    {"--show-planes", nullptr, nullptr,
     "draw the recognised planes and the aim's hit point over the\ncamera image, in the window "
     "and in screenshots"},
    {"--record", nullptr, "FILE",
     "in the window: where Record writes the session from\nlaunch to now; also written there "
     "when the window closes"},
    {"--transcript", nullptr, nullptr,
     "print each screen the app shows as it changes, and the log"},
    {"--quiet", nullptr, nullptr, "keep log lines off standard error"},
    {"--screenshots", nullptr, "DIR",
     "save each screen change as DIR/NNNN-<scene>.png, with\nan index.html contact sheet beside "
     "them"},
    {"--data-dir", nullptr, "DIR",
     "where the app keeps its preferences (default: a fresh\nfolder for the run, removed at exit)"},
    {"--assets", nullptr, "DIR", "the packaged assets (default: found beside the program)"},
    {"--device", nullptr, "KEY=VALUE", "set the simulated phone (repeatable; see docs/device.md)"},
    {"--world", nullptr, "FILE|NAME",
     "the virtual world the AR camera sees: a world file (JSON,\n.gltf, .glb or .obj), or an asset "
     "under worlds/ (default\nworlds/room; see docs/worlds.md)"},
    {"--export-world", nullptr, "NAME|FILE OUT.glb",
     "write that world (an asset name or a world file) as a\nbinary glTF file and exit"},
    {"--scene", nullptr, "NAME", "start in scene NAME instead of the splash screen"},
    {"--play", nullptr, "FILE",
     "move the phone along a recorded path (TUM format) from\nthe world's phone start; it stops "
     "at the end"},
    {"--loop", nullptr, nullptr, "the path played starts over at its end"},
    {"--shake", nullptr, "FILE",
     "a hand's tremor, taken from a recorded path, on every\npose the script sets"},
    {"--shake-seed", nullptr, "N", "where in the path the tremor starts (default 1)"},
    {"--random-seed", nullptr, "N",
     "the app's random draws (colour plates, vision chart) are\nthe same on every run (default: "
     "fresh on every run)"},
    {"--version", nullptr, nullptr, "the program's version"},
    {"--help", "-h", nullptr, "print this help"},
    {"--manpage", nullptr, nullptr, "print the manual page (roff)"},
    {"--complete", nullptr, "WORD...",
     "print what the last WORD can become after the words before\nit, one a line, for the "
     "shell's Tab completion (the rest of\nthe line is its words)"},
};

// The numbers come from Runner's constants, so the help follows if one changes; the array order is
// the printed order.
const ExitCodeRow kExitCodes[] = {
    {Runner::kOk, "every line ran and every expectation held"},
    {Runner::kExpectationFailed, "an expectation failed"},
    {Runner::kScriptError,
     "the script or the command line is wrong (bad line, unknown command or\noption, missing "
     "node, bad device key, unreadable file)"},
    {Runner::kInterrupted, "interrupted (Ctrl-C)"},
};

// The lines of --help after the options; each paragraph is also one of the manual page.
const char* const kNotes[] = {
    "Every option also takes the form --option=value. A script's own \"#! OPTIONS\"\n"
    "lines add options; the command line wins over them. NAME.prefs.json beside a\n"
    "script NAME.scn (or NAME.1.scn …) seeds a data folder that has no preferences.",
    "Without --headless the simulator opens a window when there is a display (X11 or\n"
    "Wayland). Without one, the built-in demo runs headless with a transcript and\n"
    "saves its screens (to --screenshots DIR, default halvex-demo-screens in the\n"
    "temporary folder).",
};

// Sets the switch `name`; every switch of the table has its field here.
void SetFlag(Options& o, std::string_view name) {
    // Compares against the table's long names only. ParseOptions passes row->name, so "-h" arrives
    // here as "--help".
    bool* flag = name == "--headless"      ? &o.headless
                 : name == "--help"        ? &o.help
                 : name == "--version"     ? &o.version
                 : name == "--transcript"  ? &o.transcript
                 : name == "--quiet"       ? &o.quiet
                 : name == "--loop"        ? &o.host.playLoops
                 : name == "--show-planes" ? &o.host.showPlanes
                 : name == "--manpage"     ? &o.manpage
                                           : nullptr;
    // With NDEBUG the assertion disappears, and the null test below then keeps a switch without a
    // field from writing through a null pointer; it is ignored instead.
    assert(flag && "a switch of the table without a field");
    if (flag) *flag = true;
}

// `text` with every line after the first indented to `column`.
std::string Indented(std::string_view text, std::size_t column) {
    std::string out;
    // Only the breaks grow: "a\nb" at column 2 becomes "a\n  b". The first line stays as it is
    // because the caller has already written what stands before it.
    for (char c : text) out += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return out;
}

// Empty, or why the value is refused.
std::string SetValue(Options& o, std::string_view name, const std::string& value) {
    // At most one of these tests matches, and a name that matches none is accepted without effect,
    // so a new row with an argument needs its line here. --export-world and --complete never
    // arrive, since ParseOptions handles them itself. Plain assignment means the last of several
    // repeats counts.
    if (name == "--script") o.script = value;
    if (name == "--data-dir") o.host.dataDir = value;
    if (name == "--assets") o.host.assetsDir = value;
    // Repeats add up here, in the order given, instead of replacing each other.
    if (name == "--device") o.host.deviceSettings.push_back(value);
    if (name == "--world") o.host.world = value;
    if (name == "--scene") o.host.firstScene = value;
    if (name == "--screenshots") o.screenshots = value;
    if (name == "--record") o.record = value;
    if (name == "--play") o.host.play = value;
    if (name == "--shake") o.host.shake = value;
    if (name == "--shake-seed") {
        int seed = 0;
        // The sign is checked before the cast below, which would turn -1 into a huge unsigned
        // seed.
        if (!engine::TryParseInt(value, seed) || seed < 0)
            return "--shake-seed needs a whole number >= 0";
        o.host.shakeSeed = static_cast<std::uint64_t>(seed);
    }
    if (name == "--random-seed") {
        int seed = 0;
        if (!engine::TryParseInt(value, seed) || seed < 0)
            return "--random-seed needs a whole number >= 0";
        o.host.randomSeed = static_cast<std::uint64_t>(seed);
    }
    // A number the parser refuses is marked out of range, for the check after the loop.
    if (name == "--speed" && !engine::TryParseDouble(value, o.speed)) o.speed = -1;
    return {};
}

}  // namespace

std::span<const OptionRow> OptionRows() {
    return kOptions;
}

std::span<const ExitCodeRow> ExitCodes() {
    return kExitCodes;
}

std::span<const char* const> OptionNotes() {
    return kNotes;
}

// Matches whole names only, so an abbreviation such as "--head" finds nothing. The alias is tested
// for null first because comparing a string_view with a null pointer is undefined.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name || (row.alias && name == row.alias)) return &row;
    }
    return nullptr;
}

// Walks the words once, with `i` moving past each value it consumes, and stops at the first bad
// one. Rules across options are left out because script lines are parsed here too.
std::optional<Options> ParseOptions(const std::vector<std::string>& words, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Only the first '=' splits the word, so "--device=clock=5" gives the name "--device" and
        // the value "clock=5". A word without the two dashes is never split: "-h=x" is looked up
        // whole and refused.
        const std::size_t eq = word.starts_with("--") ? word.find('=') : std::string_view::npos;
        const bool hasValue = eq != std::string_view::npos;
        // Without an '=', `eq` is npos and substr returns the whole word.
        const OptionRow* row = FindOption(word.substr(0, eq));
        // A switch takes no value: "--quiet=yes" is no option.
        if (!row || (!row->argument && hasValue)) {
            error = "unknown option '" + std::string(word) + "' (see --help)";
            return std::nullopt;
        }
        const std::string_view name = row->name;
        if (name == "--complete") {
            // The words to complete are the shell's, whatever they look like.
            o.complete.emplace();
            // "--complete=a b" yields the words "a" and "b", the same as "--complete a b".
            if (hasValue) o.complete->emplace_back(word.substr(eq + 1));
            o.complete->insert(o.complete->end(), words.begin() + i + 1, words.end());
            // Returns at once so that the remaining words are not parsed as options. With nothing
            // after --complete the list is empty but still present, which is how callers tell it
            // from no request.
            return o;
        }
        if (!row->argument) {
            SetFlag(o, name);
            continue;
        }
        if (name == "--export-world") {
            // Two words: the world, then the file to write.
            if (i + (hasValue ? 1 : 2) >= words.size()) {
                error = "--export-world needs a world and a file to write (NAME|FILE OUT.glb)";
                return std::nullopt;
            }
            o.exportWorld = hasValue ? std::string(word.substr(eq + 1)) : words[++i];
            o.exportTo = words[++i];
            continue;
        }
        // A value after '=' may be empty and still counts as given; otherwise the next word is the
        // value whatever it looks like, which lets "--script -" through.
        if (!hasValue && i + 1 >= words.size()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        // SetValue's result replaces `error`, so it is empty again after each accepted value.
        error = SetValue(o, name, hasValue ? std::string(word.substr(eq + 1)) : words[++i]);
        if (!error.empty()) return std::nullopt;
    }
    // Written as !(speed > 0) so that NaN, which fails every comparison, is refused along with
    // zero and negatives. The default of 1 passes when the option is absent.
    if (!(o.speed > 0) || o.speed > 1000) {
        error = "--speed needs a number above 0, at most 1000";
        return std::nullopt;
    }
    return o;
}

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    std::vector<std::string> words(argv + 1, argv + argc);
    auto o = ParseOptions(words, error);
    // Requests that only print something skip the rules below, so "--headless --help" shows the
    // help and does not complain about a missing script.
    if (!o || o->help || o->version || o->manpage || o->complete) return o;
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

// Parses the script's words by the same rules as the command line, then merges them into a copy of
// it. Neither input is changed.
std::optional<Options> WithScriptOptions(const Options& commandLine,
                                         const std::vector<std::string>& words,
                                         std::string& error) {
    auto fromScript = ParseOptions(words, error);
    if (!fromScript) return std::nullopt;
    // The check reads the parsed fields, so it catches both spellings of an option, "-h" as well
    // as "--help".
    if (!fromScript->script.empty() || fromScript->headless || fromScript->help ||
        fromScript->version || fromScript->manpage || fromScript->complete ||
        !fromScript->exportWorld.empty()) {
        error =
            "#! lines may not choose what runs (--script, --headless, --help, --version, "
            "--manpage, --complete, --export-world)";
        return std::nullopt;
    }
    Options o = commandLine;
    const HostOptions& s = fromScript->host;
    // Switches are joined with "or": a script can turn one on but cannot turn off what the command
    // line asked for.
    o.transcript = o.transcript || fromScript->transcript;
    o.quiet = o.quiet || fromScript->quiet;
    o.host.showPlanes = o.host.showPlanes || fromScript->host.showPlanes;
    // An empty field means the command line did not give the option, so the script's value fills
    // it.
    if (o.screenshots.empty()) o.screenshots = fromScript->screenshots;
    if (o.host.dataDir.empty()) o.host.dataDir = s.dataDir;
    if (o.host.assetsDir.empty()) o.host.assetsDir = s.assetsDir;
    if (o.host.world.empty()) o.host.world = s.world;
    if (o.host.firstScene.empty()) o.host.firstScene = s.firstScene;
    if (!o.host.randomSeed) o.host.randomSeed = s.randomSeed;
    // `o` began as a copy, so its list is replaced before the command line's settings are
    // appended; appending alone would put them ahead of the script's. The caller later inserts its
    // default clock in front of both.
    o.host.deviceSettings = s.deviceSettings;
    o.host.deviceSettings.insert(o.host.deviceSettings.end(),
                                 commandLine.host.deviceSettings.begin(),
                                 commandLine.host.deviceSettings.end());
    return o;
}

std::string_view Version() {
    return HALVEX_VERSION;
}

std::string VersionText() {
    return "halvex " + std::string(Version()) + "\n";
}

std::string OptionsHelp() {
    constexpr std::size_t kColumn = 24;  // where an option's help starts
    std::string out = "usage: halvex [options]\n\n";
    for (const OptionRow& row : kOptions) {
        std::string head = "  " + OptionHead(row);
        // "  --headless" is 12 characters and gets 12 spaces. A head of 24 or more moves its help
        // to the next line, which also keeps the unsigned subtraction from wrapping.
        head += head.size() < kColumn ? std::string(kColumn - head.size(), ' ')
                                      : "\n" + std::string(kColumn, ' ');
        out += head + Indented(row.help, kColumn) + "\n";
    }
    for (const char* note : kNotes) out += std::string("\n") + note + "\n";
    out += "\nExit codes:\n";
    for (const ExitCodeRow& row : kExitCodes) {
        std::string code = "  " + std::to_string(row.code);
        // The meaning starts at column 7: a one-digit code takes 3 characters with its indent and
        // gets 4 spaces. The indent and number together must not exceed 7 characters, or the
        // subtraction wraps.
        out += code + std::string(7 - code.size(), ' ') + Indented(row.meaning, 7) + "\n";
    }
    return out +
           "\nScenario commands (every wait-for gives up after MAX seconds, default 60; see\n"
           "docs/scenarios.md):\n" +
           CommandTable::Usage();
}

// The alias comes first when there is one; the argument, if present, follows after a space.
// OptionsHelp measures this text to decide on padding.
std::string OptionHead(const OptionRow& row) {
    std::string head = row.alias ? std::string(row.alias) + ", " + row.name : row.name;
    return row.argument ? head + " " + row.argument : head;
}

}  // namespace hosts
