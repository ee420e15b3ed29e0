/*
 * Turns asset names into files under one root folder and loads them as sprites or text. Each
 * lookup by name first passes through Resolve(), which refuses names that are empty, absolute or
 * contain "..", and joins the rest to the root. The root is settled on first use unless SetRoot()
 * came earlier. Decoded sprites stay in a cache shared by later calls until the root is set again,
 * while text is read from disk on every call.
 */
#include "engine/resources/Resources.h"

#include <array>
#include <cstdlib>
#include <system_error>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/resources/FileBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSpriteExtension = ".png";
constexpr std::array<std::string_view, 3> kTextExtensions = {".json", ".html", ".txt"};

struct ResourcesState {
    std::optional<fs::path> root;  // unset: the default folder, found on first use
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;  // by name without ".png"
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

fs::path Absolute(const fs::path& path) {
    // The error_code form does not throw on a file system error; the path is then used as it was
    // given.
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

// Tries the candidates in order and takes the first folder that exists. The environment variable
// is consulted only when both have failed, counts as unset when empty, and is not checked for
// existence. The last fallback may not exist either: lookups then simply find no files.
fs::path DefaultRoot() {
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    fs::path beside = exeDir / "assets";
    if (!ec && fs::is_directory(beside, ec)) return beside;
    // An installed program: PREFIX/bin/halvex with PREFIX/share/halvex/assets.
    fs::path installed = exeDir.parent_path() / "share" / "halvex" / "assets";
    if (fs::is_directory(installed, ec)) return installed;
    if (const char* variable = std::getenv(Resources::kRootVariable); variable && *variable) {
        return Absolute(variable);
    }
    return beside;
}

// Why the name could reach outside the assets folder, or null when it cannot.
const char* NameProblem(std::string_view name) {
    const fs::path relative{std::string(name)};
    if (name.empty()) return "empty name";
    if (relative.has_root_path()) return "absolute path";
    // Compares whole path parts, so "a..b" passes while "UI/../x" is refused, even though it would
    // end up inside the folder.
    for (const fs::path& part : relative) {
        if (part == "..") return "\"..\" in the name";
    }
    return nullptr;
}

// The file for an asset name, or nullopt (with a warning) when the name could reach
// outside the assets folder.
std::optional<fs::path> Resolve(std::string_view name) {
    const fs::path relative{std::string(name)};
    if (const char* problem = NameProblem(name)) {
        Log::Warning("[Resources] Refused asset name \"" + std::string(name) + "\": " + problem);
        return std::nullopt;
    }
    return Resources::Root() / relative;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

fs::path WithExtension(const fs::path& path, std::string_view extension) {
    fs::path extended = path;
    // Appends to the file name rather than replacing an extension: "icon.v2" becomes
    // "icon.v2.png", where replace_extension would give "icon.png".
    extended += extension;
    return extended;
}

std::optional<fs::path> FindText(const fs::path& path) {
    // The exact name wins, so "page.html" is found as it stands and "page" only falls through to
    // the extensions when no such file exists. With both "page.json" and "page.html" present,
    // "page" gives the JSON file.
    if (IsFile(path)) return path;
    for (std::string_view extension : kTextExtensions) {
        fs::path candidate = WithExtension(path, extension);
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    ResourcesState& s = State();
    s.root = root.empty() ? std::nullopt : std::optional(Absolute(root));
    // Cache keys are names relative to the root, so entries from the old folder would answer for
    // the new one. Sprites that callers still hold stay alive.
    s.sprites.clear();
}

std::filesystem::path Resources::Root() {
    ResourcesState& s = State();
    if (!s.root) s.root = DefaultRoot();
    return *s.root;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    std::string_view base = name;
    // Stripped before the cache lookup, so "UI/a" and "UI/a.png" share one entry and one sprite.
    // The name ".png" leaves nothing and is refused as empty.
    if (base.ends_with(kSpriteExtension)) base.remove_suffix(kSpriteExtension.size());
    std::optional<fs::path> path = Resolve(base);
    if (!path) return nullptr;

    ResourcesState& s = State();
    std::string key(base);
    if (auto cached = s.sprites.find(key); cached != s.sprites.end()) return cached->second;

    fs::path file = WithExtension(*path, kSpriteExtension);
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) {
        Log::Warning("[Resources] Sprite not found: \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::string why;
    std::shared_ptr<Sprite> sprite = Sprite::Decode(*bytes, path->filename().string(), why);
    if (!sprite) {
        Log::Warning("[Resources] Cannot decode sprite \"" + std::string(name) + "\": " + why);
        return nullptr;
    }
    // Only successes are stored, which is why a failed name reads the disk again next time. The
    // cache holds its own reference, so a sprite outlives its last user.
    s.sprites.emplace(std::move(key), sprite);
    return sprite;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::optional<fs::path> path = Resolve(name);
    if (!path) return std::nullopt;
    std::optional<fs::path> file = FindText(*path);
    std::optional<std::string> text = file ? ReadFileBytes(*file) : std::nullopt;
    if (!text) Log::Warning("[Resources] Text asset not found: \"" + std::string(name) + "\"");
    return text;
}

std::filesystem::path Resources::FullPath(std::string_view name) {
    return Resolve(name).value_or(fs::path{});
}

bool Resources::Exists(std::string_view name) {
    std::optional<fs::path> path = Resolve(name);
    // The text search also accepts an exact file name, so "UI/a.png" is found by it and "UI/a" by
    // the added extension. A refused name still logs its warning in Resolve().
    return path && (FindText(*path) || IsFile(WithExtension(*path, kSpriteExtension)));
}

bool Resources::IsAssetName(std::string_view name) {
    return NameProblem(name) == nullptr;
}

}  // namespace engine
