// What the UI costs as a measuring session grows. Targets: a tap on the add button costs
// at most 20 µs and stays within ±15 % from 10 to 10,000 finished segments; an idle frame
// of the measuring screen with its menu bar and a tool panel allocates nothing.
//
// BM_TapAddButton: the AR scene "Main" with N finished segments on the floor; the phone
// then looks at the ceiling, where the reticle finds no point, so each tap runs the whole
// pointer routing and the add handler but adds no segment and N stays put.
// BM_IdleMeasuringFrame: "Main" with the menu bar up and the tool menu open over it,
// nothing touched, the phone looking at the ceiling.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "app/measure/Nodes.h"
#include "bench/BenchApp.h"
#include "bench/CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

Vector3 FloorPoint(int i) {
    return {static_cast<float>(i % 30) * 0.1f - 1.5f, 0,
            static_cast<float>((i / 30) % 20) * 0.1f - 1.0f};
}

void BM_TapAddButton(benchmark::State& state) {
    const int finished = static_cast<int>(state.range(0));
    bench::BenchApp app("Main");
    engine::Node* add = app.WaitForTouchable("AddButton");
    auto* nodes = app.Find("Nodes")->GetComponent<Halvex::Nodes>();

    // The first point by a real tap, so the screen is measuring; the rest straight into
    // the measurement, one a frame, as quickly as a script could not.
    const Quaternion down = Quaternion::LookRotation(Vector3::down, Vector3::forward);
    for (int i = 0; i < finished; ++i) {
        app.host().SetCameraPose(FloorPoint(i) + Vector3{0, 1.2f, 0}, down);
        app.Frames(1);
        if (i == 0) {
            app.Tap("AddButton");
        } else {
            nodes->Add(nodes->method);
        }
    }
    app.host().SetCameraPose({0, 1.5f, 0}, Quaternion::LookRotation(Vector3::up, Vector3::forward));
    app.Frames(2);
    bench::BenchApp::TapNow(add);  // freezes the live segment
    app.Frames(1);
    const std::size_t points = nodes->points.size();

    for (auto _ : state) bench::BenchApp::TapNow(add);

    if (nodes->points.size() != points || nodes->curLine)
        state.SkipWithError("a tap added a point");
    state.counters["segments"] = static_cast<double>(points - 1);
}
BENCHMARK(BM_TapAddButton)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleMeasuringFrame(benchmark::State& state) {
    bench::BenchApp app("Main");
    app.WaitForTouchable("ToolsButton");
    app.Seconds(0.5f);
    app.Tap("ToolsButton");
    app.Seconds(1);
    if (!app.Find("ToolsPanel")) state.SkipWithError("the tool menu did not open");
    // Towards the ceiling the reticle finds nothing, so the AR side is quiet too.
    app.host().SetCameraPose({0, 1.5f, 0}, Quaternion::LookRotation(Vector3::up, Vector3::forward));
    app.Frames(10);
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        app.Frames(1);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_IdleMeasuringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
