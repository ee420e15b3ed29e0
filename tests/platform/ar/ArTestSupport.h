#pragma once
// Shared set-up of the AR engine tests: an engine for game time, the simulated phone
// installed for the engine and for platform code, and a world installed for the session.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/device/Device.h"
#include "platform/ar/ArCallbackQueue.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/device/CurrentDevice.h"

namespace platform::ar::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The world in `json`, which must be valid.
inline VirtualWorld World(const std::string& json) {
    std::string error;
    std::optional<VirtualWorld> world = VirtualWorld::Parse(json, error);
    EXPECT_TRUE(world) << error;
    return world ? *world : VirtualWorld{};
}

class ArTest : public ::testing::Test {
protected:
    ArTest() {
        engine::MainThreadQueue::Clear();
        ArCallbackQueue::Clear();
        engine::Device::Install(&device);
    }
    ~ArTest() override {
        session.reset();
        ArCallbackQueue::Clear();
        engine::MainThreadQueue::Clear();
        engine::Device::Install(nullptr);
    }

    void setDevice(const char* key, const char* value) {
        std::string error;
        ASSERT_TRUE(state.Set(key, value, error)) << error;
    }

    // Installs `w` (kept by the fixture) as the world the session sees.
    void useWorld(VirtualWorld w) {
        installedWorld.reset();
        world = std::move(w);
        installedWorld.emplace(world);
    }

    // Puts the phone at `position`, looking at `target` (up: +y, or +z when looking
    // straight down or up).
    void aim(const engine::Vector3& position, const engine::Vector3& target) {
        const engine::Vector3 forward = target - position;
        const bool vertical = std::fabs(forward.normalized().y) > 0.999f;
        state.SetCameraPose(
            position, engine::Quaternion::LookRotation(
                          forward, vertical ? engine::Vector3::forward : engine::Vector3::up));
    }

    // A configured, resumed session on the installed world; the camera permission is
    // granted first.
    ArSession& startSession() {
        setDevice("permission.camera", "granted");
        ArSessionCreation made = ArSession::create();
        EXPECT_EQ(made.status, ArStatus::Success) << ArStatusName(made.status);
        session = std::move(made.session);
        EXPECT_EQ(session->configure({}), ArStatus::Success);
        EXPECT_EQ(session->resume(), ArStatus::Success);
        return *session;
    }

    // Frames of 1/60 s, each with the session's update, as the AR scene runs them.
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
            if (session) session->update();
        }
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds * 60))); }

    engine::Engine engine;
    device::DeviceState state;
    device::SimDevice device{state};
    device::CurrentDevice installedDevice{device};
    VirtualWorld world;
    std::optional<CurrentWorld> installedWorld;
    std::unique_ptr<ArSession> session;
};

}  // namespace platform::ar::test
