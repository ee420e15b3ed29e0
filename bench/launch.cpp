// Launching the program, each run a process of its own as a user starts it:
// - start-up to the Start screen (a script that waits for its first button) against
//   `halvex --help`, which loads the same program and libraries and does nothing else;
//   target: at most 1.5 times as long (medians of interleaved runs);
// - the headless demo's peak resident size; target: at most 25 MB.
// A missed target is reported as an error.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchApp.h"

extern char** environ;

namespace {

constexpr double kStartUpRatio = 1.5;
constexpr double kDemoPeakMb = 25.0;

struct Run {
    int code = -1;  // exit status, -1 when it did not exit
    double seconds = 0;
    double peakMb = 0;
};

// Runs the program with `args` after its name, its output discarded.
Run Launch(const std::vector<std::string>& args) {
    std::vector<std::string> all{HALVEX_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUpAgainstHelp(benchmark::State& state) {
    bench::TempDir dir("halvex-bench-launch");
    const std::string script = (dir.path() / "start.scn").string();
    std::ofstream(script) << "wait-for-text AR测量模式\n";
    const std::vector<std::string> startUp{"--headless", "--quiet", "--script", script};
    std::vector<double> help, start;
    for (auto _ : state) {
        const Run h = Launch({"--help"});
        const Run s = Launch(startUp);
        if (h.code != 0 || s.code != 0) {
            state.SkipWithError("a launch failed");
            return;
        }
        help.push_back(h.seconds);
        start.push_back(s.seconds);
        state.SetIterationTime(s.seconds);
    }
    const double ratio = Median(start) / Median(help);
    state.counters["help_ms"] = 1000 * Median(help);
    state.counters["start_ms"] = 1000 * Median(start);
    state.counters["ratio"] = ratio;
    if (ratio > kStartUpRatio) {
        state.SkipWithError(("start-up takes " + std::to_string(ratio) + " times --help").c_str());
    }
}
BENCHMARK(BM_StartUpAgainstHelp)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DemoPeakRss(benchmark::State& state) {
    const std::string demo =
        (std::filesystem::path(HALVEX_EXE).parent_path() / "assets/scenarios/demo.scn").string();
    double peak = 0;
    for (auto _ : state) {
        const Run run = Launch({"--headless", "--quiet", "--script", demo});
        if (run.code != 0) {
            state.SkipWithError("the demo failed");
            return;
        }
        peak = std::max(peak, run.peakMb);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_mb"] = peak;
    if (peak > kDemoPeakMb) {
        state.SkipWithError(("the demo's peak RSS is " + std::to_string(peak) + " MB").c_str());
    }
}
BENCHMARK(BM_DemoPeakRss)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
