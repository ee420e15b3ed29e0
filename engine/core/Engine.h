#pragma once
// Engine: the player loop and everything it owns (scenes, pass lists, pending starts,
// scheduled calls, routines, tweens, deferred destroys). One engine exists at a time;
// the host makes it, registers scenes, loads the first one and calls Frame() for each
// frame. Main thread only.
//
// A frame, in order: hand-over queue, pending starts, fixed steps (0 or more, 0.02 s
// each; delta capped at 1/3 s), the host's queued keys and touches (then the starts they
// caused), Update, tweens, scheduled calls and routines waiting on
// time / a frame / a predicate / another routine / an async operation, LateUpdate, the
// draw callback, routines waiting for the end of the frame, deferred destroys, and a
// requested scene switch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
class InvokeRunner;
class RoutineRunner;
class TweenRunner;
}  // namespace detail

class Engine {
public:
    Engine();
    // Destroys every node of both scenes as an unload does (OnDisable, OnDestroy).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; asserted to exist.
    static Engine& Get();
    static Engine* Current();

    // Builds and activates scene `name` now, replacing the current one (the host's
    // first scene). False when no builder is registered under `name`.
    bool LoadFirstScene(std::string_view name);
    // Runs one frame of `deltaSeconds` of game time.
    void Frame(float deltaSeconds);
    // Tells every awake component that the app went to the background (true) or came
    // back (false). The host runs no frames while paused; going to the background drops
    // the queued keys and touches, and returns once the prefs are saved.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Calls OnApplicationQuit on every awake component and saves the prefs (the host
    // then stops).
    void Quit();
    // Called once a frame between LateUpdate and the end of the frame.
    void SetDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    detail::InvokeRunner& invokes() { return *invokes_; }
    detail::RoutineRunner& routines() { return *routines_; }
    detail::TweenRunner& tweens() { return *tweens_; }

    // --- Used by Node, Component and the scene loader ---
    void RequestSceneLoad(std::shared_ptr<SceneLoadOperation> op);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void QueueDestroy(Node* node, float delay);
    // Build scopes hold back Awake/OnEnable until the outermost scope ends; then every
    // root made inside is activated.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void NoteBuiltRoot(Node* node);
    // Delivers the transitions of a component whose node or enabled flag changed.
    void Activate(Component* c);
    void Deactivate(Component* c);
    void ForgetComponent(Component* c);

private:
    void FlushStarts();
    void DeliverInput();
    void RunPass(std::vector<Component*>& list, void (Component::*method)());
    void List(std::vector<Component*>& list, int Component::*slot, Component* c);
    void Unlist(std::vector<Component*>& list, int Component::*slot, Component* c);
    void ListAll(Component* c);
    void UnlistAll(Component* c);
    void Compact(std::vector<Component*>& list, int Component::*slot);
    void RunDestroys();
    void DestroyNow(Node* node);
    void DestroyNow(Component* component);
    void AdvanceSceneLoad();
    void SwitchScene(const std::string& name);
    void ForEachAwake(const std::function<void(Component*)>& fn);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<Component*> fixed_, update_, late_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> pendingPause_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::pair<Ref<Node>, double>> delayedDestroys_;
    std::shared_ptr<SceneLoadOperation> sceneLoad_;
    std::unique_ptr<detail::InvokeRunner> invokes_;
    std::unique_ptr<detail::RoutineRunner> routines_;
    std::unique_ptr<detail::TweenRunner> tweens_;
    std::vector<Ref<Node>> builtRoots_;
    std::function<void()> draw_;
    int buildDepth_ = 0;
    int passDepth_ = 0;
    bool paused_ = false;
};

// Destroys `node` (with its subtree) or `component` at the end of the frame.
void Destroy(Node* node);
void Destroy(Component* component);
// Destroys `node` after `delay` seconds of game time.
void Destroy(Node* node, float delay);

// A template: a builder of a node subtree under `parent`, returning its root.
using Template = std::function<Node*(Node* parent)>;
// Builds one copy of `tmpl` under `parent` (null: a root of the active scene); its
// components wake (Awake, OnEnable) before this returns.
Node* Instantiate(const Template& tmpl, Node* parent = nullptr);

}  // namespace engine
