#pragma once
// TovelMobBehaviour: the package's bootstrap, a component on its own root node "TovelMob",
// kept across scene loads, made on first use and alive until the engine goes. It loads
// the settings asset, initialises analytics and ads (in that order) for the facade, and
// hosts the package's frame-driven steps: delayed calls and the server-switch request.
// Main thread only.
//
// Configuration faults (settings asset missing, no settings in it, errors of the cores)
// throw std::runtime_error out of the Init paths before their handler runs; nothing
// retries them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/TovelSettings.h"

namespace Tovel::Mob::Internal {

class TovelMobBehaviour : public engine::Component {
public:
    // The one bootstrap, made on first use.
    static TovelMobBehaviour* Instance();
    // The bootstrap if one exists; no node is made.
    static TovelMobBehaviour* Existing();

    // When attached: logs the start-up line on a root node; below another node it throws
    // "TovelMob 的预设体必须在根节点层。".
    void Awake() override;

    // Analytics, then ads; the handler runs once the ad core is ready (at once, or after
    // the server switch answered).
    void InitAll(Action onInitComplete);
    // Ads only.
    void InitAdsOnly(Action onInitComplete);
    // Analytics only; the handler runs before this returns.
    void InitAnalyticsOnly(Action onInitComplete);

    // Runs `action` once after `wait` of game time, on the bootstrap. Each call is its own
    // step; nothing cancels them but the bootstrap's end.
    static void InvokeAfter(Action action, engine::Wait wait);
    // Starts `routine` on the bootstrap (the server-switch request).
    static void Run(engine::Routine routine);

private:
    static TovelSettings LoadSettings();
    static void InitTovelAds(const TovelSettings& settings, Action onComplete);
    static void InitTovelAnalytics(const TovelSettings& settings);

    static engine::Ref<TovelMobBehaviour> s_instance;
};

}  // namespace Tovel::Mob::Internal
