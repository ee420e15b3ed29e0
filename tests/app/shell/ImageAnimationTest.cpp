#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/ImageAnimation.h"
#include "engine/core/Tween.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::Image;
using engine::Node;
using engine::Sprite;
using Halvex::ImageAnimation;

namespace {

// Half the animation's period, and exactly half in binary floats.
constexpr float kHalfPeriod = 0.02f;

class ImageAnimationTest : public uitest::UiTest {
protected:
    ImageAnimationTest() {
        Node* canvas = MakeCanvas("Canvas");
        image = MakeImage("Picture", canvas, {0, 0}, {100, 100});
        // The animation sits apart from its picture, so it can go while the picture stays.
        animator = Node::CreateUI("Animator", canvas);
        animation = animator->AddComponent<ImageAnimation>();
        animation->image = image;
        for (const char* name : {"p0", "p1", "p2"}) {
            animation->sprites.push_back(
                std::make_shared<Sprite>(1, 1, std::vector<std::uint8_t>(4, 255), name));
        }
    }

    // Runs `n` frames and notes each change of picture with its frame number.
    void RunFrames(int n) {
        // Frame numbers run on across calls, so a test can split its run and still read one
        // timeline. Sprites are compared by pointer, and the first one counts as a change because
        // nothing was shown before it.
        for (int i = 0; i < n; ++i) {
            ++frame;
            e.Frame(kHalfPeriod);
            const Sprite* now = image->sprite().get();
            if (now != shown) changes.emplace_back(frame, now ? now->name() : "none");
            shown = now;
        }
    }

    Image* image = nullptr;
    Node* animator = nullptr;
    ImageAnimation* animation = nullptr;
    int frame = 0;
    const Sprite* shown = nullptr;
    std::vector<std::pair<int, std::string>> changes;
};

using Changes = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST_F(ImageAnimationTest, ShowsThePicturesInTurnEveryPeriod) {
    RunFrames(10);
    EXPECT_EQ(changes, (Changes{{1, "p0"}, {3, "p1"}, {5, "p2"}, {7, "p0"}, {9, "p1"}}));
    // The index names the picture to show next, not the one on screen: p1 went up at frame 9,
    // which moved it on from 1 to 2.
    EXPECT_EQ(animation->index, 2);
}

TEST_F(ImageAnimationTest, KeepsGoingWhileHiddenAndStopsWhenDestroyed) {
    RunFrames(1);
    // Frames 2 to 5 run with the animator hidden, yet p1 and p2 still arrive on their usual frames
    // 3 and 5.
    animator->SetActive(false);
    RunFrames(4);
    EXPECT_EQ(changes, (Changes{{1, "p0"}, {3, "p1"}, {5, "p2"}}));

    animator->Destroy();
    RunFrames(10);
    EXPECT_EQ(changes.size(), 3u);
    // Destroying the animator leaves its last picture in place on the image.
    EXPECT_EQ(image->sprite()->name(), "p2");
}

TEST_F(ImageAnimationTest, WithoutPicturesLeavesTheImageAlone) {
    auto still = std::make_shared<Sprite>(1, 1, std::vector<std::uint8_t>(4, 0), "still");
    image->setSprite(still);
    animation->sprites.clear();
    // Six frames span three periods, enough for several steps. With an empty list none of them may
    // touch the sprite or move the index.
    RunFrames(6);
    EXPECT_EQ(image->sprite(), still);
    EXPECT_EQ(animation->index, 0);
}

// Shown late in a frame (a tween's end shows the guidance's phone picture), the first
// picture is there when that frame is drawn, not a blank image until the next.
TEST_F(ImageAnimationTest, ShownLateInAFrameHasItsFirstPictureInThatFrame) {
    animator->SetActive(false);
    image->node()->SetActive(true);
    RunFrames(2);
    ASSERT_TRUE(changes.empty());
    engine::Tweens::Scale(image->node(), engine::Vector3::one, 0.01f).OnComplete([this] {
        animator->SetActive(true);
    });
    RunFrames(1);
    EXPECT_EQ(changes, (Changes{{3, "p0"}}));
    RunFrames(2);
    EXPECT_EQ(changes, (Changes{{3, "p0"}, {5, "p1"}}));
}
