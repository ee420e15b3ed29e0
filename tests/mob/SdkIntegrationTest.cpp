/*
 * Drives the ad package through its facade against the simulated ad network and compares the app's
 * handlers with the overlay on screen and the records on the phone. A fixture launches the package
 * with a chosen count of earlier launches, and frames then move the app, the clock and the network
 * together, so the waits are in game time. The table test builds a new phone for each fault and
 * counts how often the handlers run. Settings for the network are made before the launch they
 * should affect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MobTestSupport.h"
#include "mob/TovelAds.h"
#include "mob/TovelMob.h"
#include "platform/android/Records.h"

// The package through its facade against the SDK stand-in: the SDK answers from its own
// threads after its latency, shows ads as its overlay and records them on the phone.

namespace {

using platform::android::Records;

// The phone's ad records as text, in the order written; the harness clears them when it is built,
// not at each launch.
std::vector<std::string> AdRecords() {
    std::vector<std::string> lines;
    for (const auto& r : Records::Get().OfKind("ad")) lines.push_back(r.line());
    return lines;
}

// Launch is a call of its own rather than part of construction, so a test can change a network
// setting first or launch twice on one phone.
class SdkIntegrationTest : public ::testing::Test {
protected:
    // A second launch, so the splash shows; every slot on the SDK.
    void Launch(int previousLaunches = 1) {
        // Written before Init: with 0 the package takes this for the first launch, on which
        // kAllSlots holds the splash back.
        engine::PlayerPrefs::SetInt("TovelMob_AppLaunchCount", previousLaunches);
        phone.UseLoader(mobtest::LoaderWithSlots(mobtest::kAllSlots));
        TovelMob::Init();
    }
    // The units a test waits for before showing them; banner and splash are shown without such a
    // wait.
    bool AllLoaded() {
        return TovelMob::IsRewardedVdieoAdAvailable(0) && TovelMob::IsRewardedVdieoAdAvailable(1) &&
               TovelMob::IsInterstitialAdAvailable() && TovelMob::IsFullscreenVideoAdAvailable();
    }

    mobtest::MobHarness phone;
};

TEST_F(SdkIntegrationTest, TheFirstLaunchSkipsTheSplashAndTheSecondShowsItUntilItEnds) {
    Launch(/*previousLaunches=*/0);
    int done = 0;
    TovelMob::ShowSplashAd([&] { ++done; }, false);
    EXPECT_EQ(done, 1) << "skipped inside the call";
    phone.Run(5);
    EXPECT_TRUE(AdRecords().empty());
    // Ends the first launch so that Init can run again on the same phone; done keeps its count,
    // hence 1 and then 2 below.
    TovelMob::Shutdown();

    Launch(/*previousLaunches=*/1);
    TovelMob::ShowSplashAd([&] { ++done; }, false);
    phone.Run(0.6);  // the network's latency
    EXPECT_EQ(AdRecords(),
              std::vector<std::string>{R"(ad type="splash" event="shown" adId="spl-1")"});
    ASSERT_TRUE(phone.network.overlay().has_value());
    EXPECT_EQ(phone.network.overlay()->type, "splash");
    EXPECT_EQ(done, 1) << "on screen";
    phone.Run(3.0);  // shown for ads.show-seconds
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(phone.network.overlay().has_value());
}

TEST_F(SdkIntegrationTest, EveryKindOfAdIsShownRecordedAndEnds) {
    Launch();
    ASSERT_TRUE(phone.RunUntil([&] { return AllLoaded(); }, 2));

    std::vector<std::string> ended;
    TovelMob::ShowBannerAd(
        true, [&] { ended.push_back("banner shown"); }, nullptr);
    TovelMob::ShowRewardedVideoAd(1, [&](bool r) { ended.push_back(r ? "reward" : "no reward"); });
    // 240 frames let an ad of about three seconds end before the next one is asked for.
    phone.Run(4);
    TovelMob::ShowInterstitialAd([&] { ended.push_back("interstitial"); });
    phone.Run(4);
    TovelMob::ShowFullscreenVideoAd([&] { ended.push_back("fullscreen"); });
    phone.Run(4);
    TovelMob::HideBannerAd();
    phone.Frame();

    EXPECT_EQ(ended,
              (std::vector<std::string>{"banner shown", "reward", "interstitial", "fullscreen"}));
    // The rewarded video is first here, though asked for second: it was loaded before, while the
    // banner had still to fill.
    EXPECT_EQ(AdRecords(),
              (std::vector<std::string>{
                  R"(ad type="rewarded" event="shown" adId="rv-1")",
                  R"(ad type="banner" event="shown" adId="ban-1" position="bottom" size="320x50")",
                  R"(ad type="interstitial" event="shown" adId="int-1" size="300x350")",
                  R"(ad type="fullscreen" event="shown" adId="fs-1")",
                  R"(ad type="banner" event="hidden")",
              }));
    EXPECT_TRUE(phone.RunUntil([&] { return AllLoaded(); }, 2)) << "each unit loaded its next ad";
}

TEST_F(SdkIntegrationTest, AnAdTheUserClosesEndsAtOnceAsItsOwnEndWouldAndOnlyOnce) {
    Launch();
    std::vector<std::string> ended;
    TovelMob::ShowSplashAd([&] { ended.push_back("splash"); }, false);
    ASSERT_TRUE(phone.RunUntil([&] { return phone.network.overlay().has_value(); }, 1));
    // The loads go on behind the splash, which must still be up when the loop below starts,
    // because its first entry shows nothing.
    ASSERT_TRUE(phone.RunUntil([&] { return AllLoaded(); }, 2));
    const std::vector<std::function<void()>> shows = {
        [] {},  // the splash, up already
        [&] {
            TovelMob::ShowRewardedVideoAd(
                0, [&](bool r) { ended.push_back(r ? "reward" : "no reward"); });
        },
        [&] { TovelMob::ShowInterstitialAd([&] { ended.push_back("interstitial"); }); },
        [&] { TovelMob::ShowFullscreenVideoAd([&] { ended.push_back("fullscreen"); }); },
    };
    for (const auto& show : shows) {
        show();
        ASSERT_TRUE(phone.RunUntil([&] { return phone.network.overlay().has_value(); }, 1));
        const std::size_t before = ended.size();
        ASSERT_TRUE(phone.network.CloseOverlay());
        EXPECT_FALSE(phone.network.overlay().has_value()) << "gone at the tap";
        phone.Frames(2);
        EXPECT_EQ(ended.size(), before + 1) << "ended by the close";
        phone.Run(3.5);  // past its show time: no second end
        EXPECT_EQ(ended.size(), before + 1);
    }
    EXPECT_FALSE(phone.network.CloseOverlay()) << "nothing up to close";
    // A video closed before its end is skipped: no reward.
    EXPECT_EQ(ended,
              (std::vector<std::string>{"splash", "no reward", "interstitial", "fullscreen"}));
    int closed = 0;
    // A match adds 1 to the sum: splash, rewarded, interstitial and fullscreen make 4.
    for (const std::string& line : AdRecords())
        closed += line.find("event=\"closed\"") != std::string::npos;
    EXPECT_EQ(closed, 4);
}

TEST_F(SdkIntegrationTest, ALoadedAdThatIsNotShownExpiresAndIsLoadedAgain) {
    phone.Set("ads.expire-seconds", "2");
    Launch();
    ASSERT_TRUE(phone.RunUntil([&] { return AllLoaded(); }, 2));
    // 132 frames pass the two-second expiry once; the replacement ads are too young to expire,
    // hence a count of exactly 1.
    phone.Run(2.2);
    EXPECT_EQ(mobtest::MobHarness::CountLog("[TovelAds] Interstitial for ad id int-1 expired"), 1);
    EXPECT_EQ(mobtest::MobHarness::CountLog("[TovelAds] Rewarded video for ad id rv-0 expired"), 1);
    EXPECT_TRUE(phone.RunUntil([&] { return AllLoaded(); }, 1));
}

// Whatever the SDK does wrong, no handler runs twice and the flows the app waits on end,
// except a splash the network put on screen and never closed.
TEST(SdkFaults, UnderEachFaultEveryHandlerRunsAtMostOnceAndTheSplashEnds) {
    // A network setting, the callback it concerns, and which handlers must have run once the waits
    // are over. A false Ends flag is checked as well: if the ad was shown, its handler must have
    // run 0 times.
    struct Case {
        const char* key;
        const char* value;
        const char* callback;  // the callback the fault touches
        bool splashEnds;
        bool rewardedEnds;
        bool fullscreenEnds;
        bool loads = true;  // the ads are ready by the time they are shown
    };
    const Case kCases[] = {
        {"ads.fault", "none", "all", true, true, true},
        {"ads.fault", "no-fill", "all", true, true, true, /*loads=*/false},
        {"ads.fault", "slow-fill", "all", true, true, true},
        {"ads.fault", "callback-twice", "all", true, true, true},
        {"ads.fault", "racing", "all", true, true, true},
        {"ads.fault", "callback-never", "OnPluginInterstitialShown", true, true, true},
        {"ads.fault", "callback-never", "OnPluginRewardedVideoDidGetReward", true, true, true},
        {"ads.fault", "callback-never", "OnPluginFullscreenVideoClosed", true, true, false},
        // Shown and never closed: the splash is the network's to end, nothing times it out.
        {"ads.fault", "callback-never", "OnPluginSplashCompleted", false, true, true},
        {"ads.fault", "callback-never", "OnPluginSplashShown", true, true, true},
        {"ads.reward-order", "close-first", "all", true, true, true},
        {"ads.show-result", "skip", "all", true, true, true},
        {"ads.show-result", "fail", "all", true, true, true},
        {"ads.fill-rate", "0.5", "all", true, true, true},
    };
    for (const Case& c : kCases) {
        // A new harness for each row resets the network's settings, so no fault carries over to
        // the next.
        mobtest::MobHarness phone;
        phone.Set(c.key, c.value);
        phone.Set("ads.fault-callback", c.callback);
        engine::PlayerPrefs::SetInt("TovelMob_AppLaunchCount", 1);
        phone.UseLoader(mobtest::LoaderWithSlots(mobtest::kAllSlots));
        const std::string what = std::string(c.key) + "=" + c.value + " " + c.callback;

        int inited = 0, splash = 0;
        TovelMob::Init([&] { ++inited; });
        TovelMob::ShowSplashAd([&] { ++splash; }, true);
        TovelMob::ShowBannerAd(true);
        // Long enough for a slow fill and a show.
        phone.Run(25);
        EXPECT_EQ(inited, 1) << what;
        EXPECT_EQ(splash, c.splashEnds ? 1 : 0) << what;

        int rewarded = 0, interstitial = 0, fullscreen = 0;
        // Read before the shows, which use the ads up; the expected counts below depend on it.
        const bool rewardedReady = TovelMob::IsRewardedVdieoAdAvailable(0);
        const bool interstitialReady = TovelMob::IsInterstitialAdAvailable();
        const bool fullscreenReady = TovelMob::IsFullscreenVideoAdAvailable();
        EXPECT_EQ(rewardedReady && interstitialReady && fullscreenReady, c.loads) << what;
        TovelMob::ShowRewardedVideoAd(0, [&](bool) { ++rewarded; });
        TovelMob::ShowInterstitialAd([&] { ++interstitial; });
        TovelMob::ShowFullscreenVideoAd([&] { ++fullscreen; });
        phone.Run(12);
        // The condition groups as (not ready || ends) ? 1 : 0. An ad that was not ready ends its
        // handler without a show, so no-fill expects 1; 0 is left for a ready ad whose end is
        // lost.
        EXPECT_EQ(rewarded, !rewardedReady || c.rewardedEnds ? 1 : 0) << what;
        EXPECT_EQ(interstitial, 1) << what << (interstitialReady ? " (shown)" : "");
        // With OnPluginFullscreenVideoClosed withheld, the ad is ready and fullscreenEnds is
        // false, so 0 runs are expected.
        EXPECT_EQ(fullscreen, !fullscreenReady || c.fullscreenEnds ? 1 : 0) << what;
        TovelMob::HideBannerAd();
    }
}

TEST_F(SdkIntegrationTest, ABannerRemovedBeforeItFillsNeverComesUp) {
    Launch();
    TovelMob::ShowBannerAd(true);
    // No frame has run since the show, so a fill that arrives during the two seconds below finds
    // the banner already removed.
    TovelMob::HideBannerAd();
    phone.Run(2);
    EXPECT_TRUE(AdRecords().empty());
}

}  // namespace
