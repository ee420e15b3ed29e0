// The simulator's window frame under a private X server on this machine's software
// renderer: the furnished room's measuring screen with 100 finished segments, the side
// panel open and the planes view on. One iteration is one window frame (events, the app's
// frame, the picture, present); the target is 16.7 ms (60 fps). Input to screen: window frames from
// a key event to the frame that shows its effect (target at most 2).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "hosts/desktop/Simulator.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "platform/device/DeviceState.h"
#include "tests/support/XvfbServer.h"

namespace {

// Consent, AR mode, the first plane, then 100 segments along the table and the floor.
std::string MeasuringScript() {
    std::string s =
        "wait-for-scene Start 5\nwait 1\ntap AgreeButton\nwait 0.5\ntap ARButton\n"
        "wait-for-scene Main 5\nwait-for-text 如何测量长度\nwait 0.5\ntap LengthHintOkButton\nwait "
        "3.5\n";
    for (int i = 0; i <= 100; ++i) {
        const float x = -0.6f + 1.2f * static_cast<float>(i % 11) / 10.0f;
        const float z = 0.2f + 0.6f * static_cast<float>((i / 11) % 2);
        s += "aim " + std::to_string(x) + " 0.75 " + std::to_string(z) +
             "\nwait 0.1\ntap AddButton\n";
    }
    return s;
}

void BM_WindowFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    testsupport::XvfbServer xvfb;
    if (!xvfb.ok()) {
        state.SkipWithError(xvfb.error().c_str());
        return;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      ("halvex-bench-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    hosts::HostOptions host;
    host.dataDir = data;
    {
        hosts::desktop::Simulator sim(host, hosts::desktop::WindowOptions{});
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(MeasuringScript(), error);
        std::ostringstream out;
        std::ostringstream err;
        hosts::Runner runner(sim.host(), out, err, false);
        if (!script || runner.Run(*script) != hosts::Runner::kOk) {
            state.SkipWithError(("the measuring scene did not come up: " + err.str()).c_str());
            return;
        }
        // The planes view on (the P key), as a user checking what the reticle hits has it.
        SDL_Event planes{};
        planes.type = SDL_KEYDOWN;
        planes.key.keysym.scancode = SDL_SCANCODE_P;
        SDL_PushEvent(&planes);
        for (int i = 0; i < 30; ++i) sim.Frame();  // warm: every texture and buffer made once

        double appMs = 0;
        double drawMs = 0;
        for (auto _ : state) {
            sim.Frame();
            appMs += sim.stats().appMs;
            drawMs += sim.stats().drawMs;
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["app_ms"] = appMs / iterations;
        state.counters["draw_ms"] = drawMs / iterations;
        state.counters["labels3d"] = static_cast<double>(sim.drawList().texts3d.size());
        int planeDraws = 0;
        for (const auto& d : sim.drawList().meshes) planeDraws += d.mesh->name() == "PlaneFill";
        state.counters["planes"] = planeDraws;

        // A held W shows in the first frame that handles the key.
        auto position = [&] {
            return sim.host().device().Read(
                [](const platform::device::DeviceValues& v) { return v.cameraPosition; });
        };
        const auto before = position();
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_W;
        SDL_PushEvent(&key);
        int frames = 0;
        while (frames < 10 && position().z == before.z) {
            sim.Frame();
            ++frames;
        }
        state.counters["input_to_screen_frames"] = frames;
        state.counters["fps"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
