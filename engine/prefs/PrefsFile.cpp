#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ErrnoText() {
    return std::strerror(errno);
}

}  // namespace

// --- Values and their JSON form ---

namespace {

// The shortest decimal of a float reads back as the same float through a double for
// all finite floats but a few; those keep their exact double value instead.
double StoredFloat(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

Json ToJson(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return StoredFloat(*f);
    return std::get<std::string>(value);
}

}  // namespace

const char* TypeName(const Value& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

namespace {

std::optional<Value> FromJson(const Json& json) {
    if (json.is_number_unsigned()) {
        auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (json.is_number_integer()) {
        auto i = json.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(i);
    }
    if (json.is_number_float()) {
        auto f = static_cast<float>(json.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

}  // namespace

// The writer refuses bytes that are not UTF-8; checking with it keeps both in step.
bool IsUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// --- The file ---

fs::path FilePath(const fs::path& dir) {
    return dir / PlayerPrefs::kFileName;
}

ReadResult ReadFile(const fs::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec) {
        why = ec.message();
        return ReadResult::Failed;
    }
    if (!fs::is_regular_file(status)) {
        why = "not a regular file";
        return ReadResult::Failed;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = ErrnoText();
        return ReadResult::Failed;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return ReadResult::Failed;
    }
    text = std::move(bytes).str();
    return ReadResult::Read;
}

// Anything this file's writer cannot have produced makes the whole file unusable, so
// nothing of it is dropped silently by the next write.
std::optional<Values> Parse(const std::string& text, std::string& why) {
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, item] : json.items()) {
        std::optional<Value> value = FromJson(item);
        if (!value) {
            why = "unsupported value for key \"" + key + "\"";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

// Moves a broken file to the first free "prefs.json.corrupt-<n>".
bool MoveAside(const fs::path& file, fs::path& aside, std::string& why) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found) break;
    }
    fs::rename(file, aside, ec);
    if (ec) why = ec.message();
    return !ec;
}

namespace {

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The writer's own temporary name: two processes never write the same file, and one
// left by a killed run is recognisable (and removed) at the next Open.
fs::path TempPath(const fs::path& dir) {
    fs::path temp = FilePath(dir);
    temp += "." + std::to_string(::getpid()) + ".tmp";
    return temp;
}

// "prefs.json.tmp" (older runs) or "prefs.json.<digits>.tmp".
bool IsTempName(const std::string& name) {
    const std::string prefix = std::string(PlayerPrefs::kFileName) + ".";
    const std::string suffix = "tmp";
    if (name == prefix + suffix) return true;
    if (name.size() <= prefix.size() + suffix.size() + 1 || !name.starts_with(prefix) ||
        !name.ends_with("." + suffix)) {
        return false;
    }
    const std::string id =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size() - 1);
    return id.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void RemoveStaleTemps(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempName(name) || !it->is_regular_file(ec)) continue;
        if (fs::remove(it->path(), ec))
            Log::Info("[Prefs] Removed " + name + " left by an earlier run");
    }
}

// Temporary file in the same folder, synced, renamed over the old one: a crash leaves
// the old file or the new one, never a mix. A missing folder is made first (it may have
// been removed, or not be makeable yet at Open).
bool WriteAtomically(const fs::path& dir, const std::string& text, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        why = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    fs::path file = FilePath(dir);
    fs::path temp = TempPath(dir);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = ErrnoText();
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) why = ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder is synced. Some file systems refuse
    // fsync on a folder; the new file is in place either way.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string Serialize(const Values& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) json[key] = ToJson(value);
    return json.dump(2) + "\n";
}

std::string Snapshot(const Values& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        json[key] = {{"type", TypeName(value)}, {"value", ToJson(value)}};
    }
    return json.dump();
}

}  // namespace engine::prefs
