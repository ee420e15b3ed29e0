#pragma once
// BenchApp: the whole app on the simulated phone for benchmarks, as the headless runner
// runs it, in a fresh data folder whose prefs say every first-use hint was seen. Taps go
// through the UI's pointer routing at a node's centre, as a finger's would. The assets
// come from HALVEX_ASSETS, else from the source tree the program was built from.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"

namespace bench {

// Empty: the assets beside the program, as halvex finds them; HALVEX_ASSETS overrides.
inline std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("HALVEX_ASSETS"); env && *env) return env;
    return {};
}

// A folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& stem)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(Next()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static int Next() {
        static int n = 0;
        return ++n;
    }
    std::filesystem::path path_;
};

// The prefs of a user who has seen every first-use hint.
inline constexpr const char* kHintsSeenPrefs =
    R"({"LENGTH_HINT_KEY": 0, "HEIGHT_HINT_KEY": 0, "AREA_HINT_KEY": 0, "CIRCLE_HINT_KEY": 0,
 "VOLUME_HINT_KEY": 0, "VISION_HINT_KEY": 0, "GPS_HINT_KEY": 0, "TOOLS_HINT_KEY": 0})";

class BenchApp {
public:
    // Starts in `scene` (empty: the splash screen) with `prefs` as the stored prefs (null:
    // none, a first launch).
    explicit BenchApp(const std::string& scene, const char* prefs = kHintsSeenPrefs)
        : data_("halvex-bench") {
        engine::Log::SetEcho(false);
        if (prefs) std::ofstream(data_.path() / "prefs.json") << prefs;
        hosts::HostOptions options;
        options.dataDir = data_.path();
        options.assetsDir = AssetsDir();
        options.firstScene = scene;
        host_ = std::make_unique<hosts::AppHost>(options);
    }

    // Runs a scenario script to its end; a benchmark without its set-up means nothing, so a
    // failing script ends the program.
    void Run(const std::string& source) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        std::ostringstream out, err;
        hosts::Runner runner(*host_, out, err, false);
        if (!script || runner.Run(*script) != hosts::Runner::kOk) {
            std::fprintf(stderr, "the benchmark's set-up script failed: %s%s\n",
                         error.message.c_str(), err.str().c_str());
            std::exit(1);
        }
    }

    hosts::AppHost& host() { return *host_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) host_->Step();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The active node named `name` in the active scene, or null.
    engine::Node* Find(const std::string& name) const {
        engine::Scene& scene = host_->engine().activeScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            engine::Node* root = scene.root(i);
            if (root->name() == name && root->activeInHierarchy()) return root;
            if (engine::Node* n = root->FindDescendant(name); n && n->activeInHierarchy()) return n;
        }
        return nullptr;
    }
    // Runs frames until `name` is active and the topmost widget at its centre (at most
    // `seconds` of game time); throws when it never is.
    engine::Node* WaitForTouchable(const std::string& name, float seconds = 60) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (engine::Node* n = Find(name); n && n->hasRect() && Covers(n)) return n;
            host_->Step();
        }
        throw std::runtime_error("'" + name + "' never became touchable");
    }
    // Finger down and up at the node's centre, with no frame between.
    static void TapNow(engine::Node* node) {
        const engine::Vector2 at = node->WorldRect().center();
        engine::EventSystem::PointerDown(at);
        engine::EventSystem::PointerUp(at);
    }
    // A tap as the runner makes it: down, a frame, up, a frame.
    void Tap(const std::string& name) {
        engine::Node* node = WaitForTouchable(name, 1);
        const engine::Vector2 at = node->WorldRect().center();
        engine::EventSystem::PointerDown(at);
        host_->Step();
        engine::EventSystem::PointerUp(at);
        host_->Step();
    }

private:
    static bool Covers(engine::Node* node) {
        for (engine::Node* n = engine::EventSystem::RaycastTop(node->WorldRect().center()); n;
             n = n->parent()) {
            if (n == node) return true;
        }
        return false;
    }

    TempDir data_;
    std::unique_ptr<hosts::AppHost> host_;
};

}  // namespace bench
