/*
 * Opens the simulator and turns its outcome into an exit code. An empty `why` lets the start go
 * ahead; nullopt tells the caller that no window came up, while any other standard exception at
 * start is printed and becomes an exit code.
 */
#include "hosts/desktop/Desktop.h"

#include <cstdlib>
#include <iostream>

#include "hosts/desktop/Simulator.h"
#include "hosts/desktop/Window.h"
#include "hosts/headless/Runner.h"

namespace hosts::desktop {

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
    std::optional<Simulator> simulator;
    try {
        simulator.emplace(options.host, WindowOptions{});
    } catch (const WindowUnavailable& e) {
        why = e.what();
        return std::nullopt;
    } catch (const std::exception& e) {
        std::cerr << "halvex: " << e.what() << "\n";
        return Runner::kScriptError;
    }
    if (!script) return simulator->Run();
    const int code = simulator->Play(*script, options.speed, options.transcript, std::cout,
                                     std::cerr, options.screenshots);
    if (code != Runner::kOk) std::cerr << options.script << ": failed\n";
    // After the script the window stays open for use by hand, unless it was closed or the app
    // quit; the script's code is still returned.
    if (!simulator->closed() && !simulator->host().quit()) simulator->Run();
    return code;
}

}  // namespace hosts::desktop
