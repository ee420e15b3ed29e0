/*
 * Checks the text settings that steer the ad network: which values are accepted, and that a
 * refused one explains itself and leaves the old value alone. Both tests run a table of key and
 * value pairs through Set and read the result back with Get. They share one process-wide settings
 * object, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/android/toutiao/AdNetworkSettings.h"

namespace {

using platform::android::toutiao::AdNetworkSettings;

class AdNetworkSettingsTest : public ::testing::Test {
protected:
    // Reset on both sides, so a test neither sees values left by others nor leaves its own behind.
    AdNetworkSettingsTest() { settings.Reset(); }
    ~AdNetworkSettingsTest() override { settings.Reset(); }
    AdNetworkSettings& settings = AdNetworkSettings::Get();
};

TEST_F(AdNetworkSettingsTest, AcceptedValuesReadBackAsTheyWereSet) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case kCases[] = {
        {"ads.provider", "simulator"},
        {"ads.fill-rate", "0.25"},
        {"ads.latency", "20"},
        {"ads.show-seconds", "0"},
        {"ads.expire-seconds", "never"},
        {"ads.expire-seconds", "60"},
        {"ads.show-result", "fail"},
        {"ads.reward-order", "close-first"},
        {"ads.fault", "callback-twice"},
        {"ads.fault-callback", "OnPluginSplashCompleted"},
        {"ads.seed", "18446744073709551615"},
    };
    for (const Case& c : kCases) {
        std::string error;
        EXPECT_TRUE(settings.Set(c.key, c.value, error)) << c.key << ": " << error;
        EXPECT_EQ(settings.Get(c.key), c.value) << c.key;
    }
    // Eleven rows but ten keys, as ads.expire-seconds is set twice, once as a word and once as a
    // number. A key added to the settings must also get a row here.
    EXPECT_EQ(settings.keys().size(), 10u);
}

TEST_F(AdNetworkSettingsTest, BadValuesAreRefusedWithTheKeyNamedAndChangeNothing) {
    struct Case {
        const char* key;
        const char* value;
    };
    const Case kCases[] = {
        {"ads.provider", "admob"}, {"ads.fill-rate", "1.5"},
        {"ads.fill-rate", "-0.1"}, {"ads.latency", "nan"},
        {"ads.latency", "-1"},     {"ads.expire-seconds", "0"},
        {"ads.fault", "crash"},    {"ads.fault-callback", "OnPluginSomethingElse"},
        {"ads.seed", "-3"},        {"ads.show-seconds", "1s"},
    };
    for (const Case& c : kCases) {
        // Read afresh for each row, so the check holds whatever the default is.
        const std::string before = settings.Get(c.key);
        std::string error;
        EXPECT_FALSE(settings.Set(c.key, c.value, error)) << c.key << "=" << c.value;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        EXPECT_EQ(settings.Get(c.key), before) << c.key;
    }
    std::string error;
    EXPECT_FALSE(settings.Set("ads.volume", "3", error));
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the key list open.
    EXPECT_EQ(error.rfind("unknown device key \"ads.volume\"; known keys: ads.provider", 0), 0u)
        << error;
    EXPECT_FALSE(settings.HasKey("ads.volume"));
}

}  // namespace
