/*
 * Turns script text into one flat list of commands and stops at the first bad line. Parse starts
 * ParseInto, which cuts the source into lines and passes the words of each to AddLine. AddLine
 * looks up the command, checks its shape and appends it, or for an include calls ParseInto again
 * on that file's text. The whole recursion shares commands_ and openRepeats_, so jumps are indexes
 * into the combined list and a repeat opened in one file can be closed in another.
 */
#include "hosts/script/Script.h"

#include <new>
#include <string>

#include "engine/resources/FileBytes.h"
#include "engine/text/Parse.h"
#include "hosts/script/CommandTable.h"

namespace hosts {
namespace {

// Deep enough for openings that include openings; a file that includes itself stops here.
constexpr int kMaxIncludeDepth = 8;

}  // namespace

bool TryParseSeconds(std::string_view word, double& seconds) {
    // A NaN fails these comparisons too. When the range check refuses a number, `seconds` has
    // already been passed to the parser, so callers must go by the result.
    return engine::TryParseDouble(word, seconds) && seconds >= 0 && seconds <= kMaxSeconds;
}

namespace {

std::string FileLine(const std::string& file, int line) {
    return (file.empty() ? "" : file + ": ") + "line " + std::to_string(line);
}

}  // namespace

std::string Command::Where() const {
    return FileLine(file, line);
}

std::string ScriptError::Where() const {
    return FileLine(file, line);
}

bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote groups only at the start of a word: a"b stays one word with its quote, while "a
        // b"c gives two words, since the closing quote ends the word. An empty pair "" gives an
        // empty word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character literally, whatever it is, so \n gives the
                // letter n.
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
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<Script> Script::Parse(std::string_view source, ScriptError& error,
                                    const std::filesystem::path& dir, const std::string& name) {
    Script script;
    if (!script.ParseInto(source, dir, name, 0, error)) return std::nullopt;
    // Can be checked only once the includes are read too. The last entry is the innermost open
    // repeat, reported with its own file and line.
    if (!script.openRepeats_.empty()) {
        const Command& open = script.commands_[script.openRepeats_.back()];
        error = {open.line, "repeat has no end", open.file};
        return std::nullopt;
    }
    return script;
}

bool Script::ParseInto(std::string_view source, const std::filesystem::path& dir,
                       const std::string& file, int depth, ScriptError& error) {
    int lineNo = 0;
    while (!source.empty()) {
        std::size_t nl = source.find('\n');
        std::string_view line = source.substr(0, nl);
        source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        const bool options = line.substr(first).starts_with("#!");
        // Options count only in the script itself; in an included file a "#!" line is a plain
        // comment. Lines that get past here hold a non-blank character, so a command line yields
        // at least the one word that AddLine reads as words[0].
        if (line[first] == '#' && !(options && depth == 0)) continue;

        std::vector<std::string> words;
        if (!SplitWords(options ? line.substr(first + 2) : line, words)) {
            error = {lineNo, "unterminated quote", file};
            return false;
        }
        if (options) {
            optionWords_.insert(optionWords_.end(), words.begin(), words.end());
            continue;
        }
        // The innermost line at which memory ran out is the one named.
        try {
            if (!AddLine(std::move(words), lineNo, dir, file, depth, error)) return false;
        } catch (const std::bad_alloc&) {
            error = {lineNo, "out of memory while reading the script", file};
            return false;
        }
    }
    return true;
}

bool Script::AddLine(std::vector<std::string> words, int lineNo, const std::filesystem::path& dir,
                     const std::string& file, int depth, ScriptError& error) {
    const CommandRow* row = CommandTable::Find(words[0]);
    if (!row) {
        error = {lineNo, "unknown command '" + words[0] + "'", file};
        return false;
    }
    Command cmd;
    cmd.line = lineNo;
    cmd.file = file;
    cmd.name = words[0];
    cmd.row = row;
    cmd.args.assign(words.begin() + 1, words.end());
    for (std::size_t i = 0; i < cmd.args.size(); ++i) {
        if (i) cmd.text += ' ';
        cmd.text += cmd.args[i];
    }
    if (std::string why = CheckShape(row->shape, cmd); !why.empty()) {
        error = {lineNo, cmd.name + " " + why, file};
        return false;
    }
    if (cmd.name == "include") {
        // The script itself has depth 0, so an include at depth 7 is still read, at depth 8, and
        // one inside that file is refused.
        if (depth >= kMaxIncludeDepth) {
            error = {lineNo,
                     "include: more than " + std::to_string(kMaxIncludeDepth) +
                         " files deep (does a file include itself?)",
                     file};
            return false;
        }
        const std::filesystem::path path = dir / cmd.args[0];
        const std::optional<std::string> text = engine::ReadFileBytes(path);
        if (!text) {
            error = {lineNo, "include: cannot read '" + cmd.args[0] + "'", file};
            return false;
        }
        // The name for messages follows the same steps as the real path: openings/a.scn including
        // b.scn shows openings/b.scn.
        const std::string shown =
            (std::filesystem::path(file).parent_path() / cmd.args[0]).string();
        // Returns before the append below, so an include takes no place in commands_ and does not
        // count towards the limit; its commands land where it stood.
        return ParseInto(*text, path.parent_path(), shown, depth + 1, error);
    }
    if (commands_.size() >= kMaxScriptLines) {
        error = {lineNo,
                 "the script is more than " + std::to_string(kMaxScriptLines) +
                     " lines long with its includes",
                 file};
        return false;
    }
    if (cmd.name == "repeat") {
        openRepeats_.push_back(commands_.size());
    } else if (cmd.name == "end") {
        if (openRepeats_.empty()) {
            error = {lineNo, "end without repeat", file};
            return false;
        }
        // This end is appended just below, so commands_.size() is already its index. For repeat,
        // tap, end at 0, 1, 2 the end gets jump 0 and the repeat jump 2.
        cmd.jump = openRepeats_.back();
        commands_[cmd.jump].jump = commands_.size();
        openRepeats_.pop_back();
    }
    commands_.push_back(std::move(cmd));
    return true;
}

}  // namespace hosts
