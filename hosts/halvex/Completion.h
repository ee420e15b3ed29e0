#pragma once
// Completion: what the word under the cursor of a halvex command line can become, for the
// shell's Tab (`halvex --complete WORD...`, called by the bash completion script). Options,
// device keys and their values, scene names, world and recorded-path assets come from the
// program's own tables, so the completion follows the program.

#include <string>
#include <vector>

#include "platform/settings/KeySpec.h"

namespace hosts {

// What completion offers besides the options.
struct CompletionSources {
    std::vector<platform::settings::KeySpec> deviceKeys;  // the phone's and the ad network's
    std::vector<std::string> scenes;
    std::vector<std::string> worlds;  // asset names: "worlds/room"
    std::vector<std::string> paths;   // recorded paths: "trajectories/…"

    // The program's own: every device key, every registered scene, and the assets found
    // in the assets folder now in use.
    static CompletionSources FromProgram();
};

// Marks among the candidates: the shell should also offer file (or folder) names.
inline constexpr const char* kCompleteFiles = "@files";
inline constexpr const char* kCompleteDirs = "@dirs";

// The candidates for the last of `words` (the words after the program name, as the shell
// split them at spaces; the last is the word being completed, maybe empty), each a whole
// word that starts with it. "--opt=VALUE" words complete their value after the "=".
std::vector<std::string> Complete(const std::vector<std::string>& words,
                                  const CompletionSources& sources);

}  // namespace hosts
