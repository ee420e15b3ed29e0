// The ad package's events as ad traffic uses them: a raise of a loaded event that every
// unit of the kind hears (two rewarded-video units, as the default settings asset has),
// and the subscriptions a unit makes and lets go, with and without another thread
// subscribing at the same time.

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "mob/internal/ads/AdsEvent.h"

namespace {

using Tovel::Mob::Internal::Ads::AdsEvent;
using Tovel::Mob::Internal::Ads::AdsSubscription;
using IdEvent = AdsEvent<const std::string&>;

void BM_RaiseToTwoUnits(benchmark::State& state) {
    IdEvent event;
    const std::string mine = "rv-1";
    int heard = 0;
    const std::vector<std::string> ids = {"rv-0", "rv-1"};
    std::vector<AdsSubscription> units;
    for (const std::string& id : ids) {
        units.push_back(event.Subscribe([&heard, &id](const std::string& adId) {
            if (adId == id) ++heard;
        }));
    }
    for (auto _ : state) {
        event.Raise(mine);
        benchmark::DoNotOptimize(heard);
    }
}
BENCHMARK(BM_RaiseToTwoUnits);

void BM_SubscribeAndLetGo(benchmark::State& state) {
    IdEvent event;
    std::vector<AdsSubscription> others;
    for (int i = 0; i < 4; ++i) others.push_back(event.Subscribe([](const std::string&) {}));
    for (auto _ : state) {
        AdsSubscription unit = event.Subscribe([](const std::string&) {});
        benchmark::DoNotOptimize(unit);
    }
}
BENCHMARK(BM_SubscribeAndLetGo);

// The main thread raising while another thread keeps subscribing and letting go.
void BM_RaiseWhileAnotherThreadSubscribes(benchmark::State& state) {
    IdEvent event;
    std::vector<AdsSubscription> units;
    for (int i = 0; i < 2; ++i) units.push_back(event.Subscribe([](const std::string&) {}));
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            AdsSubscription s = event.Subscribe([](const std::string&) {});
        }
    });
    const std::string id = "rv-0";
    for (auto _ : state) event.Raise(id);
    stop = true;
    churn.join();
}
BENCHMARK(BM_RaiseWhileAnotherThreadSubscribes);

}  // namespace

BENCHMARK_MAIN();
