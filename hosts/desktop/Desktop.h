#pragma once
// Desktop: the halvex program's window mode. Without --headless, halvex opens the
// simulator when a display is there, and otherwise says why and runs headless.

#include <optional>
#include <string>

#include "hosts/headless/Options.h"

namespace hosts {
class Script;
}

namespace hosts::desktop {

// Why no window can open here, or empty when a display (X11 or Wayland) is named.
std::string NoDisplayReason();

// Runs the simulator until its window closes, playing `script` first when there is one.
// Returns the exit code; nullopt with `why` set when no window could open.
std::optional<int> RunInWindow(const Options& options, const Script* script, std::string& why);

}  // namespace hosts::desktop
