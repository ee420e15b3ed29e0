/*
 * Checks how measured metres and square metres become text with two decimals, and where the larger
 * unit takes over. The last test feeds in real results of the distance and area functions,
 * including those for an empty list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/tools/Coordinate.h"
#include "app/tools/GpsTexts.h"

namespace Halvex {
namespace {

TEST(GpsTexts, LengthsAboveAKilometreShowInKilometres) {
    struct Case {
        double metres;
        const char* text;
    };
    // The larger unit starts strictly above 1000 m and is chosen before rounding, so 999.995 shows
    // as 1000.00m. The double nearest 2.675 lies slightly below it, and plain printf rounding
    // would give 2.67; the text must still be 2.68.
    const Case kCases[] = {
        {111319.49079327357, "111.32km"},
        {1000.0, "1000.00m"},
        {1000.004, "1.00km"},
        {999.995, "1000.00m"},
        {0.0, "0.00m"},
        {2.675, "2.68m"},
    };
    for (const auto& c : kCases) EXPECT_EQ(GpsTexts::LengthText(c.metres), c.text) << c.metres;
}

TEST(GpsTexts, AreasAboveAMillionSquareMetresShowInMillions) {
    struct Case {
        double squareMetres;
        const char* text;
    };
    // A million itself stays in square metres. 1005000 / 1000000 = 1.005 has to round up to 1.01,
    // although its double is slightly below 1.005.
    const Case kCases[] = {
        {12392.03, "12392.03㎡"}, {1239202.89, "1.24k㎡"}, {1000000.0, "1000000.00㎡"},
        {1005000.0, "1.01k㎡"},   {0.0, "0.00㎡"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(GpsTexts::AreaText(c.squareMetres), c.text) << c.squareMetres;
    }
}

TEST(GpsTexts, ShowTheMeasuredPathAndRing) {
    using Tools::Coordinate;
    using Tools::Poi;
    const std::vector<Poi> equator = {Poi(0, 0), Poi(1, 0)};
    EXPECT_EQ(GpsTexts::LengthText(Coordinate::Distance(equator)), "111.32km");
    const std::vector<Poi> small = {Poi(0, 0), Poi(0.001, 0), Poi(0.001, 0.001), Poi(0, 0.001)};
    EXPECT_EQ(GpsTexts::AreaText(Coordinate::getArea(small)), "12392.03㎡");
    const std::vector<Poi> large = {Poi(0, 0), Poi(0.01, 0), Poi(0.01, 0.01), Poi(0, 0.01)};
    EXPECT_EQ(GpsTexts::AreaText(Coordinate::getArea(large)), "1.24k㎡");
    EXPECT_EQ(GpsTexts::LengthText(Coordinate::Distance(std::vector<Poi>{})), "0.00m");
    EXPECT_EQ(GpsTexts::AreaText(Coordinate::getArea(std::vector<Poi>{})), "0.00㎡");
}

}  // namespace
}  // namespace Halvex
