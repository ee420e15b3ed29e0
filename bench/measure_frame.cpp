// Per-frame cost of the measuring scene: the AR session's update, the reticle's hit test
// over 20 recognised planes, one live segment following it, and N finished segments
// (10, 1,000 and 10,000). Finished segments do no per-frame work, so the cost should not
// grow with N; the target is 100 µs per frame at N = 1,000, and N = 10,000 within 15 % of
// N = 10.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/measure/Line.h"
#include "app/measure/MeasureMethod.h"
#include "app/measure/MeasureRig.h"
#include "app/measure/Nodes.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/device/CurrentDevice.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Method = Halvex::MeasureMethod::Method;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGrid = 5;  // 5 x 4 tiles of 1 m: 20 planes
constexpr int kRows = 4;

Vector3 TileCentre(int i) {
    return {static_cast<float>(i % kGrid) - 2.0f, 0, static_cast<float>(i / kGrid) - 1.5f};
}

std::string TilesWorld() {
    std::string json = R"({"phone": {"position": [0, 1.5, -2]}, "planes": [)";
    for (int i = 0; i < kGrid * kRows; ++i) {
        const Vector3 c = TileCentre(i);
        if (i) json += ",";
        json += R"({"orientation": "horizontal", "recognizeAfter": 0, "pose": {"position": [)" +
                std::to_string(c.x) + ", 0, " + std::to_string(c.z) +
                R"(]}, "polygon": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]})";
    }
    return json + "]}";
}

// The measuring scene on a simulated phone, with every tile recognised.
class MeasuringScene {
public:
    MeasuringScene() {
        engine::Log::SetEcho(false);
        engine::MainThreadQueue::Clear();
        engine::Device::Install(&device_);
        std::string error;
        world_ = *platform::ar::VirtualWorld::Parse(TilesWorld(), error);
        installedWorld_.emplace(world_);
        state_.Set("permission.camera", "granted", error);
        session_ = std::move(platform::ar::ArSession::create().session);
        session_->configure({});
        session_->resume();

        engine_.BeginBuild();
        rig_ = Halvex::BuildMeasureRig(engine::Node::CreateUI("Menu"));
        engine_.EndBuild();
        for (int i = 0; i < kGrid * kRows; ++i) LookDownAt(TileCentre(i), 1.5f);
    }
    ~MeasuringScene() {
        session_.reset();
        engine::MainThreadQueue::Clear();
        engine::Device::Install(nullptr);
    }

    void Frame() {
        session_->update();
        engine_.Frame(kFrame);
    }
    void LookDownAt(const Vector3& target, float height) {
        state_.SetCameraPose(target + Vector3{0, height, 0},
                             Quaternion::LookRotation(Vector3::down, Vector3::forward));
        Frame();
    }
    void PutPhoneAt(const Vector3& position) {
        state_.SetCameraPose(position, Quaternion::identity);
        Frame();
    }
    Halvex::Nodes& nodes() { return *rig_.nodes; }
    std::size_t drawingCount() const { return rig_.nodes->node()->childCount(); }

private:
    engine::Engine engine_;
    platform::device::DeviceState state_;
    platform::device::SimDevice device_{state_};
    platform::device::CurrentDevice installedDevice_{device_};
    platform::ar::VirtualWorld world_;
    std::optional<platform::ar::CurrentWorld> installedWorld_;
    std::unique_ptr<platform::ar::ArSession> session_;
    Halvex::MeasureRig rig_;
};

void BM_MeasureFrame(benchmark::State& state) {
    const int finished = static_cast<int>(state.range(0));
    MeasuringScene scene;
    Halvex::Nodes& nodes = scene.nodes();

    // `finished` segments zig-zagging over the floor, set with the phone corner; the last
    // Add leaves the live segment, whose end then follows the reticle.
    nodes.SetMeasureType(Halvex::MeasureType::Length);
    for (int i = 0; i <= finished; ++i) {
        scene.PutPhoneAt({static_cast<float>(i % 40) * 0.1f - 2.0f, 0.5f,
                          static_cast<float>(i % 7) * 0.2f - 1.0f});
        nodes.Add(Method::phoneCorner);
    }
    nodes.SetMethod(Method::aim);
    int frame = 0;
    for (auto _ : state) {
        const float angle = 0.05f * static_cast<float>(frame++);
        scene.LookDownAt({0.3f * std::cos(angle), 0, 0.3f * std::sin(angle)}, 1.2f);
    }
    if (!nodes.curLine || nodes.length <= 0) state.SkipWithError("no live segment");
    state.counters["drawings"] = static_cast<double>(scene.drawingCount());
}
BENCHMARK(BM_MeasureFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
