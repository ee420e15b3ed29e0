// halvex: the app on a simulated phone. In the simulator's window when there is a
// display; headless with a scenario script; or, with no display, the built-in demo with a
// transcript of the screens.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "hosts/common/AppHost.h"
#include "hosts/desktop/Desktop.h"
#include "hosts/headless/Options.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/Script.h"

namespace {

bool ReadSource(const std::string& path, std::string& source) {
    if (path == "-") {
        std::ostringstream s;
        s << std::cin.rdbuf();
        source = s.str();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    source = s.str();
    return true;
}

// Without a window the run goes on headless with a transcript; the demo also saves its
// screens and starts from a fresh data folder, which is returned (to be removed).
std::filesystem::path HeadlessInstead(hosts::Options& options, std::string& scriptName) {
    options.transcript = true;
    if (!options.quiet) engine::Log::SetEcho(false);
    if (!scriptName.empty()) return {};
    scriptName = "demo";
    // The demo's screens go to a folder a browser can show.
    if (options.screenshots.empty()) {
        options.screenshots = std::filesystem::temp_directory_path() / "halvex-demo-screens";
        std::error_code ec;
        std::filesystem::remove_all(options.screenshots, ec);
    }
    // The demo shows a first launch: a fresh data folder each time, unless one is named.
    if (!options.host.dataDir.empty()) return {};
    std::filesystem::path demoData =
        std::filesystem::temp_directory_path() / ("halvex-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(demoData);
    options.host.dataDir = demoData;
    return demoData;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = hosts::ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "halvex: " << error << "\n";
        return hosts::Runner::kScriptError;
    }
    if (options->help) {
        std::cout << hosts::OptionsHelp();
        return 0;
    }
    if (options->quiet) engine::Log::SetEcho(false);

    std::string source;
    std::string scriptName = options->script;
    std::filesystem::path demoData;
    if (!scriptName.empty() && !ReadSource(scriptName, source)) {
        std::cerr << "halvex: cannot read script '" << scriptName << "'\n";
        return hosts::Runner::kScriptError;
    }
    if (!options->headless && scriptName.empty()) {
        // What runs headless when no window opens: the demo, showing what the user would see.
        if (!options->host.assetsDir.empty()) engine::Resources::SetRoot(options->host.assetsDir);
        auto demo = engine::Resources::LoadText("scenarios/demo.scn");
        if (!demo) {
            std::cerr << "halvex: the demo scenario is missing from the assets\n";
            return hosts::Runner::kScriptError;
        }
        source = *demo;
    }

    hosts::ScriptError scriptError{};
    auto script = hosts::Script::Parse(source, scriptError);
    if (!script) {
        std::cerr << (scriptName.empty() ? "demo" : scriptName) << ": line " << scriptError.line << ": "
                  << scriptError.message << "\n";
        return hosts::Runner::kScriptError;
    }
    if (!options->headless) {
        std::string why;
        const hosts::Script* played = scriptName.empty() ? nullptr : &*script;
        if (auto code = hosts::desktop::RunInWindow(*options, played, why)) return *code;
        std::cerr << "halvex: no window opened: " << why << "; running headless with a transcript\n";
        demoData = HeadlessInstead(*options, scriptName);
    }
    int code = hosts::Runner::kScriptError;
    try {
        hosts::AppHost host(options->host);
        hosts::Runner runner(host, std::cout, std::cerr, options->transcript);
        std::string shotsError;
        if (!options->screenshots.empty() && !runner.SetScreenshots(options->screenshots, shotsError)) {
            std::cerr << "halvex: --screenshots: " << shotsError << "\n";
        } else {
            code = runner.Run(*script);
            if (!options->headless && !options->screenshots.empty()) {
                std::cout << "\n" << (scriptName == "demo" ? "The demo's screens: " : "The screens: ")
                          << (options->screenshots / "index.html").string() << "\n";
            }
            if (code != hosts::Runner::kOk) std::cerr << scriptName << ": failed\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "halvex: " << e.what() << "\n";
    }
    if (!demoData.empty()) std::filesystem::remove_all(demoData);
    return code;
}
