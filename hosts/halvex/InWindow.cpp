/*
 * Opens the simulator and, when there is a script, plays it there by running the headless Runner
 * with the window's callback as its frame hook. RunInWindow gives nullopt when no display is named
 * or no window opens, which leaves the caller free to go headless; other start-up errors become an
 * exit code.
 */
#include "hosts/halvex/InWindow.h"

#include <cstdlib>
#include <iostream>

#include "hosts/desktop/Window.h"
#include "hosts/headless/Pictures.h"

namespace hosts {

// The script is held by reference and must outlive this object.
RunnerInWindow::RunnerInWindow(desktop::Simulator& simulator, const Script& script, bool transcript,
                               std::ostream& out, std::ostream& err)
    : script_(script), runner_(simulator.host(), out, err, transcript) {}

bool RunnerInWindow::SetScreenshots(const std::filesystem::path& dir, std::string& error) {
    return runner_.SetScreenshots(dir, error);
}

int RunnerInWindow::Run(std::function<bool()> afterFrame) {
    // The hook goes in before the run starts, so the window follows from the first frame.
    runner_.SetFrameHook(std::move(afterFrame));
    return runner_.Run(script_);
}

const engine::DrawList* RunnerInWindow::pictureList() const {
    const Pictures* pictures = runner_.pictures();
    return pictures ? &pictures->drawList() : nullptr;
}

std::string NoDisplayReason() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return value && *value;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::optional<int> RunInWindow(const Options& options, const Script* script, std::string& why) {
    why = NoDisplayReason();
    if (!why.empty()) return std::nullopt;
    // The optional lets the simulator be built inside the try block and still live after it.
    std::optional<desktop::Simulator> simulator;
    try {
        desktop::WindowOptions window;
        window.recordFile = options.record;
        simulator.emplace(options.host, window);
    } catch (const desktop::WindowUnavailable& e) {
        why = e.what();
        return std::nullopt;
    } catch (const std::exception& e) {
        std::cerr << "halvex: " << e.what() << "\n";
        return Runner::kScriptError;
    }
    if (!script) return simulator->Run();
    RunnerInWindow play(*simulator, *script, options.transcript, std::cout, std::cerr);
    std::string shotsError;
    // This value stands if the screenshot folder is refused, because the script is then not
    // played.
    int code = Runner::kScriptError;
    if (!options.screenshots.empty() && !play.SetScreenshots(options.screenshots, shotsError))
        std::cerr << "halvex: --screenshots: " << shotsError << "\n";
    else
        code = simulator->Play(play, options.speed);
    if (code != Runner::kOk) std::cerr << options.script << ": failed\n";
    // The user gets the phone even after a failed script, unless the window is closed or the app
    // has ended. Run's result is dropped so the script's code is returned.
    if (!simulator->closed() && !simulator->host().quit()) simulator->Run();
    return code;
}

}  // namespace hosts
