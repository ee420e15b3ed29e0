// Speed of the location-and-sky functions on one core. Targets: at least 6 M
// gps84_To_Gcj02 per second, 1 M sun positions per second, and the area of a
// 100,000-point ring in under 1 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/tools/CelestialCoordinates.h"
#include "app/tools/Coordinate.h"
#include "app/tools/GPS.h"
#include "engine/core/DateTime.h"

namespace {

using Halvex::GPS;

struct LatLon {
    double lat, lon;
};

// A grid over China's box with irregular fractions, so no two arguments repeat.
std::vector<LatLon> PlacesInChina() {
    std::vector<LatLon> places;
    for (int i = 0; i < 4096; ++i) {
        places.push_back({18.0 + (i % 64) * 0.55 + i * 1.3e-5, 75.0 + (i / 64) * 0.9 + i * 7.1e-6});
    }
    return places;
}

void BM_Gps84ToGcj02(benchmark::State& state) {
    const std::vector<LatLon> places = PlacesInChina();
    std::size_t i = 0;
    for (auto _ : state) {
        const LatLon& p = places[i++ & 4095];
        benchmark::DoNotOptimize(GPS::gps84_To_Gcj02(p.lat, p.lon));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Gps84ToGcj02);

void BM_Gcj02ToBd09(benchmark::State& state) {
    const std::vector<LatLon> places = PlacesInChina();
    std::size_t i = 0;
    for (auto _ : state) {
        const LatLon& p = places[i++ & 4095];
        benchmark::DoNotOptimize(GPS::gcj02_To_Bd09(p.lat, p.lon));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Gcj02ToBd09);

void BM_SunPosition(benchmark::State& state) {
    // A new second each call, from the panel's starting place.
    const std::int64_t start = engine::DateTime(2024, 6, 21, 4, 22, 0).ticks();
    std::int64_t second = 0;
    for (auto _ : state) {
        const engine::DateTime utc(start + second++ * engine::DateTime::kTicksPerSecond);
        benchmark::DoNotOptimize(Halvex::CelestialCoordinates::CalculateWorldCoordinates(
            114.40957f, 30.460993f, "Sun", utc));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SunPosition);

void BM_AreaOf100000PointRing(benchmark::State& state) {
    // A field-sized ellipse near Wuhan, every point at its own latitude.
    using Halvex::Tools::Poi;
    constexpr int kPoints = 100000;
    std::vector<Poi> ring;
    ring.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * std::numbers::pi * i / kPoints;
        ring.emplace_back(114.40957 + 0.004 * std::cos(a), 30.460993 + 0.003 * std::sin(a));
    }
    for (auto _ : state) benchmark::DoNotOptimize(Halvex::Tools::Coordinate::getArea(ring));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_AreaOf100000PointRing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
