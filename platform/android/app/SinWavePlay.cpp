/*
 * Offers Java callers a tone player whose playing and stopping appear as records of kind "tone".
 * The frequency limits are read from the current device on each call, while whether a tone sounds
 * is kept per object.
 */
#include "platform/android/app/SinWavePlay.h"

#include <memory>

#include "engine/text/Format.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/Records.h"
#include "platform/device/CurrentDevice.h"

namespace platform::android::app {

void SinWavePlay::Register() {
    JavaRegistry::RegisterClass(javaClass());
}

JavaClassDef SinWavePlay::javaClass() {
    JavaClassDef def(kClassName);
    def.Constructor([] { return std::make_shared<SinWavePlay>(); })
        .Method("GetMinFrequency", &SinWavePlay::GetMinFrequency)
        .Method("GetMaxFrequency", &SinWavePlay::GetMaxFrequency)
        .Method("Play", &SinWavePlay::Play)
        .Method("Stop", &SinWavePlay::Stop);
    return def;
}

int SinWavePlay::GetMinFrequency() const {
    return device::Current().state().Read(
        [](const device::DeviceValues& v) { return v.toneMinFrequency; });
}

int SinWavePlay::GetMaxFrequency() const {
    return device::Current().state().Read(
        [](const device::DeviceValues& v) { return v.toneMaxFrequency; });
}

void SinWavePlay::Play(int frequency) {
    // Set again when a tone already sounds; the new tone replaces the old one without a stop
    // record. Play(500), Play(1000), Stop(), Stop() records play, play, stop.
    sounding_ = true;
    Records::Get().Add({"tone", {{"event", "play"}, {"frequency", engine::ToString(frequency)}}});
}

void SinWavePlay::Stop() {
    // A new object starts silent, so its Stop() records nothing, even while another object's tone
    // sounds.
    if (!sounding_) return;
    sounding_ = false;
    Records::Get().Add({"tone", {{"event", "stop"}}});
}

}  // namespace platform::android::app
