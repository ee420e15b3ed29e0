#pragma once
// PrefsFile: the prefs file on disk, for PlayerPrefs and its writer: the values and their
// JSON form, reading and parsing, moving a broken file aside, and the atomic write
// (temporary file of this process, fsync, rename, fsync of the folder). Any thread; the
// functions share no state.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::prefs {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

const char* TypeName(const Value& value);
// {"KEY": {"type": "int"|"float"|"string", "value": ...}, ...}, keys in byte order.
std::string Snapshot(const Values& values);
// Whether the writer can store `text` (valid UTF-8).
bool IsUtf8(std::string_view text);

std::filesystem::path FilePath(const std::filesystem::path& dir);

enum class ReadResult { Missing, Read, Failed };
ReadResult ReadFile(const std::filesystem::path& file, std::string& text, std::string& why);
// The values of a file's text, or nothing (with `why`) when this writer cannot have made it.
std::optional<Values> Parse(const std::string& text, std::string& why);
// Moves a broken file to the first free "prefs.json.corrupt-<n>".
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& why);
// Removes the temporary files that killed runs left in `dir`.
void RemoveStaleTemps(const std::filesystem::path& dir);

std::string Serialize(const Values& values);
// Replaces <dir>/prefs.json with `text` so that a crash leaves the old file or the new
// one; false with `why` when it could not.
bool WriteAtomically(const std::filesystem::path& dir, const std::string& text, std::string& why);

}  // namespace engine::prefs
