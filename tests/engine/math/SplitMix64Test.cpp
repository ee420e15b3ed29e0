#include <gtest/gtest.h>

#include "engine/math/SplitMix64.h"

namespace {

// The generator's published sequence for seed 0: seeded runs must repeat on any machine.
TEST(SplitMix64, GivesTheReferenceSequence) {
    engine::SplitMix64 random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.next(), 0x06C45D188009454Full);
    EXPECT_EQ(engine::SplitMix64::Mix(0), 0xE220A8397B1DCDAFull);
}

}  // namespace
