#pragma once
// Device: where the engine's facades find the phone. The host installs one
// DeviceServices before the first frame and keeps it alive while the engine runs.
// Main thread only.

namespace engine {

class DeviceServices;

class Device {
public:
    static void Install(DeviceServices* services);
    // The installed device; asserted to exist.
    static DeviceServices& Get();
    static bool Installed();
};

}  // namespace engine
