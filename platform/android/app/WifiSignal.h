#pragma once
// WifiSignal: the stand-in of the app's Java class com.quirna.wifisignal.MainActivity,
// made with its no-argument constructor. It answers from the device state's wifi.* keys.
// Main thread, synchronous, as the app calls it:
//
// - GetMinRssi(), GetMaxRssi() (int, dBm): wifi.min-rssi and wifi.max-rssi.
// - GetRssi() (int, dBm): wifi.rssi, the signal of the connected network.
// - GetFrequency() (int, MHz): wifi.frequency.

#include "platform/android/JavaClassDef.h"

namespace platform::android::app {

class WifiSignal {
public:
    static constexpr const char* kClassName = "com.quirna.wifisignal.MainActivity";

    // Registers the class with the Java bridge. The host calls it on the main thread after
    // making the AndroidRuntime, before the first frame.
    static void Register();
    static JavaClassDef javaClass();

    int GetMinRssi() const;
    int GetMaxRssi() const;
    int GetRssi() const;
    int GetFrequency() const;
};

}  // namespace platform::android::app
