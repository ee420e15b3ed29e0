#include <gtest/gtest.h>

#include "platform/ar/ArAvailability.h"
#include "platform/device/CurrentDevice.h"

namespace platform::ar {
namespace {

TEST(ArAvailability, AnswersFromTheInstalledDevice) {
    device::DeviceState state;
    device::SimDevice phone(state);
    device::CurrentDevice installed(phone);
    EXPECT_TRUE(ArAvailability::checkAllAvailableEngines() & kHuaweiArEngine);

    std::string error;
    ASSERT_TRUE(state.Set("ar.engines", "0", error)) << error;
    EXPECT_EQ(ArAvailability::checkAllAvailableEngines(), 0);
}

}  // namespace
}  // namespace platform::ar
