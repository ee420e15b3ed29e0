/*
 * Answers the availability query by reading one engine bit set from the current device's state.
 */
#include "platform/ar/ArAvailability.h"

#include "platform/device/CurrentDevice.h"

namespace platform::ar {

int ArAvailability::checkAllAvailableEngines() {
    return device::Current().state().Read(
        [](const device::DeviceValues& v) { return v.arEngines; });
}

}  // namespace platform::ar
