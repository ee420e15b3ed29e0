#pragma once
// CurrentWorld: the virtual world that the simulated AR engine sees, for the AR session
// that the app creates without being handed one. The host loads the world (the --world
// option, else VirtualWorld::kDefaultAsset), puts the phone at its start pose and installs
// it with a CurrentWorld scope on the main thread before the first frame; tests do the same.
// The world must outlive every session made while it is installed.
//
//   platform::ar::CurrentWorld installed(world);
//   ... platform::ar::CurrentWorld::Get().planes ...

#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

class CurrentWorld {
public:
    // Installs `world` until this scope ends; one at a time (asserted).
    explicit CurrentWorld(const VirtualWorld& world);
    ~CurrentWorld();
    CurrentWorld(const CurrentWorld&) = delete;
    CurrentWorld& operator=(const CurrentWorld&) = delete;

    static bool IsInstalled();
    // The installed world; asserted to exist. Main thread.
    static const VirtualWorld& Get();
};

}  // namespace platform::ar
