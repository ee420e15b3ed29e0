/*
 * Drives the static ad core from configuration to completion handlers. Each test fills an AdSlots,
 * initialises the core, plays the SDK's answers where it needs them, and then compares the
 * wrapper's call journal, the availability queries, the handlers and the log. An answer has to be
 * followed by phone.Frame() before a query or show can rely on it. The core keeps its state
 * between calls, so a test that tries several AdSlots in a row shuts it down between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "MobTestSupport.h"
#include "mob/TovelAds.h"
#include "mob/internal/ads/AdSlots.h"
#include "mob/internal/ads/TTAndroidNativeAds.h"

// The ad core over the TouTiao provider, with a fake SDK wrapper on the bridge that writes
// down its calls; the tests answer through the receiver the provider handed it, as the
// SDK does, and the answers arrive one frame later through the dispatcher.

namespace {

using namespace Tovel::Mob::Internal::Ads;
using Tovel::Mob::AdsProviderChoice;
using Tovel::Mob::TovelAds;

class TovelAdsTest : public ::testing::Test {
protected:
    // The harness registers no SDK of its own, which leaves the place to the fake wrapper. phone
    // is declared before sdk, so the harness exists when the wrapper is registered.
    TovelAdsTest() : phone(/*registerSdk=*/false), sdk(mobtest::FakeWrapper::Register()) {}

    // A valid provider and app id but no ad ids, so a test adds just the units it is about. The
    // splash keeps its default of being skipped on a first launch.
    static AdSlots Slots() {
        AdSlots s;
        s.Provider = ProviderType::TouTiao;
        s.AdsAppId = "app-1";
        return s;
    }
    // A fault in Init passes through to the test, and inited then stays as it was.
    void Init(const AdSlots& slots) {
        TovelAds::Init(&slots, [this] { ++inited; });
    }
    // Returns a copy taken under the lock, so the comparison needs no lock.
    std::vector<std::string> Calls() {
        std::lock_guard lock(sdk->mutex);
        return sdk->calls;
    }
    void ClearCalls() {
        std::lock_guard lock(sdk->mutex);
        sdk->calls.clear();
    }
    // The SDK's answer, from the SDK's side.
    template <class... A>
    void Answer(const char* method, A... args) {
        // Init must have run, as that is when the provider hands over its receiver. The handle is
        // copied under the lock and called after the lock is released, so a callback that leads
        // back into the journal can't wait on a mutex its own thread holds.
        platform::android::JavaObject callbacks;
        {
            std::lock_guard lock(sdk->mutex);
            callbacks = sdk->callbacks;
        }
        callbacks.Call(method, std::string(args)...);
    }

    mobtest::MobHarness phone;
    std::shared_ptr<mobtest::FakeWrapper::Journal> sdk;
    // Counts over the whole test, not for each Init.
    int inited = 0;
};

TEST_F(TovelAdsTest, TheTouTiaoProviderCallsTheWrapperInItsOrderWithItsSizeCalls) {
    AdSlots slots = Slots();
    slots.RewardVideoAdIds = {"rv-0"};
    slots.InterstitialAdId = "int-1";
    slots.FullscreenVideoAdId = "fs-1";
    slots.BannerAdId = "ban-1";
    slots.SplashAdId = "spl-1";
    phone.Set("app.product", "尺子");
    Init(slots);
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(
        mobtest::MobHarness::CountLog("[TovelAds] Init ads with provider TouTiao, autoload: True"));
    // The comparison is exact, so it also shows what Init leaves out: the banner and the splash
    // have ids but no load call. The interstitial's size has to come before its load.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Init app-1 尺子 false com.tovel.mob.ads.EngineCallbacks",
                           "LoadRewardedVideoAd rv-0",
                           "SetInterstitialSize 300x350",
                           "LoadInterstitialAd int-1",
                           "LoadFullscreenVideoAd fs-1",
                       }));

    ClearCalls();
    // The flag reaches the wrapper as a number, true as 0 and false as 1, and the size call
    // follows each display call.
    TovelAds::ShowBanner(true, nullptr, nullptr);
    TovelAds::ShowBanner(false, nullptr, nullptr);
    TovelAds::HideBanner();
    // Without these answers the three shows below would complete at once and never reach the
    // wrapper.
    Answer("OnPluginInterstitialLoaded", "int-1");
    Answer("OnPluginFullscreenVideoLoaded", "fs-1");
    Answer("OnPluginRewardedVideoLoaded", "rv-0");
    phone.Frame();
    TovelAds::ShowInterstitial(nullptr);
    TovelAds::ShowFullscreenVideo(nullptr);
    TovelAds::ShowRewardedVideo(0, nullptr);
    TovelAds::ShowSplash(nullptr, false);
    // With a stored count of 2 the same call goes through, so two ShowSplash calls leave one
    // ShowSplashAd in the journal.
    engine::PlayerPrefs::SetInt("TovelMob_AppLaunchCount", 2);
    TovelAds::ShowSplash(nullptr, false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "DisplayBannerAd ban-1 0",
                           "SetBannerPreferSize 320x50",
                           "DisplayBannerAd ban-1 1",
                           "SetBannerPreferSize 320x50",
                           "RemoveBannerAd",
                           "ShowInterstitialAd",
                           "ShowFullscreenVideoAd",
                           "ShowRewardedVideoAd rv-0",
                           "ShowSplashAd spl-1",
                       }))
        << "the first splash is skipped: no launch counted yet";
}

// The refusal comes halfway through Init: the provider is already kept, so ads count as enabled,
// while the core is not initialised and has no units.
TEST_F(TovelAdsTest, AnotherProviderTypeIsRefusedBeforeAnyWrapperExists) {
    for (ProviderType type :
         {ProviderType::GuangDianTong, ProviderType::HuoXingRen, ProviderType::AdTiming}) {
        AdSlots slots = Slots();
        slots.Provider = type;
        slots.InterstitialAdId = "int-1";
        slots.BannerAdId = "ban-1";
        try {
            Init(slots);
            ADD_FAILURE() << "accepted " << ProviderTypeName(type);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "The provider type of AdSlots is not matched! Expecting TouTiao.");
        }
        EXPECT_EQ(sdk->constructed, 0);
        EXPECT_EQ(inited, 0) << "the handler never runs";
        EXPECT_FALSE(TovelAds::IsInited());
        EXPECT_TRUE(TovelAds::IsEnabled()) << "the provider was kept";
        EXPECT_FALSE(TovelAds::IsBannerAvailable()) << "but no unit was made";
        EXPECT_FALSE(TovelAds::IsInterstitialAvailable());
        // Drops the kept provider before the next type is tried.
        TovelAds::Shutdown();
    }
}

TEST_F(TovelAdsTest, NoConfigurationIsAnErrorAndProviderNoneSwitchesAdsOff) {
    try {
        TovelAds::Init(nullptr, [this] { ++inited; });
        ADD_FAILURE() << "accepted no configuration";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "AdSlots is null!");
    }
    EXPECT_FALSE(TovelAds::IsInited());
    EXPECT_EQ(inited, 0);

    AdSlots slots = Slots();
    slots.Provider = ProviderType::None;
    slots.BannerAdId = "ban-1";
    slots.SplashAdId = "spl-1";
    Init(slots);
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(TovelAds::IsInited());
    EXPECT_FALSE(TovelAds::IsEnabled());
    EXPECT_FALSE(TovelAds::IsBannerAvailable());
    EXPECT_FALSE(TovelAds::IsSplashAvailable());
    EXPECT_EQ(sdk->constructed, 0);
    // Three handlers add 1 each and the rewarded one adds 1 for false or 100 for true, so 4 proves
    // both the number of calls and the false; a reward would give 103.
    int done = 0;
    TovelAds::ShowSplash([&] { ++done; }, true);
    TovelAds::ShowInterstitial([&] { ++done; });
    TovelAds::ShowFullscreenVideo([&] { ++done; });
    TovelAds::ShowRewardedVideo(0, [&](bool rewarded) { done += rewarded ? 100 : 1; });
    EXPECT_EQ(done, 4) << "every show completes at once, the rewarded one with false";
}

TEST_F(TovelAdsTest, RewardedSlotsFollowTheirIndexes) {
    // An empty id leaves a gap but does not shift the later slots: with rv-0, an empty id and
    // rv-2, indexes 0 and 2 have units and index 1 has none. An empty first id switches off the
    // whole list.
    struct Case {
        std::vector<std::string> ids;
        std::vector<int> units;  // indexes with a unit
    };
    const Case kCases[] = {
        {{"", "rv-1"}, {}},  // an empty first id: no rewarded unit at all
        {{"rv-0", "", "rv-2"}, {0, 2}},
        {{}, {}},
    };
    for (const Case& c : kCases) {
        AdSlots slots = Slots();
        slots.RewardVideoAdIds = c.ids;
        Init(slots);
        ClearCalls();
        for (int index : c.units) Answer("OnPluginRewardedVideoLoaded", c.ids[index]);
        phone.Frame();
        for (int index = 0; index < static_cast<int>(c.ids.size()); ++index) {
            const bool unit = std::find(c.units.begin(), c.units.end(), index) != c.units.end();
            if (c.units.empty()) {
                EXPECT_FALSE(TovelAds::IsRewardedVideoAvailable(index));
            } else {
                EXPECT_EQ(TovelAds::IsRewardedVideoAvailable(index), unit) << index;
            }
            std::vector<bool> results;
            // Cleared for each index, so a message from an earlier show can't satisfy the check.
            engine::Log::Clear();
            TovelAds::ShowRewardedVideo(index, [&](bool r) { results.push_back(r); });
            if (unit) {
                EXPECT_TRUE(mobtest::MobHarness::CountLog(
                    "[TovelAds] Displaying a rewarded video ad with index: " +
                    std::to_string(index)));
                // A show that reached the SDK waits for its answer, so its handler has not run
                // yet; a slot without a unit answers false at once.
                EXPECT_TRUE(results.empty());
            } else {
                EXPECT_TRUE(mobtest::MobHarness::CountLog(
                    "[TovelAds] No registered rewarded video ad slot. Index: " +
                    std::to_string(index)));
                EXPECT_EQ(results, std::vector<bool>{false});
            }
        }
        TovelAds::Shutdown();
    }
}

// With one id, 1 and -1 are out of range and throw. Index 0 is in range but not loaded, which is
// an ordinary false.
TEST_F(TovelAdsTest, AnIndexOutsideTheConfiguredListIsACallerError) {
    AdSlots slots = Slots();
    slots.RewardVideoAdIds = {"rv-0"};
    Init(slots);
    EXPECT_THROW(TovelAds::IsRewardedVideoAvailable(1), std::out_of_range);
    EXPECT_THROW(TovelAds::ShowRewardedVideo(-1, nullptr), std::out_of_range);
    EXPECT_FALSE(TovelAds::IsRewardedVideoAvailable(0));
    // Starts as true, so the false below proves that the handler ran.
    bool result = true;
    TovelAds::ShowRewardedVideo(0, [&](bool r) { result = r; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(
        mobtest::MobHarness::CountLog("[TovelAds] Rewarded video ad is not loaded yet. Index: 0"));
}

TEST_F(TovelAdsTest, AnUnloadedInterstitialCompletesAtOnceAndLeavesTheEarlierShowsHandler) {
    AdSlots slots = Slots();
    slots.InterstitialAdId = "int-1";
    Init(slots);
    Answer("OnPluginInterstitialLoaded", "int-1");
    phone.Frame();
    int first = 0, second = 0;
    TovelAds::ShowInterstitial([&] { ++first; });
    Answer("OnPluginInterstitialShown", "int-1");
    Answer("OnPluginInterstitialFailed", "int-1", "no fill");  // the reload fails
    phone.Frame();
    ASSERT_FALSE(TovelAds::IsInterstitialAvailable());
    TovelAds::ShowInterstitial([&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(mobtest::MobHarness::CountLog("[TovelAds] Intersitial ad is not loaded yet."));
    // The close belongs to the first show. Had the second show stored its handler, this would run
    // that one again and first would stay 0.
    Answer("OnPluginInterstitialClosed", "int-1");
    phone.Frame();
    EXPECT_EQ(first, 1) << "the first show's handler was not replaced";
}

TEST_F(TovelAdsTest, AutomaticCleanUpForgetsTheSplashAndWithoutItTheSplashStays) {
    AdSlots slots = Slots();
    slots.SplashAdId = "spl-1";
    // No launch is counted in this test, so the default would skip the splash.
    slots.DontDisplaySplashOnFirstLaunch = false;
    Init(slots);
    int done = 0;
    TovelAds::ShowSplash([&] { ++done; }, false);
    Answer("OnPluginSplashCompleted");
    phone.Frame();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(TovelAds::IsSplashAvailable());

    TovelAds::ShowSplash([&] { ++done; }, true);
    // Both answers arrive in the same frame, yet done goes only from 1 to 2: one show runs its
    // handler once, even when a failure is followed by a completion.
    Answer("OnPluginSplashFailed", "no fill");
    Answer("OnPluginSplashCompleted");
    phone.Frame();
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(TovelAds::IsSplashAvailable());
    EXPECT_TRUE(mobtest::MobHarness::CountLog("[TovelAds] Destroying splash for ad id spl-1"));
    TovelAds::ShowSplash([&] { ++done; }, true);
    EXPECT_EQ(done, 3) << "without a unit the handler runs at once";
}

// The host's choice wins over the provider in AdSlots both ways: None turns off a TouTiao
// configuration, and Simulator turns on one that says None. The choice is made before Init, which
// acts on it.
TEST_F(TovelAdsTest, TheHostCanSwitchTheProviderOffOrToTheSimulator) {
    AdSlots slots = Slots();
    slots.BannerAdId = "ban-1";
    TovelAds::UseProvider({AdsProviderChoice::Provider::None});
    Init(slots);
    EXPECT_FALSE(TovelAds::IsEnabled());
    TovelAds::Shutdown();

    TovelAds::UseProvider({AdsProviderChoice::Provider::Simulator});
    slots.Provider = ProviderType::None;
    Init(slots);
    EXPECT_TRUE(TovelAds::IsEnabled());
    EXPECT_TRUE(TovelAds::IsBannerAvailable());
    EXPECT_TRUE(mobtest::MobHarness::CountLog(
        "[TovelAds] Init ads with provider Dummy-TouTiao, autoload: True"));
    EXPECT_EQ(sdk->constructed, 0);
}

// No fixture here, so no wrapper is registered at all, and the core falls back to the simulator
// without the host asking for it. Init also accepts a null handler.
TEST(TovelAdsWithoutAndroid, TheSimulatorTakesTheProvidersPlace) {
    mobtest::MobHarness phone(/*registerSdk=*/false);
    AdSlots slots;
    slots.Provider = ProviderType::TouTiao;
    slots.InterstitialAdId = "int-1";
    TovelAds::Init(&slots, nullptr);
    EXPECT_TRUE(mobtest::MobHarness::CountLog("provider Dummy-TouTiao"));
}

}  // namespace
