#pragma once
// Resources: the app's packaged assets by name, as the game engine's resource loader
// gives them: sprites, text assets (pages, JSON settings) and the files the web view
// opens. Main thread only.
//
// Names are relative to the assets folder, with "/" between folders ("UI/Tools/xxx",
// "Html/index_zh_cn.html"). They are asset names, not file system paths: an absolute
// name or one with a ".." part is refused with a warning, and the call gives its
// empty result.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Sprite.h"

namespace engine {

class Resources {
public:
    // Called by the host at start-up with the assets folder. Without a call (or after
    // SetRoot of an empty path) the folder is "assets" beside the running executable,
    // else share/halvex/assets beside its folder (an installed program), else the one
    // named by the environment variable HALVEX_ASSETS. Drops cached sprites.
    static void SetRoot(const std::filesystem::path& root);
    // The assets folder in use, as an absolute path.
    static std::filesystem::path Root();

    // The PNG "<name>" or "<name>.png"; the sprite is named after the file without its
    // extension. Loaded once and shared by later calls. A missing or undecodable file
    // gives null with a warning (and is tried again by the next call).
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);

    // The bytes of a text asset: the file "<name>" if there is one, else the first of
    // "<name>.json", "<name>.html", "<name>.txt". None found gives nullopt with a
    // warning.
    static std::optional<std::string> LoadText(std::string_view name);

    // Where the asset file lives, for the web view's packaged-file URL; whether it
    // exists is not checked. An empty path for a refused name.
    static std::filesystem::path FullPath(std::string_view name);

    // True when LoadSprite or LoadText would find a file for the name. Quiet about
    // missing files, so callers can probe.
    static bool Exists(std::string_view name);
    // True for a name that stays inside the assets folder (relative, no ".."); quiet, so a
    // host can tell a user's file path from an asset name before asking for one.
    static bool IsAssetName(std::string_view name);

    static constexpr const char* kRootVariable = "HALVEX_ASSETS";
};

}  // namespace engine
