/*
 * Holds the scenario commands as one constant table and answers lookups over it. A row joins a
 * command's name with the shape of its arguments, its kind and its usage line, so a command is
 * described in a single place. Find goes from a name to a row, IndexOf from a row to its position,
 * and Usage turns the rows into help text. All of them read the same static array, so references
 * and pointers to rows stay valid for the whole run, and nothing here changes after start.
 */
#include "hosts/headless/CommandTable.h"

namespace hosts {

using A = ArgShape;
using K = CommandKind;

namespace {

// The order is the order of --help.
const CommandRow kRows[] = {
    {"frames", A::Count, K::Action, "frames N            run N frames of 1/60 s"},
    {"wait", A::Seconds, K::Action, "wait SECONDS        run frames for SECONDS of game time"},
    {"wait-for-scene", A::TextMax, K::Action,
     "wait-for-scene NAME [MAX]  run frames until scene NAME is active"},
    {"wait-for-text", A::TextMax, K::Action,
     "wait-for-text TEXT [MAX]  run frames until a visible text equals TEXT"},
    {"wait-for-log", A::TextMax, K::Action,
     "wait-for-log TEXT [MAX]  run frames until a log line contains TEXT"},
    {"wait-for-pref", A::TextMax, K::Action,
     "wait-for-pref KEY [MAX]  run frames until the preference KEY is stored"},
    {"wait-for-record", A::TextMax, K::Action,
     "wait-for-record KIND [MAX]  run frames until the phone records KIND"},
    {"tap", A::Word, K::Action, "tap NODE            press and release at the centre of NODE"},
    {"tap-at", A::Pixel, K::Action, "tap-at X Y          press and release at screen pixel X Y"},
    {"press-at", A::Pixel, K::Action, "press-at X Y        put a finger down at screen pixel X Y"},
    {"release-at", A::Pixel, K::Action, "release-at X Y      lift the finger at screen pixel X Y"},
    {"drag", A::Pixel, K::Action,
     "drag DX DY          move the finger that is down by DX DY pixels, with the next frame"},
    {"press", A::Word, K::Action, "press NODE          put a finger down on NODE"},
    {"release", A::Word, K::Action, "release NODE        lift the finger over NODE"},
    {"type", A::WordText, K::Action, "type NODE TEXT      type TEXT into the input field NODE"},
    {"key", A::Word, K::Action, "key back            press the back key for one frame"},
    {"pose", A::Pose, K::Action,
     "pose X Y Z [PITCH YAW ROLL]  put the phone (camera and corner) there, turned (degrees)"},
    {"aim", A::Point, K::Action, "aim X Y Z           turn the phone's camera to look at a point"},
    {"play", A::Text, K::Action,
     "play FILE|off [loop] [X Y Z [PITCH YAW ROLL]]  move the phone along a recorded path"},
    {"shake", A::Text, K::Action,
     "shake FILE|off [SEED]  a hand's tremor on every pose the script sets"},
    {"device", A::KeyValue, K::Action, "device KEY=VALUE    change the simulated phone"},
    {"pause", A::None, K::Action, "pause               send the app to the background"},
    {"resume", A::None, K::Action, "resume              bring it back"},
    {"map-point", A::Text, K::Action, "map-point LAT LNG   tap a point on the open map screen"},
    {"map-clear", A::None, K::Action, "map-clear           clear the map screen's points"},
    {"map-close", A::None, K::Action, "map-close           leave the map screen"},
    {"web-scroll", A::Word, K::Action,
     "web-scroll PIXELS   scroll the open web page (down when positive)"},
    {"repeat", A::Count, K::Control,
     "repeat N            run the lines up to the matching end N times"},
    {"end", A::None, K::Control, "end                 closes a repeat"},
    {"include", A::Word, K::Parser,
     "include FILE        the lines of FILE (beside the script) here"},
    {"dump", A::None, K::Output, "dump                print the app's state as one JSON line"},
    {"print", A::Text, K::Output, "print TEXT          print TEXT to the transcript"},
    {"screenshot", A::Text, K::Action,
     "screenshot FILE [WIDTH]  save the phone screen as a PNG (scaled down to WIDTH)"},
    {"expect-text", A::Text, K::Check, "expect-text TEXT    a visible text equals TEXT"},
    {"expect-text-contains", A::Text, K::Check,
     "expect-text-contains TEXT  a visible text contains TEXT"},
    {"expect-text-match", A::Regex, K::Check,
     "expect-text-match REGEX  a visible text matches REGEX (ECMAScript)"},
    {"expect-no-text", A::Text, K::Check, "expect-no-text TEXT  no visible text equals TEXT"},
    {"expect-node-text", A::WordText, K::Check,
     "expect-node-text NODE TEXT  the text of NODE equals TEXT"},
    {"expect-number", A::NodeNumber, K::Check,
     "expect-number NODE VALUE TOLERANCE  NODE's text shows VALUE ± TOLERANCE"},
    {"expect-color", A::NodeColor, K::Check,
     "expect-color NODE R G B [TOLERANCE]  NODE's image or text has that colour (0-255)"},
    {"expect-log", A::TextCount, K::Check,
     "expect-log TEXT [COUNT]  a log line (exactly COUNT lines) contains TEXT"},
    {"expect-no-log", A::Text, K::Check, "expect-no-log TEXT  no log line contains TEXT"},
    {"expect-scene", A::Word, K::Check, "expect-scene NAME   the active scene is NAME"},
    {"expect-pref", A::WordText, K::Check, "expect-pref KEY VALUE  the preference KEY holds VALUE"},
    {"expect-no-pref", A::Word, K::Check, "expect-no-pref KEY  the preference KEY is absent"},
    {"expect-device", A::WordText, K::Check,
     "expect-device KEY VALUE  the phone's KEY holds VALUE"},
    {"expect-active", A::Word, K::Check, "expect-active NODE  NODE is active in the hierarchy"},
    {"expect-inactive", A::Word, K::Check, "expect-inactive NODE  NODE is missing or inactive"},
    {"expect-record", A::TextCount, K::Check,
     "expect-record KIND [COUNT]  the phone recorded KIND (exactly COUNT times)"},
    {"expect-no-record", A::Text, K::Check, "expect-no-record KIND  the phone recorded no KIND"},
    {"expect-quit", A::None, K::Check, "expect-quit         the app has asked to end"},
};

}  // namespace

// A view of the table itself, not a copy, in help order. Elements reached through it may be passed
// to IndexOf, which needs the original rows.
std::span<const CommandRow> CommandTable::Rows() {
    return kRows;
}

// A linear search that returns a pointer into the table, or null for a name no row has, so callers
// must test the result before using it. Names are distinct, so the order of the rows does not
// affect which one is found.
const CommandRow* CommandTable::Find(std::string_view name) {
    for (const CommandRow& row : kRows) {
        // The whole name must match, case included: "wait" finds its own row and not
        // "wait-for-scene", and "Wait" finds none.
        if (name == row.name) return &row;
    }
    return nullptr;
}

// Gives a row's position, counting from 0: "frames" is 0, "wait" is 1 and "wait-for-scene" is 2.
// The number follows the array order, so inserting or moving a row shifts the positions of those
// after it.
std::size_t CommandTable::IndexOf(const CommandRow& row) {
    // Subtracts addresses, so `row` must be an element of this table, as reached through Find or
    // Rows. A copied CommandRow with the same contents lies outside the array, and the subtraction
    // would be undefined. For a real element the difference is never negative, so the cast keeps
    // its value.
    return static_cast<std::size_t>(&row - kRows);
}

// Builds the command list that OptionsHelp puts at the end of --help. The argument shape and the
// kind are not printed, so a change to either needs its usage string updated by hand.
std::string CommandTable::Usage() {
    std::string out;
    for (const CommandRow& row : kRows) {
        out += "  ";
        // The usage string already holds the command's name, its arguments and the spacing before
        // the description, so no padding is worked out here. Short forms are padded to 20
        // characters inside the table; longer ones have two spaces.
        out += row.usage;
        // Ends the last row too, so the help closes with a line break.
        out += '\n';
    }
    return out;
}

}  // namespace hosts
