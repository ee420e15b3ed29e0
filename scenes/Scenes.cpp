#include "scenes/Scenes.h"

#include "engine/core/Scene.h"

namespace scenes {

void BuildSandboxScene(engine::Scene& scene);

void RegisterScenes() { engine::SceneManager::Register("Sandbox", BuildSandboxScene); }

}  // namespace scenes
