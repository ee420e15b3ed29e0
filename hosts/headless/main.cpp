// halvex: the app on a simulated phone. Headless with a scenario script, or the
// built-in demo with a transcript of the screens.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "hosts/common/AppHost.h"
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
    if (options->headless) {
        if (!ReadSource(scriptName, source)) {
            std::cerr << "halvex: cannot read script '" << scriptName << "'\n";
            return hosts::Runner::kScriptError;
        }
    } else {
        // No window yet: run the demo scenario and show what the user would see.
        options->transcript = true;
        if (!options->quiet) engine::Log::SetEcho(false);
        if (!options->host.assetsDir.empty()) engine::Resources::SetRoot(options->host.assetsDir);
        auto demo = engine::Resources::LoadText("scenarios/demo.scn");
        if (!demo) {
            std::cerr << "halvex: the demo scenario is missing from the assets\n";
            return hosts::Runner::kScriptError;
        }
        source = *demo;
        scriptName = "demo";
        // No window yet: the demo's screens go to a folder a browser can show.
        if (options->screenshots.empty()) {
            options->screenshots = std::filesystem::temp_directory_path() / "halvex-demo-screens";
            std::error_code ec;
            std::filesystem::remove_all(options->screenshots, ec);
        }
        // The demo shows a first launch: a fresh data folder each time, unless one is named.
        if (options->host.dataDir.empty()) {
            demoData = std::filesystem::temp_directory_path() /
                       ("halvex-demo-" + std::to_string(::getpid()));
            std::filesystem::remove_all(demoData);
            options->host.dataDir = demoData;
        }
    }

    hosts::ScriptError scriptError{};
    auto script = hosts::Script::Parse(source, scriptError);
    if (!script) {
        std::cerr << scriptName << ": line " << scriptError.line << ": " << scriptError.message << "\n";
        return hosts::Runner::kScriptError;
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
            if (!options->headless) {
                std::cout << "\nThe demo's screens: " << (options->screenshots / "index.html").string() << "\n";
            }
            if (code != hosts::Runner::kOk) std::cerr << scriptName << ": failed\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "halvex: " << e.what() << "\n";
    }
    if (!demoData.empty()) std::filesystem::remove_all(demoData);
    return code;
}
