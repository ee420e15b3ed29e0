/*
 * Finds nodes by name or slash path among a scene's roots, and keeps one program-wide map from
 * scene names to builder functions. Both load calls check the name against that map and then hand
 * a SceneLoadOperation to the engine; nothing is built or switched here.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Destroys the nodes while the scene's other members still exist.
    roots_.clear();
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

Node* Scene::Find(std::string_view path) const {
    // "UI/Panel/Title" looks up root "UI" and asks it for "Panel/Title". Without a slash, npos
    // makes substr return the whole path and the root itself is the result.
    std::size_t slash = path.find('/');
    Node* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

namespace {
std::map<std::string, SceneBuilder, std::less<>>& Registry() {
    // Created on first use, so Register can be called from static initialisers in other source
    // files. std::less<> allows lookup by string_view without building a string.
    static std::map<std::string, SceneBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

namespace detail {
// The pointer survives later registrations, since map entries do not move; registering the same
// name again assigns to the same entry.
const SceneBuilder* FindSceneBuilder(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}
}  // namespace detail

void SceneManager::Register(std::string name, SceneBuilder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return detail::FindSceneBuilder(name);
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("[Engine] LoadScene: no scene named '" + std::string(name) + "'");
        return;
    }
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    op->immediate_ = true;
    Engine::Get().RequestSceneLoad(std::move(op));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("[Engine] LoadSceneAsync: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    Engine::Get().RequestSceneLoad(op);
    return op;
}

Scene& SceneManager::ActiveScene() {
    return Engine::Get().activeScene();
}

const std::string& SceneManager::ActiveSceneName() {
    return Engine::Get().activeScene().name();
}

}  // namespace engine
