// The ad package's main-thread dispatcher: throughput with 8 producer threads handing
// actions to the main thread, beside a lock-free multi-producer queue (moodycamel
// ConcurrentQueue) doing the same hand-over in the same run; and the dispatcher's idle
// per-frame drain, which must allocate nothing (counted with a replaced operator new).

#include <benchmark/benchmark.h>
#include <concurrentqueue/concurrentqueue.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "mob/internal/MainThreadDispatcher.h"

namespace {

using Tovel::Mob::Internal::MainThreadDispatcher;

constexpr int kProducers = 8;
constexpr int kPerProducer = 20'000;
constexpr long long kItems = static_cast<long long>(kProducers) * kPerProducer;

// What each handed-over action does: small enough to live inside std::function.
struct Counter {
    long long ran = 0;
};

// 8 threads queue through DispatchInMainThread while the main thread drains frame by
// frame (the dispatcher's Update), until every action has run.
void BM_DispatcherEightProducers(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e;
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    Counter counter;
    for (auto _ : state) {
        counter.ran = 0;
        std::vector<std::jthread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&counter] {
                Counter* c = &counter;
                for (int i = 0; i < kPerProducer; ++i) {
                    MainThreadDispatcher::DispatchInMainThread([c] { ++c->ran; });
                }
            });
        }
        while (counter.ran < kItems) dispatcher->Update();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetLabel("8 producers, one draining main thread");
}
BENCHMARK(BM_DispatcherEightProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same hand-over through moodycamel's lock-free queue, drained in bulk.
void BM_MoodycamelEightProducers(benchmark::State& state) {
    moodycamel::ConcurrentQueue<std::function<void()>> queue;
    std::vector<std::function<void()>> batch(1024);
    Counter counter;
    for (auto _ : state) {
        counter.ran = 0;
        std::vector<std::jthread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&queue, &counter] {
                moodycamel::ProducerToken token(queue);
                Counter* c = &counter;
                for (int i = 0; i < kPerProducer; ++i) queue.enqueue(token, [c] { ++c->ran; });
            });
        }
        while (counter.ran < kItems) {
            const std::size_t n = queue.try_dequeue_bulk(batch.begin(), batch.size());
            for (std::size_t i = 0; i < n; ++i) batch[i]();
        }
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetLabel("8 producers, one draining main thread");
}
BENCHMARK(BM_MoodycamelEightProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with nothing queued: the drain must not touch the heap.
void BM_DispatcherIdleDrain(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e;
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    // Busy frames first, so both lists have had their storage.
    for (int i = 0; i < 100; ++i) MainThreadDispatcher::DispatchInMainThread([] {});
    dispatcher->Update();
    dispatcher->Update();
    const long long before = bench::allocations.load();
    for (auto _ : state) dispatcher->Update();
    const long long allocations = bench::allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the idle drain allocated");
}
BENCHMARK(BM_DispatcherIdleDrain);

}  // namespace

BENCHMARK_MAIN();
