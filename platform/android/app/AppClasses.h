#pragma once
// AppClasses: the app's own Java classes on the bridge, each reachable by its class name:
// com.quirna.flashlight.LightManager, com.quirna.sensor.SensorUtils,
// com.quirna.wifisignal.MainActivity, com.quirna.sinwaveplay.SinWavePlay and
// com.quirna.maputils.Map2D.

namespace platform::android::app {

struct AppClasses {
    // Registers all five. The host calls it on the main thread after making the
    // AndroidRuntime, before the first frame.
    static void Register();
};

}  // namespace platform::android::app
