/*
 * Exposes the simulated torch to Java callers. The object has no state of its own: queries read
 * the current device's state and both switch methods go through Switch(), which changes that state
 * and then records the change. All instances therefore see the same torch.
 */
#include "platform/android/app/LightManager.h"

#include <memory>

#include "platform/android/JavaRegistry.h"
#include "platform/android/Records.h"
#include "platform/device/CurrentDevice.h"

namespace platform::android::app {
namespace {

// Looked up anew on each use, so no reference to an earlier current device is kept.
device::DeviceState& State() {
    return device::Current().state();
}

}  // namespace

void LightManager::Register() {
    JavaRegistry::RegisterClass(javaClass());
}

JavaClassDef LightManager::javaClass() {
    JavaClassDef def(kClassName);
    def.Constructor([] { return std::make_shared<LightManager>(); })
        .Method("init", &LightManager::init)
        .Method("isSupportFlash", &LightManager::isSupportFlash)
        .Method("isTurnOnFlash", &LightManager::isTurnOnFlash)
        .Method("lightsOn", &LightManager::lightsOn)
        .Method("lightsOff", &LightManager::lightsOff);
    return def;
}

bool LightManager::init() {
    return isSupportFlash();
}

bool LightManager::isSupportFlash() const {
    return State().Read([](const device::DeviceValues& v) { return v.torchPresent; });
}

bool LightManager::isTurnOnFlash() const {
    // Both flags are tested, so a lit flag left set on a phone without a torch still reads as off.
    return State().Read([](const device::DeviceValues& v) { return v.torchPresent && v.torchLit; });
}

void LightManager::lightsOn() {
    Switch(true);
}

void LightManager::lightsOff() {
    Switch(false);
}

void LightManager::Switch(bool lit) {
    bool switched = false;
    State().Update([&](device::DeviceValues& v) {
        if (!v.torchPresent) return;
        v.torchLit = lit;
        switched = true;
    });
    // Recorded after Update() has returned, using the flag set inside it. Switching on a torch
    // that is already lit adds another record.
    if (switched) Records::Get().Add({"torch", {{"lit", lit ? "true" : "false"}}});
}

}  // namespace platform::android::app
