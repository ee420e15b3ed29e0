/*
 * Drives the ad units through load, show and ending against a recording provider, then compares
 * the handler runs and the provider calls. The provider never answers by itself: a test calls
 * Show, raises the event the provider would have sent, and runs the harness clock where a delay
 * matters. Units hear these events through the static AdsEvents, so each test destroys its unit at
 * the end, before another unit can use the same ad id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MobTestSupport.h"
#include "mob/TovelAds.h"
#include "mob/TovelAnalytics.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/BannerAd.h"
#include "mob/internal/ads/FullscreenVideoAd.h"
#include "mob/internal/ads/InterstitialAd.h"
#include "mob/internal/ads/RewardedVideoAd.h"
#include "mob/internal/ads/SplashAd.h"

// The units against a provider that only writes down its calls; the tests raise the
// provider's events on the main thread, as the dispatcher's drain does.

namespace {

using namespace Tovel::Mob::Internal::Ads;
using Tovel::Mob::TovelAds;

class AdUnitsTest : public ::testing::Test {
protected:
    // The switch is static, so it would stay off for later tests after one that turns it off.
    ~AdUnitsTest() override { TovelAds::SetAutoLoad(true); }

    mobtest::MobHarness phone;
    mobtest::FakeNativeAds provider;
};

// --- Rewarded video ---

TEST_F(AdUnitsTest, RewardThenCloseRunsTheHandlerOnceWithTrueAndLoadsTwice) {
    RewardedVideoAd unit(&provider, "rv");
    EXPECT_EQ(provider.Count("LoadRewarded rv"), 1) << "first load while constructed";
    AdsEvents::RaiseRewardedVideoLoadedEvent("rv");
    ASSERT_TRUE(unit.IsLoaded());

    std::vector<bool> results;
    // Collecting the results in a vector checks value and count together: a second run would leave
    // two entries.
    unit.OnCompleted = [&](bool rewarded) { results.push_back(rewarded); };
    unit.Show();
    EXPECT_FALSE(unit.IsLoaded()) << "not loaded from the show request on";
    AdsEvents::RaiseRewardedVideoGotRewardEvent("rv");
    AdsEvents::RaiseRewardedVideoClosedEvent("rv");

    EXPECT_EQ(results, std::vector<bool>{true});
    // The load from construction plus two more requests after Show make 3.
    EXPECT_EQ(provider.Count("LoadRewarded rv"), 3) << "two load requests after the show";
    unit.Destroy();
}

// A close that comes first settles the show as false, so the reward behind it neither changes the
// result nor runs the handler again.
TEST_F(AdUnitsTest, RewardedEndingsGiveTheirResultOnce) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they name the id
        // "rv" themselves.
        void (*end)();
        bool expected;
    };
    const Case kCases[] = {
        {"close then reward",
         [] {
             AdsEvents::RaiseRewardedVideoClosedEvent("rv");
             AdsEvents::RaiseRewardedVideoGotRewardEvent("rv");
         },
         false},
        {"play failure", [] { AdsEvents::RaiseRewardedVideoFailedToPlayEvent("rv", "broken"); },
         false},
    };
    for (const Case& c : kCases) {
        RewardedVideoAd unit(&provider, "rv");
        AdsEvents::RaiseRewardedVideoLoadedEvent("rv");
        std::vector<bool> results;
        unit.OnCompleted = [&](bool rewarded) { results.push_back(rewarded); };
        unit.Show();
        c.end();
        EXPECT_EQ(results, std::vector<bool>{c.expected}) << c.name;
        // The next row builds a unit with the same id, so this one must stop listening first.
        unit.Destroy();
    }
}

TEST_F(AdUnitsTest, EventsForAnotherAdIdLeaveAUnitAsItIs) {
    RewardedVideoAd unit(&provider, "rv-a");
    int completions = 0;
    unit.OnCompleted = [&](bool) { ++completions; };
    AdsEvents::RaiseRewardedVideoLoadedEvent("rv-b");
    AdsEvents::RaiseRewardedVideoClosedEvent("rv-b");
    AdsEvents::RaiseRewardedVideoFailedToLoadEvent("rv-b", "no fill");
    AdsEvents::RaiseRewardedVideoLoadedEvent("rv-a ");  // ids must match exactly
    EXPECT_FALSE(unit.IsLoaded());
    EXPECT_EQ(completions, 0);
    // A load failure that got through from the other id would ask for another load, so the list
    // must still hold just the request from construction.
    EXPECT_EQ(provider.calls, std::vector<std::string>{"LoadRewarded rv-a"});
    unit.Destroy();
}

TEST_F(AdUnitsTest, ALoadFailureRetriesAtOnceOnlineAndAfterThreeSecondsOffline) {
    RewardedVideoAd unit(&provider, "rv");
    int failures = 0;
    unit.OnAdFailed = [&] { ++failures; };

    AdsEvents::RaiseRewardedVideoFailedToLoadEvent("rv", "no fill");
    EXPECT_EQ(provider.Count("LoadRewarded rv"), 2) << "online: again at once";
    EXPECT_EQ(mobtest::MobHarness::CountLog("no fill"), 1) << "the error text is logged";

    // This turns the immediate retry into a delayed one; the failure event below is otherwise
    // handled like the first.
    phone.Set("network", "none");
    AdsEvents::RaiseRewardedVideoFailedToLoadEvent("rv", "no network");
    EXPECT_EQ(mobtest::MobHarness::CountLog(
                  "Network is not available, waiting 3 seconds before loading again..."),
              1);
    // 2.9 s falls short of the 3 s wait and 2.9 + 0.2 = 3.1 s is past it, which leaves room for
    // rounding on both sides.
    phone.Run(2.9);
    EXPECT_EQ(provider.Count("LoadRewarded rv"), 2);
    phone.Run(0.2);
    EXPECT_EQ(provider.Count("LoadRewarded rv"), 3);
    EXPECT_EQ(failures, 2) << "the failure handler runs after each failure";
    unit.Destroy();
}

// --- Interstitial ---

TEST_F(AdUnitsTest, AnInterstitialNeverOnScreenCompletesAfterFiveSeconds) {
    InterstitialAd unit(&provider, "int");
    AdsEvents::RaiseInterstitialLoadedEvent("int");
    int completions = 0;
    // Starts as false, so only a handler that saw the unit loaded can make it true.
    bool loadedInHandler = false;
    unit.OnCompleted = [&] {
        ++completions;
        loadedInHandler = unit.IsLoaded();
    };
    // No shown event follows, so the five-second timer keeps running: 4.9 s is too early, 5.1 s is
    // past it.
    unit.Show();
    phone.Run(4.9);
    EXPECT_EQ(completions, 0);
    phone.Run(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(loadedInHandler) << "the handler still sees the unit loaded";
    EXPECT_TRUE(mobtest::MobHarness::CountLog(
        "Intersitial show timeout. Force to complete the Interstitial."));

    // Taken as a snapshot because only the one extra request caused by the late close matters
    // here, not how many came before.
    const int loads = provider.Count("LoadInterstitial int");
    AdsEvents::RaiseInterstitialClosedEvent("int");
    EXPECT_EQ(completions, 1) << "a late close only loads again";
    EXPECT_EQ(provider.Count("LoadInterstitial int"), loads + 1);
    unit.Destroy();
}

TEST_F(AdUnitsTest, AnInterstitialOnScreenCompletesWhenClosedAndNotByTheTimeout) {
    InterstitialAd unit(&provider, "int");
    AdsEvents::RaiseInterstitialLoadedEvent("int");
    int completions = 0, clicks = 0;
    unit.OnCompleted = [&] { ++completions; };
    unit.OnAdClicked = [&] { ++clicks; };
    unit.Show();
    // The shown event calls off the timeout; without it the 6 s below would complete the unit
    // before the close.
    AdsEvents::RaiseInterstitialShownEvent("int");
    AdsEvents::RaiseInterstitialClickedEvent("int");
    phone.Run(6);
    EXPECT_EQ(completions, 0);
    AdsEvents::RaiseInterstitialClosedEvent("int");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clicks, 1);
    unit.Destroy();
}

// --- Full-screen video ---

TEST_F(AdUnitsTest, AFullscreenVideoReadsAsNotLoadedInsideItsHandler) {
    FullscreenVideoAd unit(&provider, "fs");
    AdsEvents::RaiseFullscreenVideoLoadedEvent("fs");
    // Starts as true, so the check for false also proves that the handler ran and looked.
    bool loadedInHandler = true;
    int completions = 0;
    unit.OnCompleted = [&] {
        ++completions;
        loadedInHandler = unit.IsLoaded();
    };
    unit.Show();
    EXPECT_TRUE(unit.IsLoaded()) << "loaded until the show completes";
    AdsEvents::RaiseFullscreenVideoClosedEvent("fs");
    // The show has already completed, so the repeated close must not run the handler again.
    AdsEvents::RaiseFullscreenVideoClosedEvent("fs");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(loadedInHandler);
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"LoadFullscreen fs", "ShowFullscreen",
                                                        "LoadFullscreen fs", "LoadFullscreen fs"}));
    unit.Destroy();
}

TEST_F(AdUnitsTest, WithoutAutoLoadAnExpiredAdStillReadsLoadedAndACompletionLeavesItIdle) {
    // Has to come before construction, because the constructor already asks for the first load
    // when auto-load is on.
    TovelAds::SetAutoLoad(false);
    InterstitialAd unit(&provider, "int");
    EXPECT_TRUE(provider.calls.empty()) << "no first load without auto-load";
    AdsEvents::RaiseInterstitialLoadedEvent("int");
    // With auto-load off, expiry neither clears the loaded state nor asks for a new ad. The unit
    // can still be shown, and its completion is what clears the state.
    AdsEvents::RaiseInterstitialExpiredEvent("int");
    EXPECT_TRUE(unit.IsLoaded());
    unit.Show();
    AdsEvents::RaiseInterstitialClosedEvent("int");
    EXPECT_FALSE(unit.IsLoaded());
    EXPECT_EQ(provider.calls, std::vector<std::string>{"ShowInterstitial"});
    unit.Destroy();
}

// --- Banner ---

TEST_F(AdUnitsTest, TheBannerShownHandlerRunsOnceAndTheFailureHandlerStays) {
    BannerAd unit(&provider, "ban");
    int shown = 0, failed = 0;
    unit.OnAdShown = [&] { ++shown; };
    unit.OnAdFailed = [&] { ++failed; };
    // Top reaches the provider as the 1 at the end of the recorded DisplayBanner call.
    unit.Show(BannerAdPosition::Top);
    // The first raise uses up the shown handler, so the second finds nothing to run. The failure
    // handler stays in place: of the three failures below, two count and the one for "other" is
    // dropped by its id.
    AdsEvents::RaiseBannerShownEvent("ban");
    AdsEvents::RaiseBannerShownEvent("ban");
    AdsEvents::RaiseBannerFailedEvent("ban", "no fill");
    AdsEvents::RaiseBannerFailedEvent("ban", "no fill");
    AdsEvents::RaiseBannerFailedEvent("other", "no fill");
    unit.Hide();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"DisplayBanner ban 1", "RemoveBanner"}));
    unit.Destroy();
}

// --- Splash ---

TEST_F(AdUnitsTest, TheSplashIsSkippedInsideShowOnTheFirstLaunchAndShownOnTheSecond) {
    // The stored launch count decides here: 1 completes the show without the provider, and 2 sends
    // the same unit to it.
    engine::PlayerPrefs::SetInt(Tovel::Mob::TovelAnalytics::PREFS_LAUNCH_COUNT, 1);
    auto unit = std::make_shared<SplashAd>(&provider, "spl", true);
    int done = 0;
    unit->onComplete = [&] { ++done; };
    unit->Show();
    EXPECT_EQ(done, 1) << "completed inside the call";
    EXPECT_TRUE(provider.calls.empty());
    EXPECT_TRUE(mobtest::MobHarness::CountLog("[TovelAds] Skipping splash for app first launch."));

    engine::PlayerPrefs::SetInt(Tovel::Mob::TovelAnalytics::PREFS_LAUNCH_COUNT, 2);
    unit->onComplete = [&] { ++done; };
    unit->Show();
    // Still 1 after the second Show, because completion now waits for the provider's event.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(provider.calls, std::vector<std::string>{"ShowSplash spl"});
    // Splash events carry no ad id to filter by, so the unit must know by itself whether a show is
    // still waiting for its end.
    AdsEvents::RaiseSplashCompletedEvent();
    AdsEvents::RaiseSplashCompletedEvent();
    EXPECT_EQ(done, 2) << "a repeated completion runs nothing";
    unit->Destroy();
}

TEST_F(AdUnitsTest, ASplashTheProviderNeverReportsOnFailsAfterItsTimeOut) {
    auto unit = std::make_shared<SplashAd>(&provider, "spl", false);
    int done = 0;
    unit->onComplete = [&] { ++done; };
    unit->Show();
    // The two runs stop half a second before and half a second after the time-out, so the failure
    // must fall between them.
    phone.Run(SplashAd::kTimeoutSeconds - 0.5);
    EXPECT_EQ(done, 0);
    phone.Run(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(mobtest::MobHarness::CountLog("[TovelAds] Splash for ad id spl failed"));
    AdsEvents::RaiseSplashCompletedEvent();  // a late answer runs nothing
    EXPECT_EQ(done, 1);

    // A show that ends in time is not failed by its time-out later.
    unit->onComplete = [&] { ++done; };
    unit->Show();
    AdsEvents::RaiseSplashCompletedEvent();
    phone.Run(SplashAd::kTimeoutSeconds + 1);
    EXPECT_EQ(done, 2);
    // The one entry comes from the first show; a timer left running by the second show would have
    // added another.
    EXPECT_EQ(mobtest::MobHarness::CountLog("[TovelAds] Splash for ad id spl failed"), 1);
    unit->Destroy();
}

TEST_F(AdUnitsTest, ASplashReportedShownIsNotTimedOut) {
    auto unit = std::make_shared<SplashAd>(&provider, "spl", false);
    int done = 0;
    unit->onComplete = [&] { ++done; };
    unit->Show();
    AdsEvents::RaiseSplashShownEvent();
    // Twice the time-out passes without a failure, because a splash on screen may stay there until
    // its own end is reported.
    phone.Run(SplashAd::kTimeoutSeconds * 2);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(mobtest::MobHarness::CountLog("[TovelAds] Splash for ad id spl failed"));
    AdsEvents::RaiseSplashCompletedEvent();
    EXPECT_EQ(done, 1);
    unit->Destroy();
}

TEST_F(AdUnitsTest, ASplashFailureAlsoCompletesAndThenRunsTheCleanUp) {
    auto unit = std::make_shared<SplashAd>(&provider, "spl", false);
    // One list for both handlers, so their order is checked and not only that each ran.
    std::vector<std::string> order;
    unit->onComplete = [&] { order.push_back("complete"); };
    unit->cleanupAction = [&] {
        order.push_back("cleanup");
        unit->Destroy();
        // The closure is stored in the unit it lets go of, so this stays the last statement:
        // captures must not be used once the closure may be gone.
        unit.reset();  // the last owner lets go inside the unit's own handler
    };
    unit->Show();
    AdsEvents::RaiseSplashFailedEvent("no fill");
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "cleanup"}));
    // The local pointer is null by now, so the static event is asked instead. Zero handlers shows
    // that the unit left no subscription behind.
    EXPECT_EQ(AdsEvents::OnSplashFailedEvent.HandlerCount(), 0u);
}

}  // namespace
