#pragma once
// Application: the running app's identity and its place on the phone. Main thread only.

#include <string>

#include "engine/device/DeviceServices.h"

namespace engine {

enum class RuntimePlatform { Android, LinuxHost };

class Application {
public:
    static std::string identifier();
    static std::string version();
    static std::string productName();
    // The app runs as on the phone; the authoring environment would say LinuxHost.
    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    static NetworkReachability internetReachability();
    // Asks the app to end: OnApplicationQuit runs and the host stops after this frame.
    static void Quit();
    static bool quitRequested();
    // The host clears the request when a new run starts (tests).
    static void ResetQuit();
};

}  // namespace engine
