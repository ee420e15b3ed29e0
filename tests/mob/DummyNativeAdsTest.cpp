/*
 * Runs the simulated ad provider through the TovelMob facade on a phone with a 720x1280 screen and
 * all ad slots filled. The fixture picks the simulator and initialises the package; a test then
 * steps frames until the ads it needs are available, shows them, and taps buttons found by their
 * path in the engine's kept scene. Outcomes are read from the handlers, the popup's text, the log
 * and the phone's ad records. Loading takes game time, which moves only with the frames, so a test
 * has to wait before it shows a rewarded, interstitial or fullscreen ad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MobTestSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "mob/TovelAds.h"
#include "mob/TovelMob.h"
#include "mob/internal/ads/AdsEvents.h"
#include "mob/internal/ads/DummyNativeAds.h"

// The package's own simulator, chosen by the host, driven
// through the facade and tapped like a finger would.

namespace {

using Tovel::Mob::Internal::Ads::AdsEvents;
using Tovel::Mob::Internal::Ads::DummyNativeAds;

class DummyNativeAdsTest : public ::testing::Test {
protected:
    DummyNativeAdsTest() {
        // Chosen before Init, since the settings asset below still names provider 2; the simulator
        // then logs itself as Dummy-TouTiao.
        TovelMob::UseAdsProvider({Tovel::Mob::AdsProviderChoice::Provider::Simulator});
        phone.Set("screen.width", "720");
        phone.Set("screen.height", "1280");
        engine::PlayerPrefs::SetInt("TovelMob_AppLaunchCount", 1);
        phone.UseLoader(mobtest::LoaderWithSlots(mobtest::kAllSlots));
        TovelMob::Init();
    }

    engine::Node* Find(const char* path) { return phone.engine.keptScene().Find(path); }
    // A finger on the node's centre: down, a frame, up, a frame.
    void Tap(const char* path) {
        // A failed ASSERT leaves only Tap, so the calling test records the failure and carries on.
        engine::Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->activeInHierarchy()) << path;
        const engine::Vector2 at = node->WorldRect().center();
        engine::EventSystem::PointerDown(at);
        phone.Frame();
        engine::EventSystem::PointerUp(at);
        phone.Frame();
    }
    std::string Message() {
        return Find("DummyNativeAds/PopupAd/Box/Message")->GetComponent<engine::Text>()->text();
    }
    // False stands for a hidden node and for a path that finds nothing alike.
    bool Active(const char* path) {
        engine::Node* node = Find(path);
        return node && node->activeInHierarchy();
    }

    mobtest::MobHarness phone;
};

TEST_F(DummyNativeAdsTest, ItDrawsAboveEverythingAndLoadsAfterOneSecond) {
    engine::Node* root = Find("DummyNativeAds");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder(), 10000);
    EXPECT_TRUE(mobtest::MobHarness::CountLog("provider Dummy-TouTiao"));
    // 54 frames, then 12 more below: the one-second load is still pending at 0.9 s and due by 1.1
    // s.
    phone.Run(0.9);
    EXPECT_FALSE(TovelMob::IsInterstitialAdAvailable());
    phone.Run(0.2);
    // One load in twenty fails and is retried at once; two seconds settle the seed's draws.
    EXPECT_TRUE(phone.RunUntil(
        [] {
            return TovelMob::IsInterstitialAdAvailable() &&
                   TovelMob::IsFullscreenVideoAdAvailable() &&
                   TovelMob::IsRewardedVdieoAdAvailable(0) &&
                   TovelMob::IsRewardedVdieoAdAvailable(1);
        },
        5));
    // A load that was started must end as loaded or as a pretended failure: one failure and then a
    // success is 1 + 1 = 2 starts. The sum balances only with no load under way, which the wait
    // above ensures.
    EXPECT_EQ(mobtest::MobHarness::CountLog("[DummyNativeAds] 已加载[插屏]广告") +
                  mobtest::MobHarness::CountLog("[DummyNativeAds] 加载[插屏]广告假装出错"),
              mobtest::MobHarness::CountLog("[TovelAds] Loading interstitial for ad id int-1"));
}

TEST_F(DummyNativeAdsTest, ARewardedVideoWatchedCompletesWithTrueAndWithoutAClosedEvent) {
    ASSERT_TRUE(phone.RunUntil([] { return TovelMob::IsRewardedVdieoAdAvailable(1); }, 5));
    int closed = 0;
    auto closedSubscription =
        AdsEvents::OnRewardedVideoClosedEvent.Subscribe([&](const std::string&) { ++closed; });
    std::vector<bool> results;
    TovelMob::ShowRewardedVideoAd(1, [&](bool r) { results.push_back(r); });
    EXPECT_EQ(Message(), "模拟弹出广告，广告类型: \n\n激励视频广告");
    EXPECT_FALSE(Active("DummyNativeAds/PopupAd/Box/OkButton"));
    EXPECT_TRUE(Active("DummyNativeAds/PopupAd/Box/FailureButton"));
    Tap("DummyNativeAds/PopupAd/Box/SuccessButton");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Active("DummyNativeAds/PopupAd"));

    // The first show used up the loaded video, so unit 1 has to load again before the failure
    // button can be tried.
    ASSERT_TRUE(phone.RunUntil([] { return TovelMob::IsRewardedVdieoAdAvailable(1); }, 5));
    TovelMob::ShowRewardedVideoAd(1, [&](bool r) { results.push_back(r); });
    Tap("DummyNativeAds/PopupAd/Box/FailureButton");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The event is static and outlives the test, while its handler refers to the local counter.
    closedSubscription.Reset();
}

TEST_F(DummyNativeAdsTest, PopupAdsEndWithOkAndTheInterstitialNeverTimesOut) {
    ASSERT_TRUE(phone.RunUntil(
        [] {
            return TovelMob::IsInterstitialAdAvailable() &&
                   TovelMob::IsFullscreenVideoAdAvailable();
        },
        5));
    std::vector<std::string> ended;
    TovelMob::ShowInterstitialAd([&] { ended.push_back("interstitial"); });
    EXPECT_EQ(Message(), "模拟弹出广告，广告类型: \n\n插屏广告");
    EXPECT_FALSE(Active("DummyNativeAds/PopupAd/Box/SuccessButton"));
    phone.Run(6);
    EXPECT_TRUE(ended.empty()) << "on screen at once, so no timeout";
    Tap("DummyNativeAds/PopupAd/Box/OkButton");

    TovelMob::ShowFullscreenVideoAd([&] { ended.push_back("fullscreen"); });
    EXPECT_EQ(Message(), "模拟弹出广告，广告类型: \n\n全屏视频广告");
    Tap("DummyNativeAds/PopupAd/Box/OkButton");

    engine::PlayerPrefs::SetInt("TovelMob_AppLaunchCount", 2);
    TovelMob::ShowSplashAd([&] { ended.push_back("splash"); });
    EXPECT_EQ(Message(), "模拟弹出广告，广告类型: \n\n开屏广告");
    Tap("DummyNativeAds/PopupAd/Box/OkButton");

    EXPECT_EQ(ended, (std::vector<std::string>{"interstitial", "fullscreen", "splash"}));
    EXPECT_FALSE(TovelMob::IsSplashAdAvailable()) << "cleaned up by default";
    std::vector<std::string> records;
    // The harness cleared the records when it was built, so these are this test's alone, in the
    // order shown; the taps on OkButton add none.
    for (const auto& r : platform::android::Records::Get().OfKind("ad"))
        records.push_back(r.line());
    EXPECT_EQ(records, (std::vector<std::string>{
                           R"(ad type="interstitial" event="shown" adId="int-1")",
                           R"(ad type="fullscreen" event="shown" adId="fs-1")",
                           R"(ad type="splash" event="shown" adId="spl-1")",
                       }));
}

TEST_F(DummyNativeAdsTest, TheBannerIsAStripOfTheScreensWidthAtTheTopOrBottom) {
    int shown = 0;
    TovelMob::ShowBannerAd(false, [&] { ++shown; });
    engine::Node* banner = Find("DummyNativeAds/BannerAd");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(shown, 1) << "raised at once";
    EXPECT_EQ(banner->rectData().sizeDelta, (engine::Vector2{640, 100}));
    // Half the screen height less half the strip's height: 1280 / 2 - 100 / 2 = 590, positive at
    // the top and negative at the bottom.
    EXPECT_EQ(banner->rectData().anchoredPosition, (engine::Vector2{0, 590}));
    // Shown again without a hide: the node found before is moved, so the pointer can still be
    // used.
    TovelMob::ShowBannerAd(true);
    EXPECT_EQ(banner->rectData().anchoredPosition, (engine::Vector2{0, -590}));
    TovelMob::HideBannerAd();
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
