#include "gfx/PngEncoder.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/resources/Sprite.h"
#include "tests/support/FailingNew.h"

namespace {

// Flat bands (what run-length matching packs) broken by noise (what it cannot), with an
// alpha that the PNG must drop.
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            seed = seed * 1664525u + 1013904223u;
            const bool noisy = (x / 5 + y / 3) % 4 == 0;
            p[0] = noisy ? static_cast<std::uint8_t>(seed >> 24) : static_cast<std::uint8_t>(y);
            p[1] = noisy ? static_cast<std::uint8_t>(seed >> 16) : 200;
            p[2] = static_cast<std::uint8_t>(x * 7);
            p[3] = static_cast<std::uint8_t>(seed >> 8);
        }
    }
    return rgba;
}

}  // namespace

TEST(PngEncoder, DecodesToTheSamePixelsAtEverySizeAndLevel) {
    const int stripRows = gfx::PngEncoder::StripRows(1080);
    struct Case {
        int width, height, level;
    };
    const Case kCases[] = {
        {1, 1, 1},                     // one pixel
        {7, 3, 1},                     // odd width, one strip
        {1080, stripRows, 1},          // exactly one strip
        {1080, stripRows * 2 + 1, 1},  // a last strip of one row
        {120000, 3, 1},                // rows wider than a strip: a strip per row
        {1080, stripRows * 2 + 1, 9},  // the small kept pictures' level
        {300, 40, 0},                  // stored
    };
    for (const Case& c : kCases) {
        const std::vector<std::uint8_t> rgba = Pattern(c.width, c.height);
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(gfx::PngEncoder(c.level).Encode(c.width, c.height, rgba.data(), png))
            << c.width << "x" << c.height;
        std::string why;
        const auto decoded = engine::Sprite::Decode(
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), "png", why);
        ASSERT_TRUE(decoded) << c.width << "x" << c.height << " level " << c.level << ": " << why;
        ASSERT_EQ(decoded->width(), c.width);
        ASSERT_EQ(decoded->height(), c.height);
        // The screen is opaque: alpha comes back as 255 whatever it was.
        const std::vector<std::uint8_t>& got = decoded->pixels();
        std::size_t wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(c.width) * 4;
            const std::uint8_t* want = &rgba[row * y];
            const std::uint8_t* have = &got[row * y];
            for (int x = 0; x < c.width; ++x) {
                for (int k = 0; k < 3; ++k) wrong += want[x * 4 + k] != have[x * 4 + k];
                wrong += have[x * 4 + 3] != 255;
            }
        }
        EXPECT_EQ(wrong, 0u) << c.width << "x" << c.height << " level " << c.level;
    }
}

TEST(PngEncoder, RefusesAnEmptyPicture) {
    std::vector<std::uint8_t> png{1, 2, 3};
    const std::uint8_t pixel[4] = {};
    EXPECT_FALSE(gfx::PngEncoder().Encode(0, 5, pixel, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(gfx::PngEncoder().Encode(5, 5, nullptr, png));
}

// Memory running out in the strips' threads, or in the file's bytes, fails the picture; it
// never ends the program. Once memory is back the same encoder works.
TEST(PngEncoder, RunningOutOfMemoryFailsThePictureOnly) {
    const int width = 1080, height = 2340;
    const std::vector<std::uint8_t> rgba = Pattern(width, height);
    std::vector<std::uint8_t> png;
    gfx::PngEncoder encoder;
    // 64 KB: every strip's rows; 1 MB: the finished file, once the strips are done.
    for (std::size_t limit : {std::size_t{64} << 10, std::size_t{1} << 20}) {
        testsupport::failAllocationsFrom = limit;
        const bool encoded = encoder.Encode(width, height, rgba.data(), png);
        testsupport::failAllocationsFrom = 0;
        EXPECT_FALSE(encoded) << limit;
        EXPECT_TRUE(png.empty()) << limit;
    }
    ASSERT_TRUE(encoder.Encode(width, height, rgba.data(), png));
    EXPECT_GT(png.size(), std::size_t{1} << 20);
}
