// What a preference write costs the main thread, with 10 and 5,000 keys in the file.
// Targets: a Set costs the main thread at most 20 µs; Save() returns once everything set
// before it is on the disk, so its latency is one durable write of the whole file.
//
// BM_PrefsSet: one SetInt of an existing key, the values alternating.
// BM_PrefsSetAndSave: one SetInt, then Save().

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchApp.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// Prefs under a fresh folder holding `keys` keys.
class FilledPrefs {
public:
    explicit FilledPrefs(int keys) : dir_("halvex-bench-prefs") {
        engine::Log::SetEcho(false);
        PlayerPrefs::Open(dir_.path());
        for (int i = 0; i < keys; ++i) {
            PlayerPrefs::SetString("KEY_" + std::to_string(i), "value of key " + std::to_string(i));
        }
        PlayerPrefs::Save();
    }
    ~FilledPrefs() { PlayerPrefs::Close(); }

private:
    bench::TempDir dir_;
};

void BM_PrefsSet(benchmark::State& state) {
    FilledPrefs prefs(static_cast<int>(state.range(0)));
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt("KEY_0", ++value);
    PlayerPrefs::Save();
    if (PlayerPrefs::GetInt("KEY_0") != value) state.SkipWithError("the last value was lost");
}
BENCHMARK(BM_PrefsSet)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetAndSave(benchmark::State& state) {
    FilledPrefs prefs(static_cast<int>(state.range(0)));
    int value = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("KEY_0", ++value);
        if (!PlayerPrefs::Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_PrefsSetAndSave)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
