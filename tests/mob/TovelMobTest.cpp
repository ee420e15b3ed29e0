/*
 * Checks the TovelMob facade, which loads the settings through a bootstrap node and passes calls
 * on to the ads and analytics cores. Init first sets the activity gate from the phone's clock,
 * then reads and checks the settings, and runs its handler once the work is done. The gate stands
 * only before the availability queries, so ads can be loaded and shown while the queries answer
 * false. The tests set the clock or the loader before Init, because Init reads both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MobTestSupport.h"
#include "engine/core/Node.h"
#include "mob/TovelAds.h"
#include "mob/TovelAnalytics.h"
#include "mob/TovelMob.h"
#include "mob/internal/TovelMobBehaviour.h"
#include "tests/support/TempDir.h"

namespace {

using Tovel::Mob::TovelAds;
using Tovel::Mob::TovelAnalytics;
using Tovel::Mob::Internal::TovelMobBehaviour;

// The five gated queries together.
int AvailableCount() {
    // Each true adds 1, so 5 means that every kind is available and 0 that none is; a failed check
    // prints how many were.
    return TovelMob::IsRewardedVdieoAdAvailable(0) + TovelMob::IsInterstitialAdAvailable() +
           TovelMob::IsFullscreenVideoAdAvailable() + TovelMob::IsBannerAdAvailable() +
           TovelMob::IsSplashAdAvailable();
}

TEST(TovelMobFacade, TheShippedSettingsServeEveryKindOfAdFromTheSdk) {
    mobtest::MobHarness phone;
    int inited = 0;
    TovelMob::Init([&] { ++inited; });
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(TovelMob::IsAdsServiceEnabled());
    EXPECT_TRUE(
        mobtest::MobHarness::CountLog("[TovelAds] Init ads with provider TouTiao, autoload: True"));
    // Init's handler does not wait for the loads, so frames must run before all five units are
    // ready.
    EXPECT_TRUE(phone.RunUntil([] { return AvailableCount() == 5; }, 2)) << AvailableCount();
    EXPECT_FALSE(TovelMob::IsAnalyticsEnabled());
}

TEST(TovelMobFacade, BeforeInitAndWithProviderNoneNothingIsAvailableAndShowsCompleteAtOnce) {
    mobtest::MobHarness phone;
    // Pass 0 never calls Init and pass 1 initialises with provider 0; both must behave the same.
    // The second configuration has ad ids, so the zero count comes from the provider and not from
    // missing units.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            phone.UseLoader(mobtest::LoaderWithSlots(
                R"({"Provider": 0, "BannerAdId": "ban-1", "SplashAdId": "spl-1",
                    "InterstitialAdId": "int-1", "RewardVideoAdIds": ["rv-0"]})"));
            int inited = 0;
            TovelMob::Init([&] { ++inited; });
            ASSERT_EQ(inited, 1) << "runs at once";
        }
        EXPECT_FALSE(TovelMob::IsAdsServiceEnabled()) << pass;
        EXPECT_EQ(AvailableCount(), 0) << pass;
        int done = 0;
        bool rewarded = true;
        TovelMob::ShowRewardedVideoAd(0, [&](bool r) {
            rewarded = r;
            ++done;
        });
        TovelMob::ShowInterstitialAd([&] { ++done; });
        TovelMob::ShowFullscreenVideoAd([&] { ++done; });
        TovelMob::ShowSplashAd([&] { ++done; }, false);
        // Must be harmless when there is no splash to clean up.
        TovelMob::CleanupSplashAd();
        EXPECT_EQ(done, 4) << pass;
        EXPECT_FALSE(rewarded);
        EXPECT_FALSE(TovelMob::IsAnalyticsEnabled());
    }
}

// The limit itself is still closed: 18:00:00 gives false and 18:00:01, one second later, gives
// true.
TEST(TovelMobFacade, TheActivityGateOpensOnlyAfterTheTwentiethOfOctober2020At18) {
    struct Case {
        const char* clock;
        bool open;
    };
    const Case kCases[] = {
        {"2020-10-20 18:00:00", false}, {"2020-10-20 17:59:59", false},
        {"2019-01-01 00:00:00", false}, {"2020-10-20 18:00:01", true},
        {"2024-06-21 12:22:00", true},
    };
    for (const Case& c : kCases) {
        mobtest::MobHarness phone;
        phone.Set("clock", c.clock);
        TovelMob::Init();
        EXPECT_EQ(TovelMob::bActivity, c.open) << c.clock;
        EXPECT_TRUE(mobtest::MobHarness::CountLog(c.open ? "------- 广告服务打开 ------"
                                                         : "------- 广告服务关闭 ------"))
            << c.clock;
        // Gives the loads time to finish, so a closed gate is seen hiding loaded units and not
        // units that are still loading.
        phone.Run(1);
        if (c.open) {
            EXPECT_EQ(AvailableCount(), 5) << c.clock;
            continue;
        }
        // Closed: the queries answer false over loaded units; the rest works as usual.
        EXPECT_TRUE(TovelAds::IsInterstitialAvailable()) << c.clock;
        EXPECT_EQ(AvailableCount(), 0) << c.clock;
        EXPECT_TRUE(TovelMob::IsAdsServiceEnabled()) << c.clock;
        // The show is not gated, so it leaves exactly one ad record.
        TovelMob::ShowInterstitialAd();
        phone.Frame();
        EXPECT_EQ(platform::android::Records::Get().OfKind("ad").size(), 1u) << c.clock;
    }
}

// The cases go one step deeper each time: no asset, an unreadable one, null settings, then a
// missing part of the settings. Even with ad slots present, a missing analytics configuration
// stops Init before the ads core is initialised.
TEST(TovelMobFacade, BootstrapFaultsLeaveInitBeforeItsHandlerRuns) {
    struct Case {
        const char* loader;  // null: no asset at all
        const char* message;
    };
    const Case kCases[] = {
        {nullptr, "从 Resources 加载 TovelMobLoader 失败！"},
        {"not json", "从 Resources 加载 TovelMobLoader 失败！"},
        {R"({"_settings": null})", "TovelSettings is null!"},
        {R"({"_settings": {"AndroidAnalytics": {"vender": 0}}})", "AdSlots is null!"},
        {R"({"_settings": {"AndroidAdSlots": {"Provider": 2}}})", "AnyalyticsConfig is null!"},
    };
    for (const Case& c : kCases) {
        mobtest::MobHarness phone;
        phone.UseLoader(c.loader ? c.loader : "");
        // Done after UseLoader, so the null case ends with no file instead of an empty one.
        if (!c.loader) std::filesystem::remove(engine::Resources::FullPath("TovelMobLoader.json"));
        // Before the gate's date, so the gate must read false after the fault.
        phone.Set("clock", "2020-01-01 00:00:00");
        int inited = 0;
        try {
            TovelMob::Init([&] { ++inited; });
            ADD_FAILURE() << "no fault for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(inited, 0) << c.message;
        EXPECT_FALSE(TovelMob::bActivity) << "the gate was set first";
        // The bootstrap node is made before the settings are read, and a fault does not remove it.
        EXPECT_NE(phone.engine.keptScene().FindRoot("TovelMob"), nullptr) << c.message;
        EXPECT_FALSE(TovelAds::IsInited()) << c.message;
    }
}

TEST(TovelMobFacade, TheBootstrapLivesAtTheRootAndRefusesToSitBelowAnotherNode) {
    mobtest::MobHarness phone;
    TovelMobBehaviour* bootstrap = TovelMobBehaviour::Instance();
    EXPECT_EQ(bootstrap->node()->parent(), nullptr);
    EXPECT_EQ(bootstrap->node()->scene(), &phone.engine.keptScene());
    EXPECT_TRUE(mobtest::MobHarness::CountLog("[TovelMob] Initializing TovelMob v2.6"));
    EXPECT_EQ(TovelMobBehaviour::Instance(), bootstrap);

    // Shows that a bootstrap at the root logs no error, so the error checked below comes from the
    // nested one.
    bool anyError = false;
    for (const auto& e : engine::Log::Entries()) anyError |= e.level == engine::LogLevel::Error;
    EXPECT_FALSE(anyError);

    // The engine logs what a behaviour's Awake throws, as an error line.
    engine::Node* parent = engine::Node::Create("Canvas");
    engine::Node* child = engine::Node::Create("TovelMob", parent);
    // The fault does not reach this caller; it can only be seen as the newest log entry.
    child->AddComponent<TovelMobBehaviour>();
    const auto last = engine::Log::Recent(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].level, engine::LogLevel::Error);
    EXPECT_EQ(last[0].text, "TovelMob 的预设体必须在根节点层。");
}

TEST(TovelMobFacade, InitPathsRunTheirHandlersAsTheirWorkAllows) {
    mobtest::MobHarness phone;
    phone.Set("clock", "2020-01-01 00:00:00");
    TovelMob::Init();
    ASSERT_FALSE(TovelMob::bActivity);
    // The clock is now past the gate's date, so a gate that stays closed shows that the two
    // partial inits don't read it again.
    phone.Set("clock", "2024-01-01 00:00:00");

    int analytics = 0;
    TovelMob::InitAnalyticsOnly([&] { ++analytics; });
    EXPECT_EQ(analytics, 1) << "before the call returns";
    int ads = 0;
    TovelMob::InitAdsOnly([&] { ++ads; });
    EXPECT_EQ(ads, 1) << "the core is initialised already";
    EXPECT_FALSE(TovelMob::bActivity) << "only Init sets the gate";

    int again = 0;
    TovelMob::Init([&] { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(TovelMob::bActivity);
    // Init, InitAnalyticsOnly and the second Init add 1 each, and InitAdsOnly adds nothing, which
    // makes 3.
    EXPECT_EQ(TovelAnalytics::GetAppLaunchCount(), 3)
        << "every bootstrap with analytics counts a launch while no vendor is initialised";
}

TEST(TovelMobFacade, TheLaunchCountIsOneAfterTheFirstLaunchAndTwoAfterTheSecondOnDiskAtOnce) {
    const testsupport::TempDir folder("mob-prefs");
    const std::filesystem::path& dir = folder.path();
    // Reads the file anew on each call, so it sees what was written and not what the preferences
    // hold in memory. A missing file or key throws instead of passing as 0.
    auto stored = [&] {
        std::ifstream in(dir / engine::PlayerPrefs::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str())["TovelMob_AppLaunchCount"].get<int>();
    };
    for (int launch = 1; launch <= 2; ++launch) {
        mobtest::MobHarness phone;
        // Both rounds open the same folder under a new harness, which plays a restart of the app.
        // It has to be opened before Init, which adds the launch: the first round stores 1, and
        // the second finds it and stores 2.
        engine::PlayerPrefs::Open(dir);
        TovelMob::Init();
        EXPECT_EQ(TovelAnalytics::GetAppLaunchCount(), launch);
        EXPECT_EQ(stored(), launch);
    }
}

}  // namespace
