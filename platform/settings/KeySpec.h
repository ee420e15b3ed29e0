#pragma once
// KeySpec: what one settable (or read-only) key of the simulated phone accepts, so a user
// interface can offer the right control for it: a switch, a number within its range, one
// of its values, or free text checked when it is set.

#include <string>
#include <vector>

namespace platform::settings {

struct KeySpec {
    enum class Kind { Bool, Int, Float, Choice, Text };

    std::string name;
    Kind kind = Kind::Text;
    bool readOnly = false;
    double min = 0;  // Int and Float: the accepted range
    double max = 0;
    std::vector<std::string> choices;  // Choice: every accepted value
    std::string accepted;              // what set() takes, in words
};

}  // namespace platform::settings
