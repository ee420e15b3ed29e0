#include <gtest/gtest.h>

#include "app/measure/AimSmoothing.h"

namespace Halvex {
namespace {

using engine::Vector3;

TEST(AimSmoothingTest, OffGivesTheHitAndOnAveragesTheLastFramesOfOnePlane) {
    AimSmoothing smoothing;
    EXPECT_EQ(smoothing.frames(), 0);
    EXPECT_EQ(smoothing.add(1, {3, 0, 0}).x, 3.0f);
    EXPECT_EQ(smoothing.add(1, {5, 0, 0}).x, 5.0f);

    smoothing.setFrames(3);
    EXPECT_EQ(smoothing.add(1, {3, 0, 0}).x, 3.0f);
    EXPECT_EQ(smoothing.add(1, {6, 0, 0}).x, 4.5f);
    EXPECT_EQ(smoothing.add(1, {9, 0, 3}).x, 6.0f);
    const Vector3 window = smoothing.add(1, {12, 0, 0});  // the first point has left
    EXPECT_EQ(window.x, 9.0f);
    EXPECT_EQ(window.z, 1.0f);
    // Another plane, or a frame without a hit, starts over.
    EXPECT_EQ(smoothing.add(2, {1, 0, 0}).x, 1.0f);
    smoothing.clear();
    EXPECT_EQ(smoothing.add(2, {7, 0, 0}).x, 7.0f);

    smoothing.setFrames(1000);
    EXPECT_EQ(smoothing.frames(), AimSmoothing::kMaxFrames);
}

}  // namespace
}  // namespace Halvex
