/*
 * Builds the manual page as one string of roff, section by section in the order they are printed.
 * Options, notes, exit codes and commands are read from the program's tables, so a new row there
 * shows up here with no edit, while files, environment and examples are kept by hand in the arrays
 * below. Text from both kinds of table goes through RoffText on its way out.
 */
#include "hosts/halvex/ManPage.h"

#include "hosts/halvex/Options.h"
#include "hosts/script/CommandTable.h"

namespace hosts {
namespace {

// One tagged paragraph: the term in bold, the text under it. Both are plain text, as Entries
// escapes them; roff written here would be printed literally.
struct Entry {
    const char* term;
    const char* text;
};

const Entry kFiles[] = {
    {"../share/halvex/assets",
     "The packaged assets (sprites, the web page, virtual worlds, recorded paths, the demo), "
     "found beside the folder of the program: /usr/share/halvex/assets for /usr/bin/halvex. An "
     "assets folder beside the program itself comes first."},
    {"NAME.prefs.json",
     "Beside a script NAME.scn (or NAME.1.scn, NAME.2.scn ...): the preferences a run starts "
     "with when its data folder has none."},
    {"$TMPDIR/halvex-demo-screens",
     "The demo's screens and their index.html, when it runs without a display."},
};

const Entry kEnvironment[] = {
    {"DISPLAY, WAYLAND_DISPLAY", "Without either, no window opens and the run goes headless."},
    {"HALVEX_ASSETS", "The assets folder, when there is none beside the program."},
    {"TMPDIR", "Where a run's fresh data folder and the demo's screens go."},
};

// In the printf example the string holds a backslash and an n, not a line break. RoffText turns
// the backslash into its escape, so the reader sees the command as it must be typed.
const Entry kExamples[] = {
    {"halvex",
     "Opens the simulator's window with the app on the phone; without a display, runs the demo "
     "headless and saves its screens."},
    {"halvex --device screen.width=720 --device screen.height=1600",
     "The same on a phone with a smaller screen."},
    {"halvex --scene Main --world worlds/room", "Starts on the measuring screen in the room."},
    {"printf 'wait-for-scene Start\\ndump\\n' | halvex --headless --script -",
     "Waits for the start screen without a window and prints the app's state as JSON."},
    {"halvex --headless --transcript --script walk.scn",
     "Runs the scenario walk.scn without a window and prints each screen it shows."},
};

// Bold roff for an option or command head: its name bold, its arguments italic.
std::string Head(std::string_view name, std::string_view arguments) {
    // The escapes switch to bold or italic and back to roman, so the style does not run on.
    // "--scene" with "NAME" gives \fB\-\-scene\fR \fINAME\fR.
    std::string out = "\\fB" + RoffText(name) + "\\fR";
    if (!arguments.empty()) out += " \\fI" + RoffText(arguments) + "\\fR";
    return out;
}

// Help text wrapped for --help becomes one filled paragraph.
std::string Filled(std::string_view text) {
    std::string out;
    // Line breaks go before escaping, so a wrapped line that began with a dot is now mid-line and
    // needs no guard.
    for (char c : text) out += c == '\n' ? ' ' : c;
    return RoffText(out);
}

void Entries(std::string& out, const char* section, const Entry* begin, const Entry* end) {
    out += std::string(".SH ") + section + "\n";
    // .TP takes the next line as the tag and what follows as the indented body, so the line break
    // between term and text is needed.
    for (const Entry* e = begin; e != end; ++e)
        out += ".TP\n\\fB" + RoffText(e->term) + "\\fR\n" + RoffText(e->text) + "\n";
}

void OptionsSection(std::string& out) {
    out += ".SH OPTIONS\n";
    for (const OptionRow& row : OptionRows()) {
        // An alias comes first, in the same bold run: alias "-x" of "--long" would print as "-x,
        // --long".
        std::string name = row.alias ? std::string(row.alias) + ", " + row.name : row.name;
        out +=
            ".TP\n" + Head(name, row.argument ? row.argument : "") + "\n" + Filled(row.help) + "\n";
    }
}

void Commands(std::string& out) {
    out +=
        ".SH SCENARIO COMMANDS\n"
        "A script has one command a line; a line that starts with # is a comment, one that "
        "starts with #! gives options. Every wait-for gives up after MAX seconds, default 60.\n";
    for (const CommandRow& row : CommandTable::Rows()) {
        // A usage line is the command with its arguments, two spaces or more, and its help.
        const std::string_view usage = row.usage;
        // Take a row named "tap" with the usage "tap X Y  Taps": gap is 7, the synopsis "tap X Y",
        // the arguments "X Y", and help starts at 9. With no double space both searches give npos;
        // the whole line is then the synopsis and the help is empty.
        const std::size_t gap = usage.find("  ");
        const std::string_view synopsis = usage.substr(0, gap);
        const std::size_t help = usage.find_first_not_of(' ', gap);
        // The + 1 skips the space after the name. A command without arguments must not get that
        // far, since substr throws when its start is past the end.
        const std::string_view arguments =
            synopsis.size() > std::string_view(row.name).size()
                ? synopsis.substr(std::string_view(row.name).size() + 1)
                : std::string_view();
        out += ".TP\n" + Head(row.name, arguments) + "\n" +
               RoffText(help == std::string_view::npos ? "" : usage.substr(help)) + "\n";
    }
}

}  // namespace

// Makes plain text print as it stands, one character at a time. It must be applied once only: a
// second pass would escape the backslashes added by the first.
std::string RoffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // A dot or apostrophe that opens a line marks a roff request, and the line would vanish
        // from the page. The zero-width \& in front prevents that: ".prefs" becomes "\&.prefs".
        // Where the caller puts the text mid-line, the extra mark prints nothing.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare hyphen may be typeset as a typographic one, which breaks options copied from
            // the page; \- stays a minus.
            out += "\\-";
        } else {
            out += c;
        }
        // Set after each character, so lines after the first are guarded too.
        lineStart = c == '\n';
    }
    return out;
}

// The literals here are already roff and bypass RoffText, so their hyphens and fonts are escaped
// by hand. The version lands inside a quoted .TH argument and must hold no double quote, which
// RoffText passes through.
std::string ManPage(std::string_view version) {
    std::string out = ".TH HALVEX 1 \"\" \"halvex " + RoffText(version) +
                      "\" \"User Commands\"\n"
                      ".SH NAME\n"
                      "halvex \\- a measuring toolbox for phones, on a simulated phone\n"
                      ".SH SYNOPSIS\n"
                      ".B halvex\n"
                      "[\\fIoptions\\fR]\n"
                      ".br\n"
                      ".B halvex \\-\\-headless \\-\\-script\n"
                      "\\fIFILE\\fR|\\fB\\-\\fR [\\fIoptions\\fR]\n"
                      ".SH DESCRIPTION\n"
                      "Halvex measures with the phone's camera (lengths, heights, areas, "
                      "volumes) and carries small tools: a level, a torch, a thermometer, "
                      "sight and hearing tests, a GPS area and the sun's position. Here it runs "
                      "on a simulated phone: in the simulator's window, which shows the phone "
                      "in the user's hands, or headless, driven by a scenario script.\n";
    // The notes carry on the DESCRIPTION section as further paragraphs, so they must come before
    // OptionsSection opens the next heading.
    for (const char* note : OptionNotes()) out += ".PP\n" + Filled(note) + "\n";
    OptionsSection(out);
    out += ".SH EXIT STATUS\n";
    for (const ExitCodeRow& row : ExitCodes())
        out += ".TP\n.B " + std::to_string(row.code) + "\n" + Filled(row.meaning) + "\n";
    Commands(out);
    Entries(out, "FILES", std::begin(kFiles), std::end(kFiles));
    Entries(out, "ENVIRONMENT", std::begin(kEnvironment), std::end(kEnvironment));
    Entries(out, "EXAMPLES", std::begin(kExamples), std::end(kExamples));
    out +=
        ".SH SEE ALSO\n"
        "The guides installed with the program in share/doc/halvex (/usr/share/doc/halvex "
        "from the package): scenarios.md (every command), device.md (every device key), "
        "worlds.md, scenes.md.\n";
    return out;
}

}  // namespace hosts
