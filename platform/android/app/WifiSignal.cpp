/*
 * Answers the app's Wi-Fi questions from the current simulated device. The getters each pass a
 * small lambda through Read, which runs it against the device state, so nothing is cached here:
 * two calls in a row can give different values if the state changed between them.
 */
#include "platform/android/app/WifiSignal.h"

#include <memory>

#include "platform/android/JavaRegistry.h"
#include "platform/device/CurrentDevice.h"

namespace platform::android::app {
namespace {

// The lambda picks one field, and the int return type converts whatever type that field has.
template <class F>
int Read(F f) {
    return device::Current().state().Read(f);
}

}  // namespace

void WifiSignal::Register() {
    JavaRegistry::RegisterClass(javaClass());
}

JavaClassDef WifiSignal::javaClass() {
    JavaClassDef def(kClassName);
    def.Constructor([] { return std::make_shared<WifiSignal>(); })
        .Method("GetMinRssi", &WifiSignal::GetMinRssi)
        .Method("GetMaxRssi", &WifiSignal::GetMaxRssi)
        .Method("GetRssi", &WifiSignal::GetRssi)
        .Method("GetFrequency", &WifiSignal::GetFrequency);
    return def;
}

int WifiSignal::GetMinRssi() const {
    return Read([](const device::DeviceValues& v) { return v.wifiMinRssi; });
}

int WifiSignal::GetMaxRssi() const {
    return Read([](const device::DeviceValues& v) { return v.wifiMaxRssi; });
}

int WifiSignal::GetRssi() const {
    return Read([](const device::DeviceValues& v) { return v.wifiRssi; });
}

int WifiSignal::GetFrequency() const {
    return Read([](const device::DeviceValues& v) { return v.wifiFrequency; });
}

}  // namespace platform::android::app
