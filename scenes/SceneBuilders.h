#pragma once
// SceneBuilders: the builders of the app's scenes, registered by Scenes.cpp. Node names are
// stable (docs/scenes.md lists them) so that scenario scripts can tap them.

#include "engine/core/Scene.h"

namespace scenes {

// The first scene, opened by the host and never loaded by name.
inline constexpr const char* kSplashScene = "Splash";

void BuildSplashScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene);
// The AR measuring scene and the one without AR, both on the measuring screen.
void BuildMainScene(engine::Scene& scene);
void BuildNormalScene(engine::Scene& scene);
void BuildQuitScene(engine::Scene& scene);

}  // namespace scenes
