// Memory held across relaunches: the app launched again and again in one process, as a
// long soak does. Each launch opens the app on the simulated phone, runs a few seconds of
// game time in the splash and start screens or on the measuring screen, and shuts it down.
// Reports the resident size after 10 and after 1,000 launches; more than 1 MB between the
// two is an error: something survives a shutdown.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "hosts/common/AppHost.h"

namespace {

constexpr int kEarly = 10;
constexpr int kLaunches = 1000;
constexpr long kAllowedGrowthKb = 1024;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void Launch(const std::filesystem::path& data, int n) {
    hosts::HostOptions options;
    options.dataDir = data;
    if (n % 2 == 1) options.firstScene = "Normal";
    hosts::AppHost host(options);
    for (int frame = 0; frame < 180; ++frame) host.Step();
}

void BM_Relaunch(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("halvex-relaunch-" + std::to_string(::getpid()));
    long early = 0;
    long late = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        for (int n = 0; n < kLaunches; ++n) {
            Launch(data, n);
            if (n + 1 == kEarly) early = ResidentKb();
        }
        late = ResidentKb();
    }
    std::filesystem::remove_all(data);
    state.counters["rss_after_10_kb"] = static_cast<double>(early);
    state.counters["rss_after_1000_kb"] = static_cast<double>(late);
    state.counters["growth_per_launch_b"] =
        1024.0 * static_cast<double>(late - early) / (kLaunches - kEarly);
    if (late - early > kAllowedGrowthKb) {
        state.SkipWithError(("resident size grew by " + std::to_string(late - early) +
                             " KB from launch 10 to launch 1000")
                                .c_str());
    }
}
BENCHMARK(BM_Relaunch)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
