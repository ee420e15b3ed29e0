/*
 * Drives the frame and the life of components from Awake to OnDestroy. Node and component changes
 * arrive in Activate and Deactivate, which deliver Awake, OnEnable and OnDisable; a first enable
 * is queued for FlushStarts, which calls Start and then puts the component in the pass lists that
 * Frame walks. Destroy requests wait in queues of Refs until RunDestroys, and each Ref is tested
 * before use because an earlier callback may have deleted its target. A scene switch reuses these
 * paths: it destroys the old roots, then builds the new ones inside a build scope. Lifecycle
 * callbacks run through Guard, so an exception in one does not stop the others.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Guard.h"
#include "engine/core/InvokeRunner.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TweenRunner.h"
#include "engine/device/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace detail {
// Null means that no scene is registered under the name; LoadFirstScene and SwitchScene both test
// for it.
const SceneBuilder* FindSceneBuilder(std::string_view name);
}

namespace {
Engine* current = nullptr;
// An async load reports 0.3, 0.6, then 0.9 (ready, activation held) on successive frames.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

Engine::Engine()
    : active_(std::make_unique<Scene>("")),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")),
      invokes_(std::make_unique<detail::InvokeRunner>()),
      routines_(std::make_unique<detail::RoutineRunner>()),
      tweens_(std::make_unique<detail::TweenRunner>()) {
    assert(!current && "one engine at a time");
    current = this;
    // EndBuild takes this flag as the parent state of root nodes, so roots built before the first
    // scene load can become active too.
    active_->loaded_ = true;
    kept_->loaded_ = true;
    Time::state() = {};
    Time::BindMainThread();
}

Engine::~Engine() {
    // The app ends as a scene unloads, with OnDisable and OnDestroy for every component,
    // so class-wide subscriptions are removed and nothing of this run outlives it.
    for (Scene* scene : {active_.get(), kept_.get()}) {
        while (scene->rootCount() > 0) DestroyNow(scene->root(scene->rootCount() - 1));
    }
    RunDestroys();
    // Nodes go before the runners: their components unregister from them.
    active_.reset();
    // Both resets must be explicit: members are destroyed in reverse order of declaration, which
    // would delete the runners before the scenes.
    kept_.reset();
    MainThreadQueue::Clear();
    EventSystem::ClearQueue();
    Input::ClearKeys();
    // Cleared last, because OnDisable and OnDestroy handlers above may still call Engine::Get().
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine running");
    return *current;
}

Engine* Engine::Current() {
    return current;
}

// --- Frame ---

void Engine::Frame(float deltaSeconds) {
    Time::State& t = Time::state();
    // A negative delta counts as 0 and a long one is cut: after a 2 s stall, game time moves on by
    // only 1/3 s.
    t.deltaTime = std::clamp(static_cast<double>(deltaSeconds), 0.0,
                             static_cast<double>(Time::kMaximumDeltaTime));
    t.time += t.deltaTime;
    ++t.frameCount;

    MainThreadQueue::Drain();
    FlushStarts();

    // Fixed time trails game time and the remainder carries over. From 0, a frame of 0.05 s runs
    // steps at 0.02 and 0.04; the next would be 0.06, so 0.01 s is left for the following frame.
    const double fixedStep = Time::kFixedDeltaTime;
    // A small tolerance keeps 0.02-s steps from slipping a frame through rounding.
    while (t.fixedTime + fixedStep <= t.time + 1e-9) {
        t.fixedTime += fixedStep;
        t.inFixedStep = true;
        FlushStarts();
        RunPass(fixed_, &Component::FixedUpdate);
        t.inFixedStep = false;
    }

    FlushStarts();
    DeliverInput();
    RunPass(update_, &Component::Update);
    tweens_->Advance(static_cast<float>(t.deltaTime));
    invokes_->Run();
    routines_->RunMainPhase();
    FlushStarts();
    RunPass(late_, &Component::LateUpdate);

    if (draw_) draw_();
    routines_->RunEndOfFramePhase();
    RunDestroys();
    AdvanceSceneLoad();
}

void Engine::DeliverInput() {
    Input::ApplyQueuedKeys();
    EventSystem::DeliverQueued();
    // What a handler enabled starts before its first Update, as everywhere else.
    FlushStarts();
}

void Engine::FlushStarts() {
    // Starts may enable more behaviours; run until none is pending.
    while (!pendingPause_.empty() || !pendingStarts_.empty()) {
        // Swapping the queue out lets callbacks add to the member vector without invalidating this
        // loop; the outer loop then picks up what they added.
        std::vector<Ref<Component>> pauses;
        pauses.swap(pendingPause_);
        for (auto& ref : pauses) {
            if (Component* c = ref.get(); c && !c->destroyed_)
                Guard([c] { c->OnApplicationPause(false); });
        }
        std::vector<Ref<Component>> starts;
        starts.swap(pendingStarts_);
        for (auto& ref : starts) {
            Component* c = ref.get();
            // A component disabled before its Start is dropped here, and Activate queues it again
            // on the next enable. The started_ test also covers one that was queued twice by being
            // toggled.
            if (!c || c->started_ || !c->enabledCalled_) continue;
            // Set before the call, so a component that disables and enables itself inside Start is
            // listed directly by Activate and not queued for a second Start.
            c->started_ = true;
            Guard([c] { c->Start(); });
            if (c->enabledCalled_) ListAll(c);
        }
    }
}

void Engine::RunPass(std::vector<Component*>& list, void (Component::*method)()) {
    ++passDepth_;
    // The count is taken once, so a component listed during the pass first runs in the next one.
    // Access is by index because List may reallocate the vector.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) Guard([c, method] { (c->*method)(); });
    }
    // Only the outermost pass compacts, and it does all three lists, since a callback may have
    // unlisted components from any of them.
    if (--passDepth_ == 0) {
        Compact(fixed_, &Component::fixedSlot_);
        Compact(update_, &Component::updateSlot_);
        Compact(late_, &Component::lateSlot_);
    }
}

void Engine::List(std::vector<Component*>& list, int Component::*slot, Component* c) {
    // A slot of -1 means not listed, so a repeated call cannot enter the component twice.
    if (c->*slot >= 0) return;
    c->*slot = static_cast<int>(list.size());
    list.push_back(c);
}

void Engine::Unlist(std::vector<Component*>& list, int Component::*slot, Component* c) {
    if (c->*slot < 0) return;
    assert(list[static_cast<std::size_t>(c->*slot)] == c);
    // With [A, B, C], removing B inside a pass leaves [A, null, C], and C keeps slot 2. If B is
    // enabled again in that pass it goes to the end; compaction then gives [A, C, B] with slots 0,
    // 1, 2.
    list[static_cast<std::size_t>(c->*slot)] = nullptr;
    c->*slot = -1;
    // Inside a pass the holes stay, so indices remain valid; the pass compacts after.
    if (passDepth_ == 0) Compact(list, slot);
}

void Engine::ListAll(Component* c) {
    if (c->hasFixedUpdate_) List(fixed_, &Component::fixedSlot_, c);
    if (c->hasUpdate_) List(update_, &Component::updateSlot_, c);
    if (c->hasLateUpdate_) List(late_, &Component::lateSlot_, c);
}

void Engine::UnlistAll(Component* c) {
    Unlist(fixed_, &Component::fixedSlot_, c);
    Unlist(update_, &Component::updateSlot_, c);
    Unlist(late_, &Component::lateSlot_, c);
}

void Engine::Compact(std::vector<Component*>& list, int Component::*slot) {
    if (std::find(list.begin(), list.end(), nullptr) == list.end()) return;
    std::erase(list, nullptr);
    // Slots must match positions again after the erase, because Unlist finds a component by its
    // slot alone.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
}

// --- Activation ---

void Engine::Activate(Component* c) {
    Node* n = c->node_;
    if (!n->activeInHierarchy() || c->destroyed_) return;
    // Awake depends only on the node being active, so a component that is itself disabled still
    // gets it. The flag is set before the call to keep it to one Awake even if the handler leads
    // back here.
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard([c] { c->Awake(); });
        pendingPause_.push_back(c);
        // Awake may have deactivated its own node, in which case OnEnable has to wait for the next
        // activation.
        if (!n->activeInHierarchy()) return;
    }
    if (!c->enabled_ || c->enabledCalled_) return;
    // Set before OnEnable, so that a disable from inside the handler is seen by Deactivate and
    // answered with OnDisable.
    c->enabledCalled_ = true;
    Guard([c] { c->OnEnable(); });
    if (!c->enabledCalled_) return;  // disabled again inside OnEnable
    if (!c->started_) {
        pendingStarts_.push_back(c);
    } else {
        ListAll(c);
    }
}

void Engine::Deactivate(Component* c) {
    // Read before OnDisable runs, so the choice below rests on the node's state at the time of the
    // call.
    bool nodeGone = !c->node_->activeInHierarchy();
    if (c->enabledCalled_) {
        // Cleared first, so a nested Deactivate does not deliver OnDisable twice. A component that
        // never got OnEnable gets no OnDisable.
        c->enabledCalled_ = false;
        UnlistAll(c);
        Guard([c] { c->OnDisable(); });
    }
    // Deactivating the node ends its routines for good; disabling the behaviour does not.
    if (nodeGone) routines_->StopAll(c);
}

// Drops the raw pointers that the pass lists and the scheduled calls keep to the component, which
// would dangle once it is deleted. The pending queues need no such step, as they hold Refs.
void Engine::ForgetComponent(Component* c) {
    UnlistAll(c);
    routines_->StopAll(c);
    invokes_->CancelAll(c);
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::NoteBuiltRoot(Node* node) {
    node->pendingBuild_ = true;
    builtRoots_.push_back(node);
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Node>> roots;
    // The list is taken over before anything wakes, because an Awake may open a new build scope
    // that fills and ends its own list.
    roots.swap(builtRoots_);
    for (auto& r : roots) {
        // All roots leave the pending state before the first is activated, so an Awake that
        // reaches another root of the same build does not find it still held back.
        if (Node* n = r.get()) n->pendingBuild_ = false;
    }
    for (auto& r : roots) {
        Node* n = r.get();
        if (!n) continue;
        // A root with a parent follows that parent's state; one without follows its scene, which
        // counts as active only once loaded_ is set.
        bool parentActive = n->parent_ ? n->parent_->activeInHierarchy_ : n->scene_->loaded_;
        n->UpdateActiveInHierarchy(parentActive);
    }
}

// --- Destroy ---

void Engine::QueueDestroy(Node* node) {
    if (!node || node->destroyPending_) return;
    // The flag keeps a node from being queued twice. Components have no such flag; a second entry
    // for one finds a null Ref after the first has deleted it.
    node->destroyPending_ = true;
    destroyNodes_.push_back(node);
}

void Engine::QueueDestroy(Component* component) {
    if (component) destroyComponents_.push_back(component);
}

void Engine::QueueDestroy(Node* node, float delay) {
    // Due on game time: a delay of 2 s asked for at 10 s is carried out at the end of the first
    // frame whose time reaches 12 s.
    if (node) delayedDestroys_.push_back({node, Time::timeAsDouble() + delay});
}

void Engine::RunDestroys() {
    const double now = Time::timeAsDouble();
    for (auto& [ref, due] : delayedDestroys_) {
        if (due <= now) QueueDestroy(ref.get());
    }
    // Entries whose node has already died another way are dropped as well, without waiting for
    // their due time.
    std::erase_if(delayedDestroys_, [now](const auto& d) { return d.second <= now || !d.first; });
    // Destroys asked for inside OnDestroy are done in the same pass.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            if (Component* c = ref.get()) DestroyNow(c);
        }
        std::vector<Ref<Node>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& ref : nodes) {
            if (Node* n = ref.get()) DestroyNow(n);
        }
    }
}

namespace {
void CollectSubtree(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (std::size_t i = 0; i < n->childCount(); ++i) CollectSubtree(n->child(i), out);
}
}  // namespace

void Engine::DestroyNow(Node* node) {
    node->activeSelf_ = false;
    node->UpdateActiveInHierarchy(false);
    std::vector<Node*> subtree;
    CollectSubtree(node, subtree);
    // OnDestroy handlers may delete other nodes of the subtree, so the raw pointers are turned
    // into Refs before the first handler runs.
    std::vector<Ref<Node>> refs(subtree.begin(), subtree.end());
    for (auto& ref : refs) {
        Node* n = ref.get();
        if (!n) continue;
        tweens_->KillAll(n, false);
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            // OnDestroy pairs with Awake: a component that never woke is deleted without it, and
            // destroyed_ keeps it to one call.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                Guard([c] { c->OnDestroy(); });
            }
        }
    }
    // Removing it from its owner deletes the subtree.
    auto& owner = node->parent_ ? node->parent_->children_ : node->scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [node](auto& n) { return n.get() == node; });
    if (it != owner.end()) owner.erase(it);
}

void Engine::DestroyNow(Component* c) {
    c->enabled_ = false;
    Deactivate(c);
    // Needed besides Deactivate, which stops routines only when the node is inactive; here the
    // node may well stay active.
    routines_->StopAll(c);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        Guard([c] { c->OnDestroy(); });
    }
    auto& list = c->node_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Destroy(Node* node) {
    if (node) Engine::Get().QueueDestroy(node);
}

void Destroy(Component* component) {
    if (component) Engine::Get().QueueDestroy(component);
}

void Destroy(Node* node, float delay) {
    Engine::Get().QueueDestroy(node, delay);
}

// --- Scenes ---

void Engine::RequestSceneLoad(std::shared_ptr<SceneLoadOperation> op) {
    // One load is pending at a time, so a later request replaces an earlier one.
    sceneLoad_ = std::move(op);
}

void Engine::AdvanceSceneLoad() {
    if (!sceneLoad_) return;
    std::shared_ptr<SceneLoadOperation> op = sceneLoad_;
    if (!op->immediate_) {
        op->framesLoading_ = std::min(op->framesLoading_ + 1, kAsyncLoadFrames);
        op->progress_ = op->framesLoading_ >= kAsyncLoadFrames
                            ? 0.9f
                            : 0.3f * static_cast<float>(op->framesLoading_);
        // The third frame reports 0.9 and, if activation is allowed, switches in that same frame.
        // Otherwise the load stays at 0.9 and this test is repeated each frame.
        if (op->framesLoading_ < kAsyncLoadFrames || !op->allowSceneActivation) return;
    }
    // Cleared before the switch, so that a load requested by an Awake of the new scene is kept for
    // a later frame; the local op keeps this operation alive.
    sceneLoad_.reset();
    SwitchScene(op->sceneName_);
    op->progress_ = 1.0f;
    op->done_ = true;
}

bool Engine::LoadFirstScene(std::string_view name) {
    if (!detail::FindSceneBuilder(name)) return false;
    SwitchScene(std::string(name));
    return true;
}

void Engine::SwitchScene(const std::string& name) {
    // Looked up before anything is unloaded, so an unknown name leaves the current scene running.
    const SceneBuilder* builder = detail::FindSceneBuilder(name);
    if (!builder) {
        Log::Error("[Engine] no scene named '" + name + "'");
        return;
    }
    // Unload: every node of the current scene goes, with its callbacks.
    while (active_->rootCount() > 0) DestroyNow(active_->root(active_->rootCount() - 1));
    // Carries out what the OnDestroy handlers queued while the old scene still exists.
    RunDestroys();
    active_ = std::make_unique<Scene>(name);
    // The scope holds Awake back until the whole scene is built, so handlers can find nodes made
    // after their own.
    BeginBuild();
    (*builder)(*active_);
    // Must come before EndBuild, which reads it to decide whether the new roots become active.
    active_->loaded_ = true;
    EndBuild();
}

// --- Application ---

void Engine::ForEachAwake(const std::function<void(Component*)>& fn) {
    // The targets are gathered as Refs before any call, since a callback may create or destroy
    // nodes. Components on inactive nodes are left out; disabled ones that are awake are included.
    std::vector<Ref<Component>> all;
    auto collect = [&all](Scene& s) {
        std::vector<Node*> nodes;
        for (std::size_t i = 0; i < s.rootCount(); ++i) CollectSubtree(s.root(i), nodes);
        for (Node* n : nodes) {
            if (!n->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < n->componentCount(); ++i) {
                if (n->component(i)->awoken_) all.push_back(n->component(i));
            }
        }
    };
    collect(*kept_);
    collect(*active_);
    for (auto& ref : all) {
        if (Component* c = ref.get(); c && !c->destroyed_) Guard([&fn, c] { fn(c); });
    }
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // A paused app gets no touches: what the host queued before it went is dropped.
    if (paused) {
        EventSystem::ClearQueue();
        Input::ClearKeys();
    }
    ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
    // The process may be killed while in the background: what was set is on disk first.
    if (paused) PlayerPrefs::Save();
}

void Engine::Quit() {
    ForEachAwake([](Component* c) { c->OnApplicationQuit(); });
    // Saved after the callbacks, so that prefs set in OnApplicationQuit are stored too.
    PlayerPrefs::Save();
}

// --- Templates ---

Node* Instantiate(const Template& tmpl, Node* parent) {
    Engine& engine = Engine::Get();
    // Inside an outer build scope this one is nested, and the copy's components wake only when the
    // outer scope ends.
    engine.BeginBuild();
    Node* root = tmpl(parent);
    engine.EndBuild();
    return root;
}

}  // namespace engine
