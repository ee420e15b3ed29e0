// Per-frame cost of the player loop: 2,000 nodes, 500 behaviours with Update (and the
// rest idle), one routine and one repeating call per 50 behaviours.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// Times one engine frame over a fixed scene. The benchmark builds the node tree, attaches the
// three component kinds to it, then steps the engine by the same 1/60 s each iteration. No node or
// component is added once timing starts.
class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

class Idle : public engine::Component {};

class Ticker : public engine::Component {
public:
    void Tick() { ++ticks; }
    engine::Routine Loop() {
        while (true) {
            ++loops;
            // Suspends on every pass; without it this endless loop would never hand control back.
            co_await engine::NextFrame();
        }
    }
    int ticks = 0;
    int loops = 0;
};

void BM_PlayerLoopFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Node* root = engine::Node::Create("root");
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 2000; ++i) {
        // Later nodes hang from one of the first 100, so the tree stays two levels deep below
        // root: node 250 goes under nodes[50].
        engine::Node* parent = i < 100 ? root : nodes[static_cast<std::size_t>(i % 100)];
        std::string name = std::to_string(i);
        name.insert(name.begin(), 'n');  // not "n" + …: g++ 12 warns falsely (-Wrestrict)
        nodes.push_back(engine::Node::Create(name, parent));
    }
    for (int i = 0; i < 500; ++i) nodes[static_cast<std::size_t>(i * 4)]->AddComponent<Spinner>();
    for (int i = 0; i < 500; ++i) nodes[static_cast<std::size_t>(i * 4 + 1)]->AddComponent<Idle>();
    for (int i = 0; i < 10; ++i) {
        // Indices run 2, 9, 16 up to 65, so some nodes hold two components: 16 also has a Spinner,
        // 9 an Idle.
        auto* t = nodes[static_cast<std::size_t>(i * 7 + 2)]->AddComponent<Ticker>();
        t->InvokeRepeating(&Ticker::Tick, 0.0f, 0.5f);
        t->StartCoroutine(t->Loop());
    }
    // One untimed frame keeps first-frame work out of the measurement.
    e.Frame(1.0f / 60.0f);
    for (auto _ : state) e.Frame(1.0f / 60.0f);
    state.SetLabel("2000 nodes, 500 Update behaviours");
}
BENCHMARK(BM_PlayerLoopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
