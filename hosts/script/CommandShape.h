#pragma once
// CommandShape: what the arguments of a scenario command must look like, checked when
// the script is parsed, and what kind of line the command is for the runner.

#include <string>

namespace hosts {

struct Command;

enum class ArgShape {
    None,        // no arguments
    Count,       // one whole number >= 0
    Seconds,     // one number >= 0
    Word,        // exactly one word
    Text,        // one or more words
    WordText,    // a word, then one or more words (NODE TEXT, KEY VALUE)
    TextMax,     // TEXT [MAX]: a trailing number > 0 is the limit in seconds
    TextCount,   // TEXT [COUNT]: a trailing whole number >= 0 is the count
    Regex,       // a regular expression (RE2) that compiles
    NodeNumber,  // NODE VALUE TOLERANCE, the last two numbers, TOLERANCE >= 0
    NodeColor,   // NODE R G B [TOLERANCE], whole numbers 0 to 255 (TOLERANCE 0 when left out)
    Pose,        // X Y Z or X Y Z PITCH YAW ROLL
    Point,       // X Y Z
    Pixel,       // X Y
    KeyValue,    // KEY=VALUE
};

enum class CommandKind {
    Action,   // runs frames or changes the phone; echoed in the transcript
    Check,    // looks at the state; also allowed after the app has ended
    Output,   // prints; also allowed after the app has ended
    Control,  // repeat / end; handled by the runner's loop
    Parser,   // include; resolved while the script is parsed, never run
};

// Checks `cmd.args` against `shape` and fills `cmd.subject`, `cmd.limit` and
// `cmd.numbers`. Returns an empty text when the arguments fit, else why not
// ("needs one whole number >= 0").
std::string CheckShape(ArgShape shape, Command& cmd);

}  // namespace hosts
