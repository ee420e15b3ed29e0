#pragma once
// Scenes: node trees built by a builder registered under a name. LoadScene switches at
// the end of the current frame; LoadSceneAsync reports progress up to 0.9 while its
// activation is held and switches once activation is allowed. Loading destroys every
// node of the current scene except those kept across loads; class-wide state is
// untouched. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Node;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    Node* root(std::size_t index) const { return roots_[index].get(); }
    // First root named `name`, or null.
    Node* FindRoot(std::string_view name) const;
    // Resolves "Root/Child/…" from a root, or null.
    Node* Find(std::string_view path) const;
    // True once built and activated (its nodes can be awake).
    bool loaded() const { return loaded_; }

private:
    friend class Engine;
    friend class Node;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool loaded_ = false;
};

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    const std::string& sceneName() const { return sceneName_; }
    // While false, loading stops at progress 0.9 and the scene is not switched.
    bool allowSceneActivation = true;

private:
    friend class Engine;
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    int framesLoading_ = 0;
    bool immediate_ = false;  // LoadScene: switch at the end of the frame
    bool done_ = false;
};

class SceneManager {
public:
    // Registers (or replaces) the builder of scene `name`.
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    // Every registered name, in alphabetical order (for a host's error messages).
    static std::vector<std::string> RegisteredNames();
    // Switches to `name` at the end of this frame. An unknown name logs an error and
    // changes nothing.
    static void LoadScene(std::string_view name);
    // Starts loading `name`; null (with an error logged) for an unknown name.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();
};

}  // namespace engine
