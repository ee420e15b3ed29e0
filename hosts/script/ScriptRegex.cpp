#include "hosts/script/ScriptRegex.h"

#include <re2/re2.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace hosts {
namespace {

constexpr long kTooMany = kMaxRegexCount + 1;

RE2::Options Options() {
    RE2::Options options;
    options.set_log_errors(false);  // the error goes to the script's message instead
    return options;
}

// The number at `i` (moved past its digits), or 0 when there is none; saturates at
// kTooMany, so no digit string overflows.
long ReadCount(std::string_view re, std::size_t& i) {
    long n = 0;
    for (; i < re.size() && re[i] >= '0' && re[i] <= '9'; ++i)
        n = std::min(n * 10 + (re[i] - '0'), kTooMany);
    return n;
}

// Moves `i` past a character class that starts at it ('[' already read).
void SkipClass(std::string_view re, std::size_t& i) {
    while (i < re.size() && re[i] != ']') i += re[i] == '\\' ? 2 : 1;
    ++i;
}

struct Counts {
    long largest = 0;  // the largest count or back-reference number
    long nested = 1;   // the largest product of counts nested in one another
};

// Reads the counts a pattern asks for, as the compiler would copy them; a back-reference
// number counts too, so its message names the limit. A malformed
// pattern reads as far as it goes; the compiler refuses it afterwards.
Counts ReadCounts(std::string_view re) {
    Counts counts;
    // Per open group, the largest product inside it so far; the bottom one is the pattern.
    std::vector<long> groups{1};
    long last = 1;  // the product of the atom a quantifier would apply to
    for (std::size_t i = 0; i < re.size();) {
        const char c = re[i++];
        if (c == '\\') {
            const std::size_t start = i;
            counts.largest = std::max(counts.largest, ReadCount(re, i));
            if (i == start && i < re.size()) ++i;  // the escaped character
            last = 1;
        } else if (c == '[') {
            SkipClass(re, i);
            last = 1;
        } else if (c == '(') {
            if (i < re.size() && re[i] == '?') i += 2;  // (?: (?= (?!
            groups.push_back(1);
            last = 1;
        } else if (c == ')' && groups.size() > 1) {
            last = groups.back();
            groups.pop_back();
            groups.back() = std::max(groups.back(), last);
        } else if (c == '{' && i < re.size() && re[i] >= '0' && re[i] <= '9') {
            long count = ReadCount(re, i);
            if (i < re.size() && re[i] == ',') count = std::max(count, ReadCount(re, ++i));
            counts.largest = std::max(counts.largest, count);
            last = std::min(last * count, kTooMany);
            groups.back() = std::max(groups.back(), last);
        } else if (c != '*' && c != '+' && c != '?' && c != '}') {
            last = 1;
        }
    }
    for (long inner : groups) counts.nested = std::max(counts.nested, inner);
    return counts;
}

}  // namespace

std::string CheckScriptRegex(const std::string& re) {
    if (re.size() > kMaxRegexLength) {
        return "needs a regular expression of at most " + std::to_string(kMaxRegexLength) +
               " characters (this one has " + std::to_string(re.size()) + ")";
    }
    const Counts counts = ReadCounts(re);
    const std::string limit = std::to_string(kMaxRegexCount);
    if (counts.largest > kMaxRegexCount)
        return "'" + re + "' is not a regular expression here: a count above " + limit;
    if (counts.nested > kMaxRegexCount) {
        return "'" + re +
               "' is not a regular expression here: nested counts multiply to more than " + limit;
    }
    const RE2 check(re, Options());
    if (!check.ok()) return "'" + re + "' is not a regular expression: " + check.error();
    return {};
}

ScriptRegex::ScriptRegex(const std::string& re) : re_(std::make_unique<RE2>(re, Options())) {}

ScriptRegex::~ScriptRegex() = default;

bool ScriptRegex::Search(std::string_view text) const {
    return re_->ok() && RE2::PartialMatch(text, *re_);
}

}  // namespace hosts
