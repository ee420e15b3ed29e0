/*
 * Feeds settings text to FromJson and checks that numbers beyond a 32-bit integer make the whole
 * load fail with a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "mob/TovelMobLoader.h"

namespace {

using Tovel::Mob::TovelMobLoader;
using Tovel::Mob::Internal::Ads::ProviderType;

TEST(TovelMobLoader, NumbersOutsideThirtyTwoBitsAreNotSettings) {
    struct Case {
        const char* settings;
        bool read;
    };
    // 2147483648 is one more than the largest signed 32-bit value, and 18446744073709551615 is the
    // largest unsigned 64-bit one. The 7 is read because it fits.
    const Case kCases[] = {
        {R"({"AndroidAdSlots": {"Provider": 2}})", true},
        {R"({"AndroidAdSlots": {"Provider": 7}})", true},
        {R"({"AndroidAdSlots": {"Provider": 3.3e86}})", false},
        {R"({"AndroidAdSlots": {"Provider": 2147483648}})", false},
        {R"({"AndroidAnalytics": {"vender": -1e300}})", false},
        {R"({"iOSAnalytics": {"vender": 18446744073709551615}})", false},
    };
    for (const Case& c : kCases) {
        std::string error;
        const auto loader =
            TovelMobLoader::FromJson(std::string(R"({"_settings": )") + c.settings + "}", &error);
        ASSERT_EQ(loader.has_value(), c.read) << c.settings;
        // The message must be empty exactly when a loader is returned.
        EXPECT_EQ(error.empty(), c.read) << c.settings << " / " << error;
    }
    // A null error pointer is accepted by callers' choice, and the number arrives as the provider
    // type.
    const auto loader =
        TovelMobLoader::FromJson(R"({"_settings": {"AndroidAdSlots": {"Provider": 2}}})", nullptr);
    ASSERT_TRUE(loader && loader->GetSettings() && loader->GetSettings()->AndroidAdSlots);
    EXPECT_EQ(loader->GetSettings()->AndroidAdSlots->Provider, ProviderType::TouTiao);
}

}  // namespace
