#pragma once
// The halvex program's window mode. Without --headless, halvex opens the simulator when a
// display is there, and otherwise says why and runs headless.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "hosts/desktop/Simulator.h"
#include "hosts/halvex/Options.h"
#include "hosts/headless/Runner.h"

namespace hosts {

class Script;

// A script played in the simulator's window through the headless Runner.
class RunnerInWindow : public desktop::WindowScript {
public:
    RunnerInWindow(desktop::Simulator& simulator, const Script& script, bool transcript,
                   std::ostream& out, std::ostream& err);
    // Saves each screen change there as headless does (--screenshots); false with `error`.
    bool SetScreenshots(const std::filesystem::path& dir, std::string& error);

    int Run(std::function<bool()> afterFrame) override;
    const engine::DrawList* pictureList() const override;
    std::string currentLine() const override { return runner_.CurrentLine(); }

private:
    const Script& script_;
    Runner runner_;
};

// Why no window can open here, or empty when a display (X11 or Wayland) is named.
std::string NoDisplayReason();

// Runs the simulator until its window closes, playing `script` first when there is one.
// Returns the exit code; nullopt with `why` set when no window could open.
std::optional<int> RunInWindow(const Options& options, const Script* script, std::string& why);

}  // namespace hosts
