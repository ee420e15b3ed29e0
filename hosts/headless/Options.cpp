/*
 * Reads the command line from left to right into one Options value and supplies the help text.
 * Nothing is opened, started or printed here: the caller acts on the flags and shows the error.
 * The first bad word ends the parse with no result, and the one rule that ties two options
 * together is checked after the last word.
 */
#include "hosts/headless/Options.h"

#include <string_view>

#include "engine/text/Parse.h"
#include "hosts/headless/Script.h"

namespace hosts {

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    // Starts from the defaults in the struct, so an option not given keeps its default. A
    // single-valued option given twice keeps the later value.
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next word and moves i past it, so the loop does not read the value as an
        // option. The word is taken whatever it looks like: in "--script --quiet" the script is
        // named "--quiet". At the end of the line it sets the error and returns null, which each
        // caller turns into a failed parse.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--transcript") {
            o.transcript = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--script") {
            const char* v = value("--script");
            if (!v) return std::nullopt;
            o.script = v;
        } else if (a == "--speed") {
            const char* v = value("--speed");
            if (!v) return std::nullopt;
            // Written as a negated test so that a value that is not a number fails as well, since
            // comparisons with it are false. Fractions pass: 0.5 plays the script at half speed.
            if (!engine::TryParseDouble(v, o.speed) || !(o.speed > 0) || o.speed > 1000) {
                error = "--speed needs a number above 0, at most 1000";
                return std::nullopt;
            }
        } else if (a == "--screenshots") {
            const char* v = value("--screenshots");
            if (!v) return std::nullopt;
            o.screenshots = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.host.dataDir = v;
        } else if (a == "--assets") {
            const char* v = value("--assets");
            if (!v) return std::nullopt;
            o.host.assetsDir = v;
        } else if (a == "--device") {
            const char* v = value("--device");
            if (!v) return std::nullopt;
            // Collected rather than replaced, in the order given, so the option can be repeated.
            o.host.deviceSettings.emplace_back(v);
        } else if (a == "--world") {
            const char* v = value("--world");
            if (!v) return std::nullopt;
            o.host.world = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return std::nullopt;
            o.host.firstScene = v;
        } else {
            // Stray words without dashes end here too, as there are no positional arguments.
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return o;
}

std::string OptionsHelp() {
    return "usage: halvex [options]\n"
           "\n"
           "  --headless            run without a window, driven by a scenario script\n"
           "  --script FILE|-       the scenario to run (- reads standard input); without\n"
           "                        --headless it plays in the window\n"
           "  --speed N             play the script in the window N times faster\n"
           "  --transcript          print each screen the app shows as it changes\n"
           "  --quiet               keep log lines off standard error\n"
           "  --screenshots DIR     save each screen change as DIR/NNNN-<scene>.png, with\n"
           "                        an index.html contact sheet beside them\n"
           "  --data-dir DIR        where the app keeps its preferences\n"
           "                        (default $XDG_DATA_HOME/halvex)\n"
           "  --assets DIR          the packaged assets (default: assets beside the program)\n"
           "  --device KEY=VALUE    set the simulated phone (repeatable; see docs/device.md)\n"
           "  --world NAME          the virtual world the AR camera sees (an asset under\n"
           "                        worlds/, default worlds/room; see docs/worlds.md)\n"
           "  --scene NAME          start in scene NAME instead of the splash screen\n"
           "  --help                this text\n"
           "\n"
           "Without --headless the simulator opens a window when there is a display (X11 or\n"
           "Wayland). Without one, the built-in demo runs headless with a transcript and\n"
           "saves its screens (to --screenshots DIR, default halvex-demo-screens in the\n"
           "temporary folder).\n"
           "\n"
           "Scenario commands:\n" +
           Script::Usage();
}

}  // namespace hosts
