#pragma once
// CurrentDevice: the one simulated phone of the process, for platform code that the app
// reaches without being handed a device (the AR availability query, the Java stand-ins'
// factories). The host owns the SimDevice and installs it for the run with a CurrentDevice
// scope on the main thread before the first frame; tests do the same in their fixtures.
//
//   platform::device::SimDevice device;
//   platform::device::CurrentDevice installed(device);
//   ... platform::device::Current().state() ...

#include "platform/device/SimDevice.h"

namespace platform::device {

class CurrentDevice {
public:
    // Installs `device` until this scope ends; one at a time (asserted).
    explicit CurrentDevice(SimDevice& device);
    ~CurrentDevice();
    CurrentDevice(const CurrentDevice&) = delete;
    CurrentDevice& operator=(const CurrentDevice&) = delete;

    static bool IsInstalled();
    // The installed device; asserted to exist. Any thread.
    static SimDevice& Get();
};

inline SimDevice& Current() {
    return CurrentDevice::Get();
}

}  // namespace platform::device
