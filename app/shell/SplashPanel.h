#pragma once
// SplashPanel: the splash screen, the app's first scene. It starts the ad and analytics
// package, shows the splash ad when there is one, and then loads the start screen "Start".
// Main thread only.

#include "engine/core/Component.h"

namespace Halvex {

class SplashPanel : public engine::Component {
public:
    // Called by the engine as the splash scene is built: starts the package; the rest
    // waits for its completion call.
    void Awake() override;
    // Loads "Start" (at the end of this frame). Also the splash ad's completion.
    void Load();

private:
    // The package's completion call: splash ad if there is one, else on to "Start". With
    // the ad service off it warns and goes on to "Start" too.
    void OnTovelMobInitialized();
};

}  // namespace Halvex
