#pragma once
// PhoneInWorld: the simulated phone, installed for the engine and for platform code, in
// a virtual world read from JSON, its camera where the world puts the phone. A fixture
// derives from it (after ::testing::Test) so that everything it builds goes before the
// phone and the world it looks at.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/device/Device.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace testsupport {

class PhoneInWorld {
public:
    explicit PhoneInWorld(const std::string& worldJson) {
        engine::Device::Install(&device);
        std::string error;
        std::optional<platform::ar::VirtualWorld> parsed =
            platform::ar::VirtualWorld::Parse(worldJson, error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) world = std::move(*parsed);
        installedWorld.emplace(world);
        state.SetCameraPose(world.phoneStart.position, world.phoneStart.rotation);
    }
    ~PhoneInWorld() {
        installedWorld.reset();
        engine::Device::Install(nullptr);
    }
    PhoneInWorld(const PhoneInWorld&) = delete;
    PhoneInWorld& operator=(const PhoneInWorld&) = delete;

    // A phone setting, as `device KEY=VALUE` gives it; a refused one fails the test.
    void Set(const char* key, const char* value) {
        std::string error;
        ASSERT_TRUE(state.Set(key, value, error)) << key << "=" << value << ": " << error;
    }

    platform::device::DeviceState state;
    platform::device::SimDevice device{state};
    platform::device::CurrentDevice installedDevice{device};
    platform::ar::VirtualWorld world;
    std::optional<platform::ar::CurrentWorld> installedWorld;
};

}  // namespace testsupport
