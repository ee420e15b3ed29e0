/*
 * Ties each scene name to the function that builds it, so that scenes can be opened by name.
 */
#include "scenes/Scenes.h"

#include "engine/core/Scene.h"

namespace scenes {

// SceneBuilders.h does not list this builder; the signature must match SandboxScene.cpp.
void BuildSandboxScene(engine::Scene& scene);

void RegisterScenes() {
    engine::SceneManager::Register(kSplashScene, BuildSplashScene);
    engine::SceneManager::Register("Start", BuildStartScene);
    engine::SceneManager::Register("Main", BuildMainScene);
    engine::SceneManager::Register("Normal", BuildNormalScene);
    engine::SceneManager::Register("Quit", BuildQuitScene);
    // The developer's sandbox, opened with --scene Sandbox.
    engine::SceneManager::Register("Sandbox", BuildSandboxScene);
}

}  // namespace scenes
