// Hit tests of the simulated AR engine in the default room with 14 extra planes (20 in
// all, every one recognised), as the measuring scene asks for them: one a frame at the
// screen centre for the reticle, and the session's per-frame update. A hint for the
// measuring scene's 100 µs frame budget. Reads the room from HALVEX_ASSETS, else the
// assets beside the program.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/device/CurrentDevice.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using platform::ar::ArSession;
using platform::ar::VirtualWorld;
using platform::ar::WorldPlane;

// Seven shelves and seven round plates stacked in front of the table, so that the
// centre ray crosses many of them.
void AddPlanes(VirtualWorld& world) {
    for (int i = 0; i < 14; ++i) {
        WorldPlane plane;
        plane.pose.position = {-0.3f + 0.1f * static_cast<float>(i % 7),
                               0.1f + 0.09f * static_cast<float>(i), 0.0f + 0.05f * i};
        if (i % 2 == 0) {
            plane.polygon = {{-0.4f, -0.25f}, {0.4f, -0.25f}, {0.4f, 0.25f}, {-0.4f, 0.25f}};
        } else {
            for (int k = 0; k < 72; ++k) {
                const float angle = static_cast<float>(k) * 5.0f * engine::Mathf::kDeg2Rad;
                plane.polygon.push_back(
                    {0.3f * engine::Mathf::Cos(angle), 0.3f * engine::Mathf::Sin(angle)});
            }
        }
        world.planes.push_back(plane);
    }
    for (WorldPlane& plane : world.planes) plane.recognizeAfter = 0.0;
}

class Room {
public:
    Room() {
        engine::Device::Install(&phone_);
        std::string error;
        std::optional<VirtualWorld> room =
            VirtualWorld::LoadAsset(VirtualWorld::kDefaultAsset, error);
        if (!room) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        world_ = *room;
        AddPlanes(world_);
        installedWorld_.emplace(world_);
        std::string ignored;
        state_.Set("permission.camera", "granted", ignored);
        session_ = ArSession::create().session;
        session_->configure({});
        session_->resume();
        // Every plane's centre in view once recognises it.
        for (const WorldPlane& plane : world_.planes) {
            const Vector3 target = plane.pose.transformPoint(Vector3::zero);
            aim({0.0f, 1.5f, -2.0f}, target + Vector3(0.0f, 0.0f, 0.001f));
            engine_.Frame(1.0f / 60.0f);
            session_->update();
        }
        aim({0.0f, 1.5f, -2.0f}, {0.1f, 0.75f, 0.5f});
        engine_.Frame(1.0f / 60.0f);
        session_->update();
    }
    ~Room() {
        session_.reset();
        engine::Device::Install(nullptr);
    }

    void aim(const Vector3& from, const Vector3& at) {
        state_.SetCameraPose(from, engine::Quaternion::LookRotation(at - from));
    }
    ArSession& session() { return *session_; }
    engine::Engine& engine() { return engine_; }

private:
    engine::Engine engine_;
    platform::device::DeviceState state_;
    platform::device::SimDevice phone_{state_};
    platform::device::CurrentDevice installedPhone_{phone_};
    VirtualWorld world_;
    std::optional<platform::ar::CurrentWorld> installedWorld_;
    std::unique_ptr<ArSession> session_;
};

void BM_HitTestAtScreenCentre(benchmark::State& state) {
    Room room;
    const platform::ar::ArFrame& frame = room.session().frame();
    if (room.session().allPlanes().size() != 20) state.SkipWithError("not every plane recognised");
    const float x = static_cast<float>(frame.displayWidth() / 2);
    const float y = static_cast<float>(frame.displayHeight() / 2);
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result = frame.hitTest(x, y);
        hits += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_HitTestAtScreenCentre);

// Points all over the screen: misses, edges and the stacked planes.
void BM_HitTestAcrossTheScreen(benchmark::State& state) {
    Room room;
    const platform::ar::ArFrame& frame = room.session().frame();
    const int w = frame.displayWidth();
    const int h = frame.displayHeight();
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>((i * 97) % w);
        const float y = static_cast<float>((i * 211) % h);
        auto result = frame.hitTest(x, y);
        benchmark::DoNotOptimize(result.data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestAcrossTheScreen);

void BM_SessionUpdate(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        benchmark::DoNotOptimize(room.session().update());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionUpdate);

}  // namespace

BENCHMARK_MAIN();
