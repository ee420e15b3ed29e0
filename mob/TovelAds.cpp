/*
 * Runs the ad package's life from one lazily made state object: Init picks a provider, builds a
 * unit for each usable slot id and reports readiness, directly or after the server's answer. The
 * show calls look up their unit, hand it the caller's handlers and start it. Where no rewarded,
 * interstitial, full-screen or splash ad can be shown, the completion handler runs at once, so
 * callers waiting on it are not stuck. The units hold a raw pointer to the provider, which fixes
 * the order of both construction and teardown.
 */
#include "mob/TovelAds.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "mob/internal/TovelMobBehaviour.h"
#include "mob/internal/ads/AdsServerConfig.h"
#include "mob/internal/ads/BannerAd.h"
#include "mob/internal/ads/DummyNativeAds.h"
#include "mob/internal/ads/FullscreenVideoAd.h"
#include "mob/internal/ads/InterstitialAd.h"
#include "mob/internal/ads/RewardedVideoAd.h"
#include "mob/internal/ads/SplashAd.h"
#include "mob/internal/ads/TTAndroidNativeAds.h"
#include "platform/android/JavaRegistry.h"

namespace Tovel::Mob {

using namespace Internal::Ads;
using Provider = AdsProviderChoice::Provider;

// Declared in the order it is torn down backwards: the units go before the provider
// they call, the provider before the choice that made it.
struct TovelAds::State {
    // Read only while Init runs, so a choice made later does not change a provider that is already
    // built.
    AdsProviderChoice choice;
    bool autoLoad = true;
    bool activeOnServer = true;
    bool inited = false;
    Action onInited;  // held while the server switch is asked
    // The TouTiao provider is ours; the simulator lives on its own node.
    std::unique_ptr<INativeAds> ownedNativeAds;
    engine::Ref<DummyNativeAds> simulator;
    // Absent when no rewarded slot is configured; entries for empty ids are null.
    std::optional<std::vector<std::unique_ptr<RewardedVideoAd>>> rewardedVideoAds;
    std::unique_ptr<InterstitialAd> interstitialAd;
    std::unique_ptr<FullscreenVideoAd> fullscreenVideoAd;
    std::unique_ptr<BannerAd> bannerAd;
    std::shared_ptr<SplashAd> splashAd;

    // Null until Init has made a provider, and still null after an Init that ended with type None;
    // IsEnabled relies on this.
    INativeAds* nativeAds() const {
        if (ownedNativeAds) return ownedNativeAds.get();
        return simulator.get();
    }
};

std::unique_ptr<TovelAds::State> TovelAds::s_state;

// Even a plain query makes the state, with its default values. Shutdown destroys the object, so a
// reference taken here must not be used after it.
TovelAds::State& TovelAds::Current() {
    if (!s_state) s_state = std::make_unique<State>();
    return *s_state;
}

bool TovelAds::AutoLoad() {
    return Current().autoLoad;
}
void TovelAds::SetAutoLoad(bool autoLoad) {
    Current().autoLoad = autoLoad;
}
bool TovelAds::ActiveOnServer() {
    return Current().activeOnServer;
}
void TovelAds::SetActiveOnServer(bool active) {
    Current().activeOnServer = active;
}
void TovelAds::UseProvider(const AdsProviderChoice& choice) {
    Current().choice = choice;
}
bool TovelAds::IsInited() {
    return Current().inited;
}

// --- Initialisation ---

void TovelAds::Init(const AdSlots* adSlots, Action onInited) {
    if (!adSlots) throw std::runtime_error("AdSlots is null!");
    State& state = Current();
    // A copy, so that the host's override below leaves the caller's configuration unchanged.
    AdSlots slots = *adSlots;
    const Provider provider = state.choice.provider;
    if (provider == Provider::None) slots.Provider = ProviderType::None;
    // Both choices become TouTiao here just to get past the None check; CreateNativeAds tells them
    // apart. With Asset, the configured type stands.
    if (provider == Provider::TouTiao || provider == Provider::Simulator) {
        slots.Provider = ProviderType::TouTiao;
    }

    if (slots.Provider == ProviderType::None) {
        // Set before the handler runs, so a handler that asks IsInited gets true. No provider or
        // unit exists on this path, so IsEnabled stays false.
        state.inited = true;
        if (onInited) onInited();
        return;
    }
    // The provider comes first because each unit is given its pointer.
    CreateNativeAds(state, slots);
    CreateUnits(state, slots);

    if (slots.UseConfigOnServer && AdsServerConfig::ShouldCheckServerConfig()) {
        // Stored before the request starts, so that OnServerConfigResponse finds it whenever the
        // answer arrives.
        state.onInited = std::move(onInited);
        Internal::TovelMobBehaviour::Run(
            AdsServerConfig::CheckServerConfig(&OnServerConfigResponse));
    } else if (onInited) {
        onInited();
    }
    state.inited = true;
}

void TovelAds::CreateNativeAds(State& state, const AdSlots& adSlots) {
    // The class lookup also applies to an explicit TouTiao choice: without the Java wrapper class,
    // that choice ends up with the simulator too.
    const bool simulator =
        state.choice.provider == Provider::Simulator ||
        !platform::android::JavaRegistry::Find(TTAndroidNativeAds::kWrapperClass);
    if (simulator) {
        state.simulator = DummyNativeAds::GetInstance(state.choice.simulatorSeed);
    } else {
        state.ownedNativeAds = std::make_unique<TTAndroidNativeAds>();
    }
    INativeAds* nativeAds = state.nativeAds();
    nativeAds->Init(adSlots);
    // Overwrites an earlier SetAutoLoad; a caller who wants another value has to set it after
    // Init.
    state.autoLoad = nativeAds->ShouldEnableAutoLoad();
    engine::Log::Info("[TovelAds] Init ads with provider " + nativeAds->GetProviderName() +
                      ", autoload: " + (state.autoLoad ? "True" : "False"));
}

void TovelAds::CreateUnits(State& state, const AdSlots& slots) {
    INativeAds* nativeAds = state.nativeAds();
    const auto& rewardIds = slots.RewardVideoAdIds;
    // The first id decides whether there are rewarded ads at all: {"", "b"} makes no list, and
    // each index then counts as unregistered.
    if (!rewardIds.empty() && !rewardIds.front().empty()) {
        state.rewardedVideoAds.emplace(rewardIds.size());
        for (std::size_t i = 0; i < rewardIds.size(); ++i) {
            // Skipped ids keep their null entry so that indexes match the configuration: {"a", "",
            // "c"} gives three entries, and index 2 is still "c".
            if (rewardIds[i].empty()) continue;
            (*state.rewardedVideoAds)[i] =
                std::make_unique<RewardedVideoAd>(nativeAds, rewardIds[i]);
        }
    }
    if (!slots.InterstitialAdId.empty()) {
        state.interstitialAd = std::make_unique<InterstitialAd>(nativeAds, slots.InterstitialAdId);
    }
    if (!slots.FullscreenVideoAdId.empty()) {
        state.fullscreenVideoAd =
            std::make_unique<FullscreenVideoAd>(nativeAds, slots.FullscreenVideoAdId);
    }
    if (!slots.BannerAdId.empty()) {
        state.bannerAd = std::make_unique<BannerAd>(nativeAds, slots.BannerAdId);
    }
    // Shared, unlike the other units, because ShowSplash needs a second owner while the unit runs.
    if (!slots.SplashAdId.empty()) {
        state.splashAd = std::make_shared<SplashAd>(nativeAds, slots.SplashAdId,
                                                    slots.DontDisplaySplashOnFirstLaunch);
    }
}

void TovelAds::OnServerConfigResponse(const ConfigResponse* response) {
    // A null response applies nothing, but initialisation still completes through the handler.
    if (response) AdsServerConfig::ApplyServerConfig(*response);
    // The stored handler is emptied before it runs, so a further response cannot run it a second
    // time.
    if (Action done = std::exchange(Current().onInited, nullptr)) done();
}

bool TovelAds::IsEnabled() {
    return Current().activeOnServer && Current().nativeAds() != nullptr;
}

// --- Rewarded video ---

bool TovelAds::IsRewardedVideoAvailable(int index) {
    const auto& units = Current().rewardedVideoAds;
    if (!units) return false;
    // A negative index also throws: cast to size_t, -1 becomes the largest value, which at()
    // rejects. When no list exists, the check above returns false for whatever index is passed.
    const auto& unit = units->at(static_cast<std::size_t>(index));
    return unit && unit->IsLoaded();
}

void TovelAds::ShowRewardedVideo(int index, BoolAction onComplete) {
    const auto& units = Current().rewardedVideoAds;
    // An index outside an existing list throws here, before onComplete is run or stored.
    RewardedVideoAd* unit = units ? units->at(static_cast<std::size_t>(index)).get() : nullptr;
    const std::string number = std::to_string(index);
    if (!unit) {
        engine::Log::Info("[TovelAds] No registered rewarded video ad slot. Index: " + number);
        if (onComplete) onComplete(false);
        return;
    }
    if (!unit->IsLoaded()) {
        engine::Log::Info("[TovelAds] Rewarded video ad is not loaded yet. Index: " + number);
        if (onComplete) onComplete(false);
        return;
    }
    engine::Log::Info("[TovelAds] Displaying a rewarded video ad with index: " + number);
    // Set before Show, so the handler is in place even if the unit finishes inside that call. It
    // replaces the handler of an earlier show.
    unit->OnCompleted = std::move(onComplete);
    unit->Show();
}

// --- Interstitial and full-screen video ---

namespace {

// Shows a loaded unit with `onComplete`; without one, logs why and completes at once.
void ShowOrComplete(AdUnit<>* unit, Action onComplete, const char* noSlotLog,
                    const char* notLoadedLog) {
    // The null test comes first, so a missing unit is never asked whether it is loaded; the same
    // test then picks the log text. The handler gets no sign of whether an ad was shown.
    if (!unit || !unit->IsLoaded()) {
        engine::Log::Info(unit ? notLoadedLog : noSlotLog);
        if (onComplete) onComplete();
        return;
    }
    unit->OnCompleted = std::move(onComplete);
    unit->Show();
}

}  // namespace

bool TovelAds::IsInterstitialAvailable() {
    const auto& unit = Current().interstitialAd;
    return unit && unit->IsLoaded();
}

void TovelAds::ShowInterstitial(Action onComplete) {
    ShowOrComplete(Current().interstitialAd.get(), std::move(onComplete),
                   "[TovelAds] No registered intersitial ad slot.",
                   "[TovelAds] Intersitial ad is not loaded yet.");
}

bool TovelAds::IsFullscreenVideoAvailable() {
    const auto& unit = Current().fullscreenVideoAd;
    return unit && unit->IsLoaded();
}

void TovelAds::ShowFullscreenVideo(Action onComplete) {
    ShowOrComplete(Current().fullscreenVideoAd.get(), std::move(onComplete),
                   "[TovelAds] No registered fullscreen ad slot.",
                   "[TovelAds] Fullscreen ad is not loaded yet.");
}

// --- Banner ---

bool TovelAds::IsBannerAvailable() {
    // True as soon as the slot is configured. Unlike the video and interstitial queries, it does
    // not ask whether an ad is loaded.
    return Current().bannerAd != nullptr;
}

void TovelAds::ShowBanner(bool isAtBottom, Action onAdDisplayed, Action onAdFailed) {
    const auto& unit = Current().bannerAd;
    // Neither handler runs on this path, so a caller that waits for one must ask IsBannerAvailable
    // first.
    if (!unit) {
        engine::Log::Info("[TovelAds] No registered banner ad slot.");
        return;
    }
    unit->OnAdShown = std::move(onAdDisplayed);
    unit->OnAdFailed = std::move(onAdFailed);
    unit->Show(isAtBottom ? BannerAdPosition::Bottom : BannerAdPosition::Top);
}

void TovelAds::HideBanner() {
    const auto& unit = Current().bannerAd;
    if (!unit) {
        engine::Log::Info("[TovelAds] No registered banner ad slot.");
        return;
    }
    unit->Hide();
}

// --- Splash ---

bool TovelAds::IsSplashAvailable() {
    return Current().splashAd != nullptr;
}

void TovelAds::ShowSplash(Action onComplete, bool autoCleanup) {
    // A copy: the unit may clean itself up inside Show (first launch).
    const std::shared_ptr<SplashAd> unit = Current().splashAd;
    if (!unit) {
        if (onComplete) onComplete();
        return;
    }
    unit->onComplete = std::move(onComplete);
    // The cleanup drops the state's pointer, and the local copy keeps the unit alive until Show
    // returns. Without autoCleanup the unit stays registered until CleanupSplash or Shutdown is
    // called.
    if (autoCleanup) unit->cleanupAction = &TovelAds::CleanupSplash;
    unit->Show();
}

void TovelAds::CleanupSplash() {
    // A reference to the state's own pointer, so the reset below unregisters the unit:
    // IsSplashAvailable turns false, later shows complete at once and a second cleanup returns
    // early.
    auto& unit = Current().splashAd;
    if (!unit) return;
    unit->Destroy();
    unit.reset();
}

// --- Shutdown ---

void TovelAds::Shutdown() {
    // The units' delayed retries and time-outs, and the server request, run on the
    // bootstrap and refer to the units: they end first.
    if (Internal::TovelMobBehaviour* bootstrap = Internal::TovelMobBehaviour::Existing()) {
        bootstrap->StopAllCoroutines();
    }
    // Tests the pointer directly, since Current() would make a new state only to destroy it.
    if (!s_state) return;
    State& state = *s_state;
    if (state.rewardedVideoAds) {
        for (auto& unit : *state.rewardedVideoAds) {
            // Entries for empty ids are null. The units are destroyed explicitly while the
            // provider they point to still exists.
            if (unit) unit->Destroy();
        }
    }
    if (state.interstitialAd) state.interstitialAd->Destroy();
    if (state.fullscreenVideoAd) state.fullscreenVideoAd->Destroy();
    if (state.bannerAd) state.bannerAd->Destroy();
    if (state.splashAd) state.splashAd->Destroy();
    // Also drops a handler still held for the server's answer, without running it, and puts the
    // host's choice and both switches back to their defaults.
    s_state.reset();
}

}  // namespace Tovel::Mob
