/*
 * Checks the server's switch for ads: when it is asked, how its answer is read, and what the
 * answer changes. An answer passes through ReadServerConfig to ApplyServerConfig, which sets the
 * active flag and may store the running version in PlayerPrefs. ShouldCheckServerConfig compares
 * that stored version with the app's, so a stored match means no more asking. The last test runs
 * the whole start-up with a request that fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "MobTestSupport.h"
#include "engine/device/Application.h"
#include "mob/TovelAds.h"
#include "mob/internal/ads/AdsServerConfig.h"

namespace {

using Tovel::Mob::TovelAds;
using Tovel::Mob::Internal::Ads::AdsServerConfig;
using Tovel::Mob::Internal::Ads::ConfigResponse;

// Spelled out here so the tests notice a changed key, which would make installed apps forget their
// settled version.
constexpr const char* kKey = "TovelMob_AdsCheckedVersion";

TEST(AdsServerConfig, TheServerIsAskedUntilItHasSettledTheRunningVersion) {
    struct Case {
        const char* stored;  // null: nothing stored
        bool ask;
    };
    // Only an exact match stops the asking. A stored version newer than the running one, 1.0.1
    // against 1.0.0, asks again just as an older one does.
    const Case kCases[] = {
        {nullptr, true}, {"0", true}, {"1.0.0", false}, {"0.9.0", true}, {"1.0.1", true},
    };
    for (const Case& c : kCases) {
        mobtest::MobHarness phone;
        phone.Set("app.version", "1.0.0");
        if (c.stored) engine::PlayerPrefs::SetString(kKey, c.stored);
        EXPECT_EQ(AdsServerConfig::ShouldCheckServerConfig(), c.ask)
            << (c.stored ? c.stored : "none");
    }
}

TEST(AdsServerConfig, ForgettingTheSettledVersionAsksAgain) {
    mobtest::MobHarness phone;
    AdsServerConfig::SaveVersionAsChecked(engine::Application::version());
    // Asserted first, as the check after deleting would prove nothing if the version had never
    // been settled.
    ASSERT_FALSE(AdsServerConfig::ShouldCheckServerConfig());
    AdsServerConfig::DeleteCheckedVersion();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kKey));
    EXPECT_TRUE(AdsServerConfig::ShouldCheckServerConfig());
}

TEST(AdsServerConfig, AnAnswerSwitchesAdsOffForThisRunOrSettlesTheVersion) {
    struct Case {
        int status;
        const char* version;
        int adsEnabled;
        const char* log;  // empty: none of the three lines
        bool active;
        const char* stored;  // empty: nothing stored
    };
    // A status other than 1 changes nothing. With status 1 and the running version, ads_enabled 1
    // unlocks and stores it, while 0 and even 2 switch ads off and store nothing, so the next
    // launch asks again. An answer naming another version unlocks ads whatever its flag says.
    const Case kCases[] = {
        {0, "2.1.0", 0, "", true, ""},
        {2, "2.1.0", 1, "", true, ""},
        {1, "2.1.0", 1, "[TovelAds] Unlock ads for version 2.1.0", true, "2.1.0"},
        {1, "2.1.0", 0, "[TovelAds] Disable ads for version 2.1.0", false, ""},
        {1, "2.1.0", 2, "[TovelAds] Disable ads for version 2.1.0", false, ""},
        {1, "2.0.0", 0, "[TovelAds] Unlock ads for this version 2.1.0", true, "2.1.0"},
        {1, "", 1, "[TovelAds] Unlock ads for this version 2.1.0", true, "2.1.0"},
    };
    for (const Case& c : kCases) {
        // A new phone for each row. The row after a stored 2.1.0 expects nothing stored, so state
        // must not carry over.
        mobtest::MobHarness phone;
        phone.Set("app.version", "2.1.0");
        ConfigResponse response;
        response.status = c.status;
        response.version = c.version;
        response.ads_enabled = c.adsEnabled;
        AdsServerConfig::ApplyServerConfig(response);
        const std::string what =
            std::to_string(c.status) + "/" + c.version + "/" + std::to_string(c.adsEnabled);
        EXPECT_EQ(mobtest::MobHarness::CountLog("[TovelAds] "), *c.log ? 1 : 0) << what;
        if (*c.log) {
            EXPECT_TRUE(mobtest::MobHarness::CountLog(c.log)) << what;
        }
        EXPECT_EQ(TovelAds::ActiveOnServer(), c.active) << what;
        EXPECT_EQ(engine::PlayerPrefs::GetString(kKey, ""), c.stored) << what;
    }
}

TEST(AdsServerConfig, AnAnswerIsReadWhenEveryMemberItUsesFitsItsType) {
    struct Case {
        const char* text;
        bool read;
        int status;
    };
    // Absent members are fine, and 1.0 counts as a whole number. 4294967297 is 2^32 + 1, which
    // would turn into a valid status of 1 if cut to 32 bits, so it has to be refused.
    const Case kCases[] = {
        {R"({"status": 1, "ads_enabled": 0, "version": "1.0.0"})", true, 1},
        {R"({"status": 1.0})", true, 1},
        {R"({"status": 4294967297})", false, 0},
        {R"({"status": 3.3e86})", false, 0},
        {R"({"ads_enabled": -1e300})", false, 0},
        {R"({"status": "1"})", false, 0},
        {R"({"status": null})", false, 0},
        {R"({"version": 100})", false, 0},
        // The message is not used: whatever it holds, the switch is read.
        {R"({"status": 1, "msg": null})", true, 1},
        {R"({"status": 1, "msg": 404})", true, 1},
        {R"({"status": 1, "msg": {"zh": "ok"}})", true, 1},
        {R"({"status": 1, "data": [null, 2], "ttl": "x"})", true, 1},
        {"[1]", false, 0},
    };
    for (const Case& c : kCases) {
        mobtest::MobHarness phone;
        const auto response = AdsServerConfig::ReadServerConfig(c.text);
        ASSERT_EQ(response.has_value(), c.read) << c.text;
        // A refused answer leaves exactly one line in the log, and a good one leaves none.
        EXPECT_EQ(mobtest::MobHarness::CountLog("Failed to parse json."), c.read ? 0 : 1) << c.text;
        if (response) {
            EXPECT_EQ(response->status, c.status) << c.text;
        }
    }
}

TEST(AdsServerConfig, AStatusOtherThanOneTurnsAdsBackOn) {
    mobtest::MobHarness phone;
    // Switched off first, so the true below can only come from applying the answer.
    TovelAds::SetActiveOnServer(false);
    AdsServerConfig::ApplyServerConfig(ConfigResponse{});
    EXPECT_TRUE(TovelAds::ActiveOnServer());
}

TEST(AdsServerConfig, WithoutAServerAddressTheRequestFailsAndInitialisationStillCompletes) {
    mobtest::MobHarness phone;
    phone.UseLoader(mobtest::LoaderWithSlots(
        R"({"Provider": 2, "UseConfigOnServer": true, "BannerAdId": "ban-1"})", ""));
    int inited = 0;
    TovelMob::Init([&] { ++inited; });
    // Init returns before the request has ended, so completion must come in a later frame and not
    // inside the call.
    EXPECT_EQ(inited, 0) << "waits for the server";
    EXPECT_TRUE(phone.RunUntil([&] { return inited == 1; }, 5));
    // A failed request leaves ads on but settles nothing, so the key stays absent and the next
    // launch asks again.
    EXPECT_TRUE(TovelMob::IsAdsServiceEnabled());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kKey));
    bool errorLogged = false;
    // Looks only for some entry at error level, so the wording of the message is free to change.
    for (const auto& e : engine::Log::Entries()) errorLogged |= e.level == engine::LogLevel::Error;
    EXPECT_TRUE(errorLogged);
}

}  // namespace
