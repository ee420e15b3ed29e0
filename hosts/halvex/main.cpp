// halvex: the app on a simulated phone. In the simulator's window when there is a
// display; headless with a scenario script; or, with no display, the built-in demo with a
// transcript of the screens.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/Resources.h"
#include "hosts/common/AppHost.h"
#include "hosts/halvex/Completion.h"
#include "hosts/halvex/InWindow.h"
#include "hosts/halvex/ManPage.h"
#include "hosts/halvex/Options.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "platform/ar/WorldExport.h"

namespace fs = std::filesystem;

namespace {

// A script that does not fit in memory is refused, never run in part.
bool ReadSource(const std::string& path, std::string& source, std::string& error) {
    try {
        if (path == "-") {
            char chunk[64 * 1024];
            while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0)
                source.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
            return true;
        }
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            error = "script '" + path + "' is a directory";
            return false;
        }
        std::optional<std::string> text = engine::ReadFileBytes(path);
        if (!text) {
            error = "cannot read script '" + path + "'";
            return false;
        }
        source = std::move(*text);
        return true;
    } catch (const std::bad_alloc&) {
        error = "script '" + (path == "-" ? std::string("standard input") : path) +
                "' does not fit in memory";
        return false;
    }
}

// NAME.prefs.json beside NAME.scn or NAME.2.scn: the state an earlier run left.
fs::path SeedFor(const std::string& script) {
    if (script == "-" || script.empty()) return {};
    fs::path path(script);
    fs::path base = path.stem();
    if (!base.extension().empty()) {
        const std::string number = base.extension().string().substr(1);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            base = base.stem();
    }
    return path.parent_path() / (base.string() + ".prefs.json");
}

// A fresh folder for one run's preferences; removed by the destructor.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (fs::temp_directory_path() / "halvex-run-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The run ends after its frame and cleans up; a second Ctrl-C ends it at once.
extern "C" void OnStopSignal(int signal) {
    hosts::Runner::RequestStop();
    std::signal(signal, SIG_DFL);
}

// Without a window the run goes on headless with a transcript; the demo also saves its
// screens to a folder a browser can show.
void HeadlessInstead(hosts::Options& options, bool demo) {
    options.transcript = true;
    if (!options.quiet) engine::Log::SetEcho(false);
    if (!demo || !options.screenshots.empty()) return;
    options.screenshots = fs::temp_directory_path() / "halvex-demo-screens";
    std::error_code ec;
    fs::remove_all(options.screenshots, ec);
}

int Fail(const std::string& message) {
    std::cerr << "halvex: " << message << "\n";
    return hosts::Runner::kScriptError;
}

// --export-world: the world as glTF, written beside nothing else; the app does not start.
int ExportWorld(const hosts::Options& options) {
    if (!options.host.assetsDir.empty()) engine::Resources::SetRoot(options.host.assetsDir);
    std::string error;
    const auto world = hosts::AppHost::LoadWorld(options.exportWorld, error);
    if (!world) return Fail(error);
    const std::optional<std::string> glb = platform::ar::WorldExport::ToGlb(*world, error);
    if (!glb) return Fail("world '" + options.exportWorld + "': " + error);
    const auto cannot = [&options] {
        return Fail("cannot write '" + options.exportTo.string() + "': " + std::strerror(errno));
    };
    errno = 0;
    std::ofstream out(options.exportTo, std::ios::binary | std::ios::trunc);
    if (!out) return cannot();
    out.write(glb->data(), static_cast<std::streamsize>(glb->size()));
    out.close();
    if (!out) return cannot();
    std::cout << "halvex: wrote " << options.exportTo.string() << " (" << glb->size()
              << " bytes)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = hosts::ParseCommandLine(argc, argv, error);
    if (!options) return Fail(error);
    if (options->help) {
        std::cout << hosts::OptionsHelp();
        return 0;
    }
    if (options->version) {
        std::cout << hosts::VersionText();
        return 0;
    }
    if (options->manpage) {
        std::cout << hosts::ManPage(hosts::Version());
        return 0;
    }
    if (options->complete) {
        for (const std::string& word :
             hosts::Complete(*options->complete, hosts::CompletionSources::FromProgram()))
            std::cout << word << "\n";
        return 0;
    }

    if (!options->exportWorld.empty()) return ExportWorld(*options);

    std::string source;
    std::string scriptName = options->script;
    fs::path scriptDir;
    // Without a script, the window opens on the app; headless, the demo runs instead.
    const bool demo = scriptName.empty();
    if (!demo) {
        if (!ReadSource(scriptName, source, error)) return Fail(error);
        scriptDir = scriptName == "-" ? fs::path(".") : fs::path(scriptName).parent_path();
    } else {
        if (!options->host.assetsDir.empty()) engine::Resources::SetRoot(options->host.assetsDir);
        auto text = engine::Resources::LoadText("scenarios/demo.scn");
        if (!text) return Fail("the demo scenario is missing from the assets");
        source = *text;
        scriptName = "demo";
        scriptDir = engine::Resources::Root() / "scenarios";
    }

    hosts::ScriptError scriptError{};
    auto script = hosts::Script::Parse(source, scriptError, scriptDir, scriptName);
    if (!script) {
        std::cerr << scriptError.Where() << ": " << scriptError.message << "\n";
        return hosts::Runner::kScriptError;
    }
    options = hosts::WithScriptOptions(*options, script->optionWords(), error);
    if (!options) return Fail(scriptName + ": " + error);
    // A script reads the same times on every run unless it sets the clock itself; the
    // window without a script is the user's own phone, on the machine's time.
    auto fixClock = [&options] {
        options->host.deviceSettings.insert(options->host.deviceSettings.begin(),
                                            std::string("clock=") + hosts::kScriptClockStart);
    };
    if (!demo || options->headless) fixClock();
    if (options->quiet) engine::Log::SetEcho(false);

    // A run starts from a fresh phone unless the user names a data folder to keep.
    std::optional<TempDataDir> temporary;
    if (options->host.dataDir.empty()) {
        temporary.emplace();
        if (temporary->path().empty()) return Fail("cannot make a temporary data folder");
        options->host.dataDir = temporary->path();
    }
    std::error_code ec;
    const fs::path seed = options->headless ? SeedFor(scriptName) : fs::path();
    if (!seed.empty() && fs::is_regular_file(seed, ec) &&
        !fs::exists(options->host.dataDir / engine::PlayerPrefs::kFileName, ec)) {
        fs::create_directories(options->host.dataDir, ec);
        fs::copy_file(seed, options->host.dataDir / engine::PlayerPrefs::kFileName, ec);
        if (ec)
            return Fail("cannot seed the data folder from '" + seed.string() +
                        "': " + ec.message());
    }

    if (!options->headless) {
        std::string why;
        if (auto code = hosts::RunInWindow(*options, demo ? nullptr : &*script, why)) return *code;
        std::cerr << "halvex: no window opened: " << why
                  << "; running headless with a transcript\n";
        HeadlessInstead(*options, demo);
        if (demo) fixClock();
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    int code = hosts::Runner::kScriptError;
    try {
        hosts::AppHost host(options->host);
        hosts::Runner runner(host, std::cout, std::cerr, options->transcript);
        std::string shotsError;
        if (!options->screenshots.empty() &&
            !runner.SetScreenshots(options->screenshots, shotsError)) {
            std::cerr << "halvex: --screenshots: " << shotsError << "\n";
        } else {
            code = runner.Run(*script);
            if (!options->headless && !options->screenshots.empty()) {
                std::cout << "\n"
                          << (demo ? "The demo's screens: " : "The screens: ")
                          << (options->screenshots / "index.html").string() << "\n";
            }
            if (code != hosts::Runner::kOk && code != hosts::Runner::kInterrupted) {
                std::cerr << scriptName << ": failed\n";
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "halvex: " << e.what() << "\n";
    }
    return code;
}
