/*
 * Keeps the process's device in one atomic pointer that the scope object sets and clears; the
 * pointer does not own the device, which must outlive the scope.
 */
#include "platform/device/CurrentDevice.h"

#include <atomic>
#include <cassert>

namespace platform::device {
namespace {

std::atomic<SimDevice*> gDevice{nullptr};

}  // namespace

CurrentDevice::CurrentDevice(SimDevice& device) {
    [[maybe_unused]] SimDevice* previous = gDevice.exchange(&device);
    assert(!previous && "a device is installed already");
}

CurrentDevice::~CurrentDevice() {
    // Empties the slot; no earlier device is put back.
    gDevice.store(nullptr);
}

bool CurrentDevice::IsInstalled() {
    return gDevice.load() != nullptr;
}

SimDevice& CurrentDevice::Get() {
    SimDevice* device = gDevice.load();
    assert(device && "no device installed");
    return *device;
}

}  // namespace platform::device
