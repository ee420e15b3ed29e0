/*
 * Works out what the last word of a command line can become. Complete decides whether that word is
 * an option's name, the value of the option before it, or an option and value joined by "=".
 * OptionNames or Values then gives the full candidate list, and Matching cuts it down to what fits
 * the typed text. CompletionSources carries the lists that depend on the program's state, so
 * Complete itself can run on any lists it is given.
 */
#include "hosts/halvex/Completion.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "hosts/halvex/Options.h"
#include "platform/android/toutiao/AdNetworkSettings.h"
#include "platform/ar/ShippedWorlds.h"
#include "platform/device/DeviceState.h"
#include "scenes/Scenes.h"

namespace hosts {
namespace {

using platform::settings::KeySpec;

// "trajectories/walk" for every FOLDER/NAME.EXTENSION among the assets.
std::vector<std::string> AssetNames(const char* folder, const char* extension) {
    std::vector<std::string> names;
    // With an error code, a missing folder gives an empty range instead of an exception, so
    // completion just offers no names.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() / folder, ec)) {
        if (entry.path().extension() == extension)
            names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the candidates in a steady order.
    std::sort(names.begin(), names.end());
    return names;
}

// KEY= for every key a user can set; KEY=VALUE for each value of one that has a few.
std::vector<std::string> DeviceWords(std::string_view word, const std::vector<KeySpec>& keys) {
    std::vector<std::string> out;
    const std::size_t eq = word.find('=');
    for (const KeySpec& key : keys) {
        // Read-only keys are left out, as a user cannot set them.
        if (key.readOnly) continue;
        if (eq == std::string_view::npos) {
            out.push_back(key.name + "=");
        } else if (word.substr(0, eq) == key.name) {
            // A key that is neither Bool nor has choices adds nothing once its "=" is typed. For a
            // Bool key k, the word "k=t" gives "k=true" and "k=false" here, and Matching keeps the
            // first.
            std::vector<std::string> values = key.choices;
            if (key.kind == KeySpec::Kind::Bool) values = {"true", "false"};
            for (const std::string& value : values) out.push_back(key.name + "=" + value);
        }
    }
    return out;
}

// The candidates for the value of option `name`, before filtering by what is typed.
std::vector<std::string> Values(std::string_view name, std::string_view value,
                                const CompletionSources& sources) {
    if (name == "--device") return DeviceWords(value, sources.deviceKeys);
    if (name == "--scene") return sources.scenes;
    if (name == "--script") return {"-", kCompleteFiles};
    // An option that none of the tests below name, such as one taking a number, ends with no
    // candidates.
    std::vector<std::string> out;
    if (name == "--world" || name == "--export-world") out = sources.worlds;
    if (name == "--play" || name == "--shake") out = sources.paths;
    if (name == "--world" || name == "--export-world" || name == "--play" || name == "--shake")
        out.push_back(kCompleteFiles);
    if (name == "--screenshots" || name == "--data-dir" || name == "--assets")
        out.push_back(kCompleteDirs);
    return out;
}

std::vector<std::string> OptionNames() {
    std::vector<std::string> out;
    // Aliases are not offered, though FindOption may be given whatever the user typed.
    for (const OptionRow& row : OptionRows()) out.push_back(row.name);
    return out;
}

// The candidates that start with `typed`, each behind `prefix`; marks pass unchanged.
std::vector<std::string> Matching(const std::vector<std::string>& candidates,
                                  std::string_view typed, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : candidates) {
        // Marks are instructions to the shell, not text to compare: "@files" would be lost as soon
        // as the user typed a letter.
        if (c == kCompleteFiles || c == kCompleteDirs) {
            out.push_back(c);
        } else if (std::string_view(c).starts_with(typed)) {
            out.push_back(prefix + c);
        }
    }
    return out;
}

}  // namespace

CompletionSources CompletionSources::FromProgram() {
    CompletionSources sources;
    sources.deviceKeys = platform::device::DeviceState().specs();
    for (KeySpec& key : platform::android::toutiao::AdNetworkSettings::Get().specs())
        sources.deviceKeys.push_back(std::move(key));
    // Registration has to come before the names are read on the next line.
    scenes::RegisterScenes();
    sources.scenes = engine::SceneManager::RegisteredNames();
    sources.worlds = platform::ar::ShippedWorlds();
    sources.paths = AssetNames("trajectories", ".txt");
    return sources;
}

std::vector<std::string> Complete(const std::vector<std::string>& words,
                                  const CompletionSources& sources) {
    const std::string_view current = words.empty() ? std::string_view() : words.back();
    // Is the word under the cursor the value of the option before it? Walk from the start,
    // so that a value which looks like an option ("--script -") is taken as one.
    const OptionRow* valueOf = nullptr;
    // The last word is left out, being the one to complete. Writing i + 1 on the left also keeps
    // an empty list from wrapping size() - 1 round to a huge number.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        // A word that follows an option with an argument is its value and is not looked up. For
        // "--script", "-", "" the first word sets valueOf, the second clears it, and the empty
        // third is completed as an option.
        const OptionRow* row = valueOf ? nullptr : FindOption(words[i]);
        valueOf = row && row->argument ? row : nullptr;
        if (row && std::string_view(row->name) == "--complete") return {};
    }
    if (valueOf) return Matching(Values(valueOf->name, current, sources), current, "");
    // Only the first "=" splits the word, since a device value has its own:
    // "--device=screen.width=7" gives the option "--device" and the value "screen.width=7".
    if (current.starts_with("--") && current.find('=') != std::string_view::npos) {
        const std::size_t eq = current.find('=');
        const OptionRow* row = FindOption(current.substr(0, eq));
        if (!row || !row->argument) return {};
        const std::string_view value = current.substr(eq + 1);
        // The shell replaces the whole word, so the part up to "=" goes back in front:
        // "--world=wor" can become "--world=worlds/room".
        return Matching(Values(row->name, value, sources), value,
                        std::string(current.substr(0, eq + 1)));
    }
    return Matching(OptionNames(), current, "");
}

}  // namespace hosts
