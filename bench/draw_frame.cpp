// Drawing the measuring scene on the software renderer: the room, 100 finished segments with
// their labels, the menu bar and a hint, at 1080 x 2340. Targets: the draw list built in
// 200 µs with no allocation once warm, a frame drawn in 16.7 ms (60 fps), a screenshot
// (draw, read back, PNG) in 60 ms.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "bench/BenchApp.h"
#include "bench/CountingNew.h"
#include "engine/log/Log.h"
#include "engine/render/DrawListBuilder.h"
#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Pictures.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "shaping/GlyphQuadBuilder.h"

namespace {

// The app in its AR measuring scene with 100 segments measured along the table and floor;
// every hint seen but the one on the aiming switch, which stays up.
class MeasuringRoom : public bench::BenchApp {
public:
    MeasuringRoom() : BenchApp("Main", R"({"LENGTH_HINT_KEY": 0, "TOOLS_HINT_KEY": 0})") {
        std::string source = "wait-for-text 长度测量\nwait 2\n";
        for (int i = 0; i < 100; ++i) {
            const float x = -0.55f + 0.011f * static_cast<float>(i);
            source += "aim " + std::to_string(x) + " 0.75 0.25\nwait 0.05\ntap AddButton\naim " +
                      std::to_string(x + 0.004f) + " 0.75 0.7\nwait 0.05\ntap EndButton\n";
        }
        source += "aim 0 0.75 0.5\nwait 0.5\n";
        Run(source);
    }
};

MeasuringRoom& Room() {
    static MeasuringRoom room;
    return room;
}

void BM_BuildDrawList(benchmark::State& state) {
    MeasuringRoom& room = Room();
    engine::DrawListBuilder builder;
    engine::DrawList list;
    for (int i = 0; i < 3; ++i) builder.Build(list);  // warm
    long before = bench::allocations.load();
    for (auto _ : state) {
        builder.Build(list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["texts3d"] = static_cast<double>(list.texts3d.size());
    state.counters["ui"] = static_cast<double>(list.ui.size());
    (void)room;
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// Argument 0: the whole frame; 1: the camera image alone; 2: the draw list alone.
void BM_DrawFrame(benchmark::State& state) {
    MeasuringRoom& room = Room();
    engine::DrawListBuilder builder;
    engine::DrawList full;
    builder.Build(full);
    engine::DrawList empty;
    empty.width = full.width;
    empty.height = full.height;
    const engine::DrawList& list = state.range(0) == 1 || state.range(0) == 3 ? empty : full;
    gfx::OffscreenContext context(list.width, list.height);
    gfx::Renderer renderer;
    engine::GlyphQuads glyphs;
    const std::optional<engine::CameraImage> camera =
        state.range(0) >= 2 ? std::nullopt : room.host().cameraImage();
    const auto draw = [&] {
        shaping::GlyphQuadBuilder::Build(room.host().text(), list, list.height, glyphs);
        renderer.Draw(list, glyphs, camera ? &*camera : nullptr, {0, 0, list.width, list.height});
        glFinish();
    };
    draw();
    for (auto _ : state) draw();
    state.SetLabel(context.rendererName());
}
BENCHMARK(BM_DrawFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Screenshot(benchmark::State& state) {
    MeasuringRoom& room = Room();
    hosts::Pictures pictures(room.host());
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("halvex-bench-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    pictures.Save(file, error);  // makes the context
    for (auto _ : state) {
        if (!pictures.Save(file, error)) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screenshot's two halves: drawing and reading back, and writing the PNG.
void BM_ScreenshotCapture(benchmark::State& state) {
    hosts::Pictures pictures(Room().host());
    pictures.Capture();
    for (auto _ : state) benchmark::DoNotOptimize(pictures.Capture().rgba.data());
}
BENCHMARK(BM_ScreenshotCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScreenshotPng(benchmark::State& state) {
    hosts::Pictures pictures(Room().host());
    const gfx::Picture picture = pictures.Capture();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("halvex-bench-png-" + std::to_string(::getpid()) + ".png");
    std::string error;
    for (auto _ : state) {
        if (!picture.SavePng(file, error)) state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
