#pragma once
// LightManager: the stand-in of the app's Java class com.quirna.flashlight.LightManager,
// made with its no-argument constructor. It drives the phone's torch as the device state
// describes it (torch.present, torch.lit). Main thread, synchronous, as the app calls it:
//
// - init() (boolean): readies the torch; true when the phone has one.
// - isSupportFlash() (boolean): the phone has a torch that can be switched.
// - isTurnOnFlash() (boolean): the torch is lit now, also when another app lit it.
// - lightsOn(), lightsOff(): switch the torch; each switch sets torch.lit and adds a
//   record of kind "torch" (`torch lit="true"`). Without a torch they do nothing.

#include "platform/android/JavaClassDef.h"

namespace platform::android::app {

class LightManager {
public:
    static constexpr const char* kClassName = "com.quirna.flashlight.LightManager";

    // Registers the class with the Java bridge. The host calls it on the main thread after
    // making the AndroidRuntime, before the first frame.
    static void Register();
    static JavaClassDef javaClass();

    bool init();
    bool isSupportFlash() const;
    bool isTurnOnFlash() const;
    void lightsOn();
    void lightsOff();

private:
    void Switch(bool lit);
};

}  // namespace platform::android::app
