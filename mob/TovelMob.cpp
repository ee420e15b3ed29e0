/*
 * Gives the app a static front over the ad core and the analytics core, adding little beyond a
 * clock-based gate. The Init operations go through the TovelMobBehaviour instance, while queries,
 * shows and events go straight to the two cores. The gate is combined with the core's answer in
 * the availability queries only, so callers are expected to ask before they show.
 */
#include "mob/TovelMob.h"

#include "engine/core/DateTime.h"
#include "engine/device/Clock.h"
#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/TovelAnalytics.h"
#include "mob/internal/TovelMobBehaviour.h"

using Tovel::Mob::Action;
using Tovel::Mob::BoolAction;
using Tovel::Mob::TovelAds;
using Tovel::Mob::TovelAnalytics;
using Tovel::Mob::Internal::TovelMobBehaviour;

bool TovelMob::bActivity = true;

// --- Start-up ---

void TovelMob::Init(Action onInitComplete) {
    const engine::DateTime opening(2020, 10, 20, 18, 0, 0);
    // The comparison is strict: a clock at exactly 18:00:00 leaves the gate closed, and one tick
    // later opens it. The gate is decided once per Init and does not follow the clock afterwards.
    bActivity = engine::Clock::Now().ticks() > opening.ticks();
    engine::Log::Info(bActivity ? "------- 广告服务打开 ------" : "------- 广告服务关闭 ------");
    // Comes after the gate is set, so a handler that runs inside this call already gets gated
    // answers.
    TovelMobBehaviour::Instance()->InitAll(std::move(onInitComplete));
}

void TovelMob::InitAdsOnly(Action onInitComplete) {
    TovelMobBehaviour::Instance()->InitAdsOnly(std::move(onInitComplete));
}

void TovelMob::InitAnalyticsOnly(Action onInitComplete) {
    TovelMobBehaviour::Instance()->InitAnalyticsOnly(std::move(onInitComplete));
}

bool TovelMob::IsAdsServiceEnabled() {
    return TovelAds::IsEnabled();
}

// --- Ads ---

bool TovelMob::IsRewardedVdieoAdAvailable(int index) {
    // The gate is tested first, so while it is closed even an index outside the list answers
    // false; while it is open the core throws for such an index.
    return bActivity && TovelAds::IsRewardedVideoAvailable(index);
}

void TovelMob::ShowRewardedVideoAd(int index, BoolAction onComplete) {
    // The core checks for itself whether the unit exists and is loaded, and completes with false
    // if not.
    TovelAds::ShowRewardedVideo(index, std::move(onComplete));
}

bool TovelMob::IsInterstitialAdAvailable() {
    return bActivity && TovelAds::IsInterstitialAvailable();
}

void TovelMob::ShowInterstitialAd(Action onComplete) {
    TovelAds::ShowInterstitial(std::move(onComplete));
}

bool TovelMob::IsFullscreenVideoAdAvailable() {
    return bActivity && TovelAds::IsFullscreenVideoAvailable();
}

void TovelMob::ShowFullscreenVideoAd(Action onComplete) {
    TovelAds::ShowFullscreenVideo(std::move(onComplete));
}

bool TovelMob::IsBannerAdAvailable() {
    // True means a banner unit exists, not that a banner has loaded.
    return bActivity && TovelAds::IsBannerAvailable();
}

void TovelMob::ShowBannerAd(bool isAtBottom, Action onAdDisplay, Action onAdFail) {
    TovelAds::ShowBanner(isAtBottom, std::move(onAdDisplay), std::move(onAdFail));
}

void TovelMob::HideBannerAd() {
    TovelAds::HideBanner();
}

bool TovelMob::IsSplashAdAvailable() {
    return bActivity && TovelAds::IsSplashAvailable();
}

void TovelMob::ShowSplashAd(Action onComplete, bool autoCleanup) {
    TovelAds::ShowSplash(std::move(onComplete), autoCleanup);
}

void TovelMob::CleanupSplashAd() {
    // Needed after a splash shown with autoCleanup false; with no splash unit left it does
    // nothing.
    TovelAds::CleanupSplash();
}

// --- Analytics ---

bool TovelMob::IsAnalyticsEnabled() {
    return TovelAnalytics::IsEnabled();
}

void TovelMob::OnGameStarted(const std::string& level) {
    TovelAnalytics::OnGameStarted(level);
}

void TovelMob::OnGameFinished(const std::string& level) {
    TovelAnalytics::OnGameFinished(level);
}

void TovelMob::OnGameFailed(const std::string& level, const std::string& failCause) {
    TovelAnalytics::OnGameFailed(level, failCause);
}

void TovelMob::TrackCustomEvent(const std::string& eventId, const std::string& info) {
    TovelAnalytics::TrackCustomEvent(eventId, info);
}

// --- Host ---

void TovelMob::UseAdsProvider(const Tovel::Mob::AdsProviderChoice& choice) {
    // Only stored here; the choice takes effect when the ad core's Init reads it, so a provider
    // that is already built does not change.
    TovelAds::UseProvider(choice);
}

// --- Shutdown ---

void TovelMob::Shutdown() {
    TovelAds::Shutdown();
    TovelAnalytics::Shutdown();
    // Back to its starting value, because InitAdsOnly never sets the gate and would otherwise
    // inherit a closed one from the previous run.
    bActivity = true;
}
