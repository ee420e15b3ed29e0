#pragma once
// Scenes: registers every scene builder of the app with the engine's scene manager.

#include "scenes/SceneBuilders.h"

namespace scenes {

// The scene the app opens with.
inline constexpr const char* kFirstScene = kSplashScene;

// Registers all scenes by name. Called once by the host before the first scene loads.
void RegisterScenes();

}  // namespace scenes
