#pragma once
// Shared set-up of the measurement tests: an engine, the simulated phone, a virtual world
// with a running AR session, and the measuring parts built as the "Main" scene builds
// them. Each frame runs the session's update first, as the scene's session component does
// before the parts read the frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/measure/AimPanel.h"
#include "app/measure/MeasureMethod.h"
#include "app/measure/MeasureRig.h"
#include "app/measure/Nodes.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/log/Log.h"
#include "platform/ar/ArSession.h"
#include "tests/support/PhoneInWorld.h"

namespace Halvex::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A world with the phone only: the phone-corner method needs no plane.
inline constexpr const char* kEmptyWorld = R"({"phone": {"position": [0, 1, 0]}})";

class MeasureTest : public ::testing::Test, public testsupport::PhoneInWorld {
protected:
    explicit MeasureTest(const std::string& worldJson = kEmptyWorld) : PhoneInWorld(worldJson) {
        engine::Log::SetEcho(false);
        engine::MainThreadQueue::Clear();
        Set("permission.camera", "granted");

        platform::ar::ArSessionCreation made = platform::ar::ArSession::create();
        EXPECT_EQ(made.status, platform::ar::ArStatus::Success);
        session = std::move(made.session);
        if (session) {
            session->configure({});
            session->resume();
        }

        engine.BeginBuild();
        engine::Node* canvas = engine::Node::CreateUI("Menu");
        rig = BuildMeasureRig(canvas);
        engine.EndBuild();
        nodes = rig.nodes;
        aimPanel = rig.aimPanel;
    }
    ~MeasureTest() override {
        session.reset();
        engine::MainThreadQueue::Clear();
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (session) session->update();
            engine.Frame(kFrame);
        }
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }

    // Puts the phone (the phone-corner point) at `position`.
    void MovePhone(const engine::Vector3& position) {
        state.SetCameraPose(position, engine::Quaternion::identity);
    }
    // Puts the phone at `position`, its camera looking at `target` (up: +y, or +z when
    // looking straight down or up).
    void Aim(const engine::Vector3& position, const engine::Vector3& target) {
        const engine::Vector3 forward = target - position;
        const bool vertical = std::fabs(forward.normalized().y) > 0.999f;
        state.SetCameraPose(
            position, engine::Quaternion::LookRotation(
                          forward, vertical ? engine::Vector3::forward : engine::Vector3::up));
    }
    // The phone corner at `p`, then one frame so the live segment follows.
    void CornerAt(const engine::Vector3& p) {
        MovePhone(p);
        RunFrames(1);
    }
    // Sets a point with the phone corner at `p`.
    void AddCorner(const engine::Vector3& p) {
        CornerAt(p);
        nodes->Add(MeasureMethod::Method::phoneCorner);
    }

    engine::Engine engine;
    std::unique_ptr<platform::ar::ArSession> session;
    MeasureRig rig;
    Nodes* nodes = nullptr;
    AimPanel* aimPanel = nullptr;
};

// Records what a Nodes raises while it lives.
struct NodesEvents {
    explicit NodesEvents(Nodes& source) : nodes(source) {
        tokens[0] = nodes.AreaEvent.Add([this](float v) { areas.push_back(v); });
        tokens[1] = nodes.RadiusEvent.Add([this](float v) { radii.push_back(v); });
        tokens[2] = nodes.VolumeEvent.Add([this](float v) { volumes.push_back(v); });
        tokens[3] = nodes.ErrorHintEvent.Add([this] { ++errorHints; });
        tokens[4] = nodes.NoCircleEvent.Add([this] { ++noCircles; });
    }
    ~NodesEvents() {
        nodes.AreaEvent.Remove(tokens[0]);
        nodes.RadiusEvent.Remove(tokens[1]);
        nodes.VolumeEvent.Remove(tokens[2]);
        nodes.ErrorHintEvent.Remove(tokens[3]);
        nodes.NoCircleEvent.Remove(tokens[4]);
    }
    NodesEvents(const NodesEvents&) = delete;
    NodesEvents& operator=(const NodesEvents&) = delete;

    Nodes& nodes;
    engine::EventToken tokens[5] = {};
    std::vector<float> areas, radii, volumes;
    int errorHints = 0;
    int noCircles = 0;
};

}  // namespace Halvex::test
