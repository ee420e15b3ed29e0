#pragma once
// SceneBuilders: the builders of the app's scenes, registered by Scenes.cpp. Node names are
// stable (docs/scenes.md lists them) so that scenario scripts can tap them.

#include "engine/core/Scene.h"

namespace engine {
class Node;
}  // namespace engine

namespace scenes {

// The first scene, opened by the host and never loaded by name.
inline constexpr const char* kSplashScene = "Splash";

void BuildSplashScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene);
// The AR measuring scene and the one without AR, both on the measuring screen.
void BuildMainScene(engine::Scene& scene);
void BuildNormalScene(engine::Scene& scene);
void BuildQuitScene(engine::Scene& scene);

// The document page "WebViewPanel" over `parent`: the packaged page in the in-app web view
// under a title bar with its close button. The start screen's full-text buttons and the
// tool menu make it on demand.
engine::Node* WebViewPanelTemplate(engine::Node* parent);

}  // namespace scenes
