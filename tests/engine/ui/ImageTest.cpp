/*
 * Checks that an image keeping its sprite's aspect draws the largest rect of that shape which fits
 * its own rect, with the spare space shared out by the pivot. Each case gets a new canvas and
 * image.
 */
#include <memory>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class UiImage : public uitest::UiTest {};

// Four zero bytes for each pixel; the test depends only on the sprite's proportions.
std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    return std::make_shared<Sprite>(
        w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4)), "test");
}

}  // namespace

TEST_F(UiImage, PreserveAspectFitsTheSpriteInsideTheRect) {
    struct Case {
        int spriteW, spriteH;
        Vector2 pivot;
        Rect drawn;
    };
    // A 100 x 100 rect whose lower-left corner is at (0, 0).
    const Case kCases[] = {
        {200, 100, {0.5f, 0.5f}, {0, 25, 100, 50}},
        {100, 200, {0.5f, 0.5f}, {25, 0, 50, 100}},
        {200, 100, {0.5f, 0}, {0, 0, 100, 50}},  // kept at the pivot's side
        {100, 200, {1, 0.5f}, {50, 0, 50, 100}},
    };
    for (const Case& c : kCases) {
        Image* image = MakeImage("Chart", MakeCanvas("Canvas"), {0, 0}, {100, 100});
        RectData& r = image->node()->rectData();
        // Offsets the pivot so that the rect's corner stays at (0, 0): a pivot of 1 goes to 100,
        // and 100 - 1 * 100 is 0.
        r.anchoredPosition = {c.pivot.x * 100, c.pivot.y * 100};
        r.pivot = c.pivot;
        image->setSprite(MakeSprite(c.spriteW, c.spriteH));
        EXPECT_EQ(image->DrawnWorldRect().width, 100);
        image->setPreserveAspect(true);
        // A 200 x 100 sprite is halved to 100 x 50. The 50 left over in height, times a pivot of
        // 0.5, puts it at y 25.
        const Rect d = image->DrawnWorldRect();
        EXPECT_NEAR(d.x, c.drawn.x, 1e-3f);
        EXPECT_NEAR(d.y, c.drawn.y, 1e-3f);
        EXPECT_NEAR(d.width, c.drawn.width, 1e-3f);
        EXPECT_NEAR(d.height, c.drawn.height, 1e-3f);
    }
}
