// A whole measuring session as a user's script drives it: the headless runner started as
// its own process on the AR scene "Main", choosing the phone-corner method, then N times
// moving the phone and tapping add, then end. Timed on the wall clock from start to exit.
// Target: the 10,000-segment session in at most 5 s.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchApp.h"

extern char** environ;

namespace {

std::string SessionScript(int segments) {
    std::string s =
        "wait-for-text 长度测量\nwait 0.5\ntap AimMethod\nwait 0.3\ntap PhoneCornerMethod\nwait "
        "0.3\n";
    char line[64];
    for (int i = 0; i <= segments; ++i) {
        std::snprintf(line, sizeof line, "pose %.2f 0.5 %.2f\ntap AddButton\n",
                      static_cast<double>(i % 40) * 0.1 - 2.0,
                      static_cast<double>(i % 7) * 0.2 - 1.0);
        s += line;
    }
    return s + "tap EndButton\n";
}

// Runs the program with `args`, its output discarded; the exit status, or -1.
int RunQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_MeasuringSession(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    bench::TempDir dir("halvex-bench-session");
    const std::string script = (dir.path() / "session.scn").string();
    std::ofstream(script) << SessionScript(segments);
    for (auto _ : state) {
        const std::filesystem::path data = dir.path() / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json") << bench::kHintsSeenPrefs;
        const auto start = std::chrono::steady_clock::now();
        const int code = RunQuietly({HALVEX_EXE, "--headless", "--quiet", "--scene", "Main",
                                     "--data-dir", data.string(), "--script", script});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (code != 0) state.SkipWithError("the session script failed");
    }
    state.counters["segments"] = segments;
}
BENCHMARK(BM_MeasuringSession)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
