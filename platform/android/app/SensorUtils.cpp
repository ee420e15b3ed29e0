/*
 * Gives Java callers the device's temperature and humidity, gated by a started flag that belongs
 * to each object. init() and destroy() only flip that flag; the getters check it first and then
 * read the current device's state afresh, so a changed reading shows on the next call.
 */
#include "platform/android/app/SensorUtils.h"

#include <limits>
#include <memory>

#include "platform/android/JavaRegistry.h"
#include "platform/device/CurrentDevice.h"

namespace platform::android::app {
namespace {

// NaN compares unequal to everything, itself included, so callers must test for it with an isnan
// check, not with ==.
constexpr float kNoReading = std::numeric_limits<float>::quiet_NaN();

}  // namespace

void SensorUtils::Register() {
    JavaRegistry::RegisterClass(javaClass());
}

JavaClassDef SensorUtils::javaClass() {
    JavaClassDef def(kClassName);
    def.Constructor([] { return std::make_shared<SensorUtils>(); })
        .Method("init", &SensorUtils::init)
        .Method("getTemperature", &SensorUtils::getTemperature)
        .Method("getHumidity", &SensorUtils::getHumidity)
        .Method("destroy", &SensorUtils::destroy);
    return def;
}

void SensorUtils::init() {
    started_ = true;
}

float SensorUtils::getTemperature() const {
    if (!started_) return kNoReading;
    return device::Current().state().Read([](const device::DeviceValues& v) {
        // The presence flag decides, so values stored for a phone without these sensors are not
        // passed on.
        return v.climateSensors ? v.temperature : kNoReading;
    });
}

float SensorUtils::getHumidity() const {
    if (!started_) return kNoReading;
    return device::Current().state().Read(
        [](const device::DeviceValues& v) { return v.climateSensors ? v.humidity : kNoReading; });
}

void SensorUtils::destroy() {
    started_ = false;
}

}  // namespace platform::android::app
