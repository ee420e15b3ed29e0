/*
 * Turns scenario source into a list of commands, line by line, stopping at the first fault. Parse
 * drops blank and comment lines, has SplitWords cut the rest into words, looks up the first word
 * in kSpecs and lets CheckArgs judge the others by the shape that entry names. The same table
 * feeds Usage, so a command's syntax check and its help text sit in one row. Nothing is run or
 * looked up in the app here.
 */
#include "hosts/headless/Script.h"

#include <string>

#include "engine/text/Parse.h"

namespace hosts {
namespace {

enum class Arg { None, Number, Integer, Word, Text, Pose, KeyValue };

// `name` is matched exactly, case included, and `usage` is printed as it stands, padding and all.
struct Spec {
    const char* name;
    Arg arg;
    const char* usage;
};

// One line per command: the shape its arguments must have and its help text.
const Spec kSpecs[] = {
    {"frames", Arg::Integer, "frames N            run N frames of 1/60 s"},
    {"wait", Arg::Number, "wait SECONDS        run frames for SECONDS of game time"},
    {"wait-for-scene", Arg::Text,
     "wait-for-scene NAME [MAX]  run frames until scene NAME is active (at most MAX s, 60)"},
    {"wait-for-text", Arg::Text,
     "wait-for-text TEXT  run frames until a visible text equals TEXT (at most 60 s)"},
    {"tap", Arg::Word, "tap NODE            press and release at the centre of NODE"},
    {"press", Arg::Word, "press NODE          put a finger down on NODE"},
    {"release", Arg::Word, "release NODE        lift the finger over NODE"},
    {"type", Arg::Text, "type NODE TEXT      type TEXT into the input field NODE"},
    {"key", Arg::Word, "key back            press the back key for one frame"},
    {"pose", Arg::Pose, "pose X Y Z [PITCH YAW ROLL]  put the phone's camera there (degrees)"},
    {"aim", Arg::Pose, "aim X Y Z           turn the phone's camera to look at a point"},
    {"device", Arg::KeyValue, "device KEY=VALUE    change the simulated phone"},
    {"pause", Arg::None, "pause               send the app to the background"},
    {"resume", Arg::None, "resume              bring it back"},
    {"screenshot", Arg::Text,
     "screenshot FILE [WIDTH]  save the phone screen as a PNG (scaled down to WIDTH)"},
    {"dump", Arg::None, "dump                print the app's state as one JSON line"},
    {"print", Arg::Text, "print TEXT          print TEXT to the transcript"},
    {"expect-text", Arg::Text, "expect-text TEXT    a visible text equals TEXT"},
    {"expect-text-contains", Arg::Text,
     "expect-text-contains TEXT  a visible text contains TEXT"},
    {"expect-no-text", Arg::Text, "expect-no-text TEXT no visible text equals TEXT"},
    {"expect-node-text", Arg::Text, "expect-node-text NODE TEXT  the text of NODE equals TEXT"},
    {"expect-log", Arg::Text, "expect-log TEXT     a log line contains TEXT"},
    {"expect-no-log", Arg::Text, "expect-no-log TEXT  no log line contains TEXT"},
    {"expect-scene", Arg::Word, "expect-scene NAME   the active scene is NAME"},
    {"expect-pref", Arg::Text, "expect-pref KEY VALUE  the preference KEY holds VALUE"},
    {"expect-no-pref", Arg::Word, "expect-no-pref KEY  the preference KEY is absent"},
    {"expect-active", Arg::Word, "expect-active NODE  NODE is active in the hierarchy"},
    {"expect-inactive", Arg::Word, "expect-inactive NODE  NODE is missing or inactive"},
    {"expect-record", Arg::Text,
     "expect-record TEXT  a record of the phone (toast, intent, ad, …) contains TEXT"},
    {"expect-quit", Arg::None, "expect-quit         the app has asked to end"},
    {"map-point", Arg::Text, "map-point LAT LNG   tap a point on the open map screen"},
    {"map-clear", Arg::None, "map-clear           clear the map screen's points"},
    {"map-close", Arg::None, "map-close           leave the map screen"},
    {"web-scroll", Arg::Word, "web-scroll PIXELS   scroll the open web page (down when positive)"},
};

const Spec* FindSpec(std::string_view name) {
    for (const Spec& s : kSpecs) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

// A pose's numbers end up in floats, so a value beyond a float's range is refused here.
bool IsNumber(const std::string& word) {
    float f;
    return engine::TryParseFloat(word, f);
}

// Returns an empty string when the arguments fit, otherwise a phrase that Parse puts after the
// command's name, as in "frames needs one whole number >= 0".
std::string CheckArgs(const Spec& spec, const std::vector<std::string>& args) {
    switch (spec.arg) {
        case Arg::None:
            if (!args.empty()) return "takes no arguments";
            return {};
        case Arg::Integer: {
            int n;
            // The order matters: the count is tested before args[0] is read, and n is compared
            // once parsing has filled it.
            if (args.size() != 1 || !engine::TryParseInt(args[0], n) || n < 0)
                return "needs one whole number >= 0";
            return {};
        }
        case Arg::Number: {
            double seconds;
            if (args.size() != 1 || !TryParseSeconds(args[0], seconds))
                return "needs one number of seconds from 0 to " + std::to_string(kMaxSeconds);
            return {};
        }
        case Arg::Word:
            if (args.size() != 1) return "needs exactly one argument";
            return {};
        case Arg::Text:
            // There is no upper count, because the words of an unquoted text arrive as separate
            // arguments.
            if (args.empty()) return "needs an argument";
            return {};
        case Arg::Pose: {
            // Both commands share the Pose shape, so the name decides: aim takes three numbers,
            // pose three or six.
            bool aim = std::string_view(spec.name) == "aim";
            if (aim ? args.size() != 3 : (args.size() != 3 && args.size() != 6))
                return aim ? "needs X Y Z" : "needs X Y Z or X Y Z PITCH YAW ROLL";
            for (const auto& a : args) {
                if (!IsNumber(a)) return "'" + a + "' is not a number";
            }
            return {};
        }
        case Arg::KeyValue:
            // An empty word has no '=' and is refused before front() could read it. "KEY=" passes
            // with an empty value, "=x" does not.
            if (args.size() != 1 || args[0].find('=') == std::string::npos ||
                args[0].front() == '=')
                return "needs KEY=VALUE";
            return {};
    }
    return {};
}

}  // namespace

bool TryParseSeconds(std::string_view word, double& seconds) {
    // `seconds` is written before the range is tested, so "-1" leaves -1 there and returns false;
    // use it only after true. A NaN fails the comparisons too.
    return engine::TryParseDouble(word, seconds) && seconds >= 0 && seconds <= kMaxSeconds;
}

// `type Name "a \"b\" c"` gives three words: type, Name and a "b" c. After a false, `words` still
// holds those read before the open quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Spaces at the end of a line lead here; without the break they would add an empty word.
        if (i >= line.size()) break;
        std::string word;
        // A quote groups only at the start of a word: `a"b c"` splits into a"b and c".
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The character after a backslash is taken as it is, so \n gives a plain n. A
                // backslash that ends the line is kept as text, and the quote then counts as
                // unterminated.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        // Reached for "" as well, so a script can pass an empty argument.
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<Script> Script::Parse(std::string_view source, ScriptError& error) {
    Script script;
    int lineNo = 0;
    while (!source.empty()) {
        std::size_t nl = source.find('\n');
        std::string_view line = source.substr(0, nl);
        // The last line may lack a newline. npos + 1 wraps to 0, which would hand back the same
        // source and loop forever, hence the empty view.
        source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);
        // Counted before any line is skipped, so errors point at the line an editor shows.
        ++lineNo;
        // With CRLF endings the '\r' would otherwise stick to the last word, making "pause" an
        // unknown command.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        // Past this check the line has at least one word, which makes words[0] below valid. A '#'
        // further along is ordinary text.
        if (first == std::string_view::npos || line[first] == '#') continue;

        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = {lineNo, "unterminated quote"};
            return std::nullopt;
        }
        const Spec* spec = FindSpec(words[0]);
        if (!spec) {
            error = {lineNo, "unknown command '" + words[0] + "'"};
            return std::nullopt;
        }
        Command cmd;
        cmd.line = lineNo;
        cmd.name = words[0];
        cmd.args.assign(words.begin() + 1, words.end());
        if (std::string why = CheckArgs(*spec, cmd.args); !why.empty()) {
            error = {lineNo, cmd.name + " " + why};
            return std::nullopt;
        }
        // Spacing between unquoted words is lost: `print a   b` gives "a b", while quotes keep the
        // inner spaces.
        for (std::size_t i = 0; i < cmd.args.size(); ++i) {
            if (i) cmd.text += ' ';
            cmd.text += cmd.args[i];
        }
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::string Script::Usage() {
    std::string out;
    for (const Spec& s : kSpecs) {
        out += "  ";
        out += s.usage;
        out += '\n';
    }
    return out;
}

}  // namespace hosts
