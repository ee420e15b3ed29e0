#include "hosts/script/CommandShape.h"

#include <cctype>
#include <limits>

#include "engine/text/Parse.h"
#include "hosts/script/Script.h"
#include "hosts/script/ScriptRegex.h"

namespace hosts {
namespace {

bool Number(const std::string& word, double& value) {
    return engine::TryParseDouble(word, value);
}

std::string Join(const std::vector<std::string>& words, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += words[i];
    }
    return out;
}

// Every argument from `first` on must be a number; they land in cmd.numbers. Coordinates
// end up in floats, so a value beyond a float's range is refused here.
std::string Numbers(Command& cmd, std::size_t first, bool asFloat) {
    for (std::size_t i = first; i < cmd.args.size(); ++i) {
        double v = 0;
        float f = 0;
        const bool ok = asFloat ? engine::TryParseFloat(cmd.args[i], f) : Number(cmd.args[i], v);
        if (!ok) return "'" + cmd.args[i] + "' is not a number";
        cmd.numbers.push_back(asFloat ? f : v);
    }
    return {};
}

// X Y Z in metres: far past any room or world a phone is walked through, and where a float
// still tells centimetres apart.
constexpr double kMaxMetres = 1e6;

// The first three numbers, a position, within kMaxMetres of the origin.
std::string Position(Command& cmd) {
    if (std::string why = Numbers(cmd, 0, true); !why.empty()) return why;
    for (std::size_t i = 0; i < 3; ++i)
        if (cmd.numbers[i] < -kMaxMetres || cmd.numbers[i] > kMaxMetres)
            return "'" + cmd.args[i] + "' is more than 1000000 m from the origin";
    return {};
}

// "12", "-3", ".5", "1e400": a word meant as a number, valid or not.
bool LooksNumeric(const std::string& word) {
    std::size_t i = word.find_first_not_of("+-");
    if (i == std::string::npos || i > 1) return false;
    if (word[i] == '.') ++i;
    return i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]));
}

// NODE R G B [TOLERANCE]: whole numbers from 0 to 255, into cmd.numbers (TOLERANCE 0
// when left out).
std::string Channels(Command& cmd) {
    if (cmd.args.size() != 4 && cmd.args.size() != 5) return "needs NODE R G B [TOLERANCE]";
    for (std::size_t i = 1; i < cmd.args.size(); ++i) {
        int v = 0;
        if (!engine::TryParseInt(cmd.args[i], v) || v < 0 || v > 255)
            return "needs whole numbers from 0 to 255 after the node, not '" + cmd.args[i] + "'";
        cmd.numbers.push_back(v);
    }
    if (cmd.numbers.size() == 3) cmd.numbers.push_back(0);
    return {};
}

// TEXT [N]: with two or more words a trailing number is the limit or count.
std::string Trailing(Command& cmd, bool whole) {
    if (cmd.args.empty()) return "needs an argument";
    std::size_t words = cmd.args.size();
    if (words >= 2 && LooksNumeric(cmd.args.back())) {
        const std::string& last = cmd.args.back();
        double v = 0;
        if (whole) {
            int n = 0;
            if (!engine::TryParseInt(last, n) || n < 0)
                return "needs a whole COUNT >= 0 after the text";
            v = n;
        } else if (!TryParseSeconds(last, v) || v <= 0) {
            return "needs a MAX of seconds above 0 and at most " + std::to_string(kMaxSeconds) +
                   " after the text";
        }
        cmd.limit = v;
        --words;
    }
    cmd.subject = Join(cmd.args, words);
    return {};
}

}  // namespace

std::string CheckShape(ArgShape shape, Command& cmd) {
    const auto& args = cmd.args;
    cmd.subject = cmd.text;
    switch (shape) {
        case ArgShape::None:
            return args.empty() ? "" : "takes no arguments";
        case ArgShape::Count: {
            int n = 0;
            if (args.size() != 1 || !engine::TryParseInt(args[0], n) || n < 0)
                return "needs one whole number from 0 to " +
                       std::to_string(std::numeric_limits<int>::max());
            cmd.numbers.push_back(n);
            return {};
        }
        case ArgShape::Seconds: {
            double v = 0;
            if (args.size() != 1 || !TryParseSeconds(args[0], v))
                return "needs one number of seconds from 0 to " + std::to_string(kMaxSeconds);
            cmd.numbers.push_back(v);
            return {};
        }
        case ArgShape::Word:
            return args.size() == 1 ? "" : "needs exactly one argument";
        case ArgShape::Text:
            return args.empty() ? "needs an argument" : "";
        case ArgShape::WordText:
            if (args.size() < 2) return "needs two arguments";
            cmd.subject = cmd.text.substr(args[0].size() + 1);
            return {};
        case ArgShape::TextMax:
            return Trailing(cmd, false);
        case ArgShape::TextCount:
            return Trailing(cmd, true);
        case ArgShape::Regex:
            if (args.empty()) return "needs a regular expression";
            return CheckScriptRegex(cmd.text);
        case ArgShape::NodeNumber:
            if (args.size() != 3) return "needs NODE VALUE TOLERANCE";
            if (std::string why = Numbers(cmd, 1, false); !why.empty()) return why;
            return cmd.numbers[1] >= 0 ? "" : "needs a TOLERANCE >= 0";
        case ArgShape::NodeColor:
            return Channels(cmd);
        case ArgShape::Pose:
            if (args.size() != 3 && args.size() != 6) return "needs X Y Z or X Y Z PITCH YAW ROLL";
            return Position(cmd);
        case ArgShape::Point:
            if (args.size() != 3) return "needs X Y Z";
            return Position(cmd);
        case ArgShape::Pixel:
            if (args.size() != 2) return "needs X Y";
            return Numbers(cmd, 0, true);
        case ArgShape::KeyValue:
            if (args.size() != 1 || args[0].find('=') == std::string::npos ||
                args[0].front() == '=')
                return "needs KEY=VALUE";
            return {};
    }
    return {};
}

}  // namespace hosts
