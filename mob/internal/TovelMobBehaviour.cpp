/*
 * Boots the package from its settings asset and lends its component to coroutines that need a
 * host. The Init paths load the settings first and then start the cores they cover, passing on
 * only the Android configurations. Delayed calls go from InvokeAfter through Run, which creates
 * the component if needed.
 */
#include "mob/internal/TovelMobBehaviour.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/TovelAnalytics.h"
#include "mob/TovelMob.h"
#include "mob/TovelMobLoader.h"
#include "mob/internal/ads/AdsServerConfig.h"

namespace Tovel::Mob::Internal {
namespace {

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle once InvokeAfter has returned and the wait is still running.
engine::Routine WaitThenRun(Action action, engine::Wait wait) {
    co_await wait;
    if (action) action();
}

}  // namespace

engine::Ref<TovelMobBehaviour> TovelMobBehaviour::s_instance;

TovelMobBehaviour* TovelMobBehaviour::Instance() {
    if (!s_instance) {
        engine::Node* node = engine::Node::Create("TovelMob");
        auto* behaviour = node->AddComponent<TovelMobBehaviour>();
        node->DontDestroyOnLoad();
        s_instance = behaviour;
    }
    return s_instance.get();
}

TovelMobBehaviour* TovelMobBehaviour::Existing() {
    return s_instance.get();
}

void TovelMobBehaviour::Awake() {
    if (node()->parent()) throw std::runtime_error("TovelMob 的预设体必须在根节点层。");
    engine::Log::Info(std::string("[TovelMob] Initializing TovelMob v") + TovelMob::VERSION +
                      " on " + node()->name());
}

// --- Bootstrap paths ---

void TovelMobBehaviour::InitAll(Action onInitComplete) {
    const TovelSettings settings = LoadSettings();
    // Analytics goes first so that the app start is counted before the ads start, whose splash
    // rule reads that count.
    InitTovelAnalytics(settings);
    InitTovelAds(settings, std::move(onInitComplete));
}

void TovelMobBehaviour::InitAdsOnly(Action onInitComplete) {
    InitTovelAds(LoadSettings(), std::move(onInitComplete));
}

void TovelMobBehaviour::InitAnalyticsOnly(Action onInitComplete) {
    InitTovelAnalytics(LoadSettings());
    if (onInitComplete) onInitComplete();
}

// Runs ahead of the IsInited checks, so a missing asset throws even when the cores are already
// initialised.
TovelSettings TovelMobBehaviour::LoadSettings() {
    const std::optional<TovelMobLoader> loader = TovelMobLoader::Load();
    if (!loader) throw std::runtime_error("从 Resources 加载 TovelMobLoader 失败！");
    const TovelSettings* settings = loader->GetSettings();
    if (!settings) throw std::runtime_error("TovelSettings is null!");
    // Set only once both checks have passed, and before the ad core is started by the callers that
    // start it.
    Ads::AdsServerConfig::SERVER_CONFIG_URL = loader->serverConfigUrl();
    // Returned as a copy, because the pointer leads into the local loader, which ends here.
    return *settings;
}

void TovelMobBehaviour::InitTovelAds(const TovelSettings& settings, Action onComplete) {
    // A repeated call still gets its handler, at once, so the caller is not left waiting.
    if (TovelAds::IsInited()) {
        if (onComplete) onComplete();
        return;
    }
    // The pointer leads into the caller's settings, which do not outlive the Init path; null
    // stands for no Android ad configuration.
    TovelAds::Init(settings.AndroidAdSlots ? &*settings.AndroidAdSlots : nullptr,
                   std::move(onComplete));
}

void TovelMobBehaviour::InitTovelAnalytics(const TovelSettings& settings) {
    // Leaving here also skips OnAppStarted, so a repeated init does not count a second start.
    if (TovelAnalytics::IsInited()) return;
    TovelAnalytics::Init(settings.AndroidAnalytics ? &*settings.AndroidAnalytics : nullptr);
    // Counted also when no vendor is configured: the splash's first-launch rule reads it.
    TovelAnalytics::OnAppStarted();
}

// --- Frame-driven steps ---

void TovelMobBehaviour::InvokeAfter(Action action, engine::Wait wait) {
    Run(WaitThenRun(std::move(action), wait));
}

void TovelMobBehaviour::Run(engine::Routine routine) {
    Instance()->StartCoroutine(std::move(routine));
}

}  // namespace Tovel::Mob::Internal
