// What a point tapped on the map screen costs as the GPS-area measurement grows. Target:
// a point and the frame that takes it into the tool's list cost the same within ±15 %
// at 100, 1,000 and 10,000 points already set.
//
// BM_MapPoint: the measuring screen "Main" with the GPS-area tool open and N points on its
// map; each iteration taps one more point on the map and runs the frame that shows it, as
// a script's `map-point` does.

#include <benchmark/benchmark.h>

#include <cmath>

#include "app/tools/GpsPanel.h"
#include "bench/BenchApp.h"
#include "platform/android/app/MapScreen.h"

namespace {

using platform::android::app::MapScreen;

// Points spread over a few kilometres of Beijing, no two alike.
void Tap(int i) {
    MapScreen::Get().AddPoint(39.9 + 0.01 * std::sin(i * 0.37) + i * 1e-7,
                              116.39 + 0.01 * std::cos(i * 0.53));
}

void BM_MapPoint(benchmark::State& state) {
    const int already = static_cast<int>(state.range(0));
    bench::BenchApp app("Main");
    app.Run("wait-for-text 长度测量\ntap ToolsButton\nwait 0.3\ntap ToolGpsArea\nwait 0.5\n");
    engine::Node* node = app.Find("GpsPanel");
    auto* panel = node ? node->GetComponent<Halvex::GpsPanel>() : nullptr;
    if (!panel || !MapScreen::Get().isOpen()) {
        state.SkipWithError("the GPS-area tool did not open its map");
        return;
    }
    for (int i = 0; i < already; ++i) Tap(i);
    app.Frames(1);

    int taps = already;
    for (auto _ : state) {
        Tap(taps++);
        app.Frames(1);
    }
    if (panel->pois.size() != static_cast<std::size_t>(taps))
        state.SkipWithError("the list lost points");
    state.counters["points"] = taps;
}
// A fixed number of taps, so that N is what the row says.
BENCHMARK(BM_MapPoint)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
