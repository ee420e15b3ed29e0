/*
 * Exercises the simulated phone's settings, a store of text keys and values, together with the
 * clock it carries. Values go in through Set, which answers false with a message when it refuses
 * one, and come out through Get as text or through ToJson with their types. The clock either
 * starts from a given time or from the machine's, and after that it moves only when Advance is
 * called. The tests build a fresh DeviceState, so they start from the defaults and do not affect
 * each other.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/device/DeviceState.h"

namespace platform::device {
namespace {

TEST(DeviceState, KeysReadBackWhatWasSet) {
    struct Case {
        const char* key;
        const char* value;
        const char* readBack;
    };
    // Get returns a normal form that can differ from the text that was set. A fix given without an
    // altitude reads back with ",0" added, and a time ending in Z is shifted to the phone's zone,
    // so 04:22 UTC reads as 12:22.
    const Case kCases[] = {
        {"screen.width", "720", "720"},
        {"app.id", "com.quirna.other", "com.quirna.other"},
        {"network", "carrier", "carrier"},
        {"ar.engines", "0", "0"},
        {"ar.install", "user-declined", "user-declined"},
        {"ar.connect-failure", "apk-too-old", "apk-too-old"},
        {"ar.resume-failure", "camera-permission-denied", "camera-permission-denied"},
        {"permission.camera", "ask-deny", "ask-deny"},
        {"market.installed", "false", "false"},
        {"torch.lit", "true", "true"},
        {"sensor.present", "false", "false"},
        {"sensor.temperature", "-3.5", "-3.5"},
        {"wifi.min-rssi", "-90", "-90"},
        {"tone.max-frequency", "16000", "16000"},
        {"location.fix", "31.2304,121.4737", "31.2304,121.4737,0"},
        {"location.fix", "none", "none"},
        {"location.delay", "never", "never"},
        {"location.delay", "7.5", "7.5"},
        {"clock", "2024-06-21 12:22:00", "2024-06-21 12:22:00"},
        {"clock", "2024-06-21 04:22:00Z", "2024-06-21 12:22:00"},  // UTC+8 by default
        {"clock", "system", "system"},
        {"clock.utc-offset", "5.5", "5.5"},
    };
    for (const Case& c : kCases) {
        // A new state for each row keeps the order of the rows from mattering, since several rows
        // set the same key.
        DeviceState state;
        std::string error;
        EXPECT_TRUE(state.Set(c.key, c.value, error)) << c.key << ": " << error;
        EXPECT_EQ(state.Get(c.key), c.readBack) << c.key;
    }
}

TEST(DeviceState, BadSettingIsRejectedWithItsKeyAndChangesNothing) {
    struct Case {
        const char* key;
        const char* value;
        const char* errorPart;
    };
    // The expected part may be the key or the form the value should have, and it may stand
    // anywhere in the message. The wifi.min-rssi and tone.max-frequency rows are judged against
    // the default of the opposite limit, so changing those defaults can change what these rows
    // prove.
    const Case kCases[] = {
        {"screen.width", "0", "an integer from 1 to 16384"},
        {"screen.width", "12px", "screen.width"},
        {"network", "lan", "none, carrier or wifi"},
        {"permission.location", "maybe", "granted, denied, ask-grant or ask-deny"},
        {"sensor.humidity", "101", "sensor.humidity"},
        {"sensor.temperature", "nan", "sensor.temperature"},
        {"torch.lit", "yes", "true or false"},
        {"app.id", "", "app.id"},
        {"location.fix", "91,0", "location.fix"},
        {"location.fix", "1,2,3,4", "location.fix"},
        {"location.fix", "1,2,1e30", "location.fix"},
        {"location.fix", "1,2,-1000001", "location.fix"},
        {"location.delay", "-1", "never, or seconds"},
        {"clock", "tomorrow", "clock"},
        {"clock", "0001-01-01 00:00:00", "from year 1000 to 9000"},
        {"wifi.min-rssi", "-55", "below wifi.max-rssi"},  // equal to the maximum
        {"tone.max-frequency", "10", "above tone.min-frequency"},
        {"screen.sleep-timeout", "30", "read-only"},
        {"gyro.attitude", "0,0,0,1", "read-only"},
        {"screen.depth", "3", "unknown device key \"screen.depth\""},
    };
    for (const Case& c : kCases) {
        DeviceState state;
        // The whole dump is compared, not just the one key, so a refused value that disturbed some
        // other setting would show up too.
        const std::string before = state.ToJson();
        std::string error;
        EXPECT_FALSE(state.Set(c.key, c.value, error)) << c.key << "=" << c.value;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_EQ(state.ToJson(), before) << c.key;
    }
}

TEST(DeviceState, JsonDumpHoldsEveryKeyTyped) {
    DeviceState state;
    const nlohmann::json json = nlohmann::json::parse(state.ToJson());
    for (const std::string& key : state.keys()) {
        EXPECT_TRUE(json.contains(key)) << key;
        EXPECT_TRUE(state.HasKey(key)) << key;
    }
    // Every listed key was found above, so equal counts also rule out a key in the dump that
    // keys() does not list.
    EXPECT_EQ(json.size(), state.keys().size());
    // The comparisons check type as well as value: a width dumped as the string "1080" would not
    // equal the number 1080.
    EXPECT_EQ(json["screen.width"], 1080);
    EXPECT_EQ(json["screen.height"], 2340);
    EXPECT_EQ(json["ar.engines"], 1);
    EXPECT_EQ(json["torch.present"], true);
    EXPECT_EQ(json["network"], "wifi");
    EXPECT_EQ(json["app.id"], "com.quirna.armeasure");
    EXPECT_DOUBLE_EQ(json["sensor.temperature"].get<double>(), 26.5);
}

TEST(DeviceState, UnknownKeyReadsEmpty) {
    DeviceState state;
    // Get has no way to report an error, so an unknown key gives empty text and HasKey is what
    // tells whether the key exists.
    EXPECT_EQ(state.Get("screen.depth"), "");
    EXPECT_FALSE(state.HasKey("screen.depth"));
}

TEST(DeviceState, SetClockAdvancesWithGameTime) {
    DeviceState state;
    std::string error;
    ASSERT_TRUE(state.Set("clock", "2024-06-21 12:22:00", error)) << error;
    // 181 steps of 0.5 s make 90.5 s, which takes 12:22:00 to 12:23:30.5. The text form drops the
    // half second, and UTC stays eight hours behind.
    for (int i = 0; i < 181; ++i) state.Advance(0.5);
    EXPECT_EQ(state.now().ToString(), "2024-06-21 12:23:30");
    EXPECT_EQ(state.now().kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(state.utcNow().ToString(), "2024-06-21 04:23:30");
    EXPECT_EQ(state.Get("clock"), "2024-06-21 12:23:30");

    // Setting it again starts from the new instant.
    ASSERT_TRUE(state.Set("clock", "2024-12-21 08:00:00", error)) << error;
    EXPECT_EQ(state.now().ToString(), "2024-12-21 08:00:00");
}

TEST(DeviceState, SystemClockIsTheMachineClockInThePhonesZone) {
    DeviceState state;
    std::string error;
    ASSERT_TRUE(state.Set("clock.utc-offset", "-5", error)) << error;
    // ToUnixSeconds counts the local reading as it stands, without taking the zone back out, so
    // the difference between the two clocks is the offset itself: -5 hours, or -18000 s.
    const double difference = state.now().ToUnixSeconds() - state.utcNow().ToUnixSeconds();
    EXPECT_NEAR(difference, -5 * 3600.0, 1.0);
    const double machine = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(state.utcNow().ToUnixSeconds(), machine, 5.0);
}

TEST(DeviceState, SystemClockStartsAtTheMachinesTimeAndRunsOnGameTime) {
    DeviceState state;
    const engine::DateTime start = state.now();
    // Exact equality holds because the machine's clock is not read again for each call; only
    // Advance moves the time.
    EXPECT_EQ(state.now(), start) << "the machine's clock moving on does not move it";
    state.Advance(99);
    EXPECT_EQ(state.now(), start.AddSeconds(99));
    // A clock that was set reads back as its current time, but one started from the machine keeps
    // reading "system", even after game time has moved it.
    EXPECT_EQ(state.Get("clock"), "system");

    // Set back to the machine's clock, it starts there afresh.
    std::string error;
    ASSERT_TRUE(state.Set("clock", "2024-06-21 12:22:00", error)) << error;
    ASSERT_TRUE(state.Set("clock", "system", error)) << error;
    // The machine's time is read after the switch, and the 5 s tolerance covers the gap between
    // the two reads.
    const double machine = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(state.utcNow().ToUnixSeconds(), machine, 5.0);
    state.Advance(0.25);
    EXPECT_NEAR(state.utcNow().ToUnixSeconds(), machine + 0.25, 5.0);
}

}  // namespace
}  // namespace platform::device
