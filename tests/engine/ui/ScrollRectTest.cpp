#include <vector>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A 400 x 300 viewport over a 400 x 1000 list whose top is shown, under a canvas that
// scales by 1.21875, so the clamping must work in world units.
class UiScrollRect : public uitest::UiTest {
protected:
    UiScrollRect() {
        Node* canvas = MakeCanvas("Canvas", /*match=*/1);
        view = MakeRect("ScrollView", canvas, {100, 100}, {400, 300});
        scroll = view->AddComponent<ScrollRect>();
        content = Node::CreateUI("Content", view);
        RectData& r = content->rectData();
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
        r.sizeDelta = {400, 1000};
        scroll->setContent(content);
        scroll->onValueChanged.Add([this](Vector2 p) { positions.push_back(p.y); });
    }
    float ContentTopBelowViewTop() const {
        return (view->WorldRect().yMax() - content->WorldRect().yMax()) / kScale;
    }

    static constexpr float kScale = 1.21875f;
    Node* view;
    Node* content;
    ScrollRect* scroll;
    std::vector<float> positions;
};

}  // namespace

TEST_F(UiScrollRect, DragIsClampedToTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    struct Step {
        float dragUp;            // canvas units
        float expectedTopAbove;  // how far the content's top is above the view's top
        float expectedNormalized;
    };
    const Step kSteps[] = {
        {350, 350, 0.5f},
        {500, 700, 0},  // stops with the list's end at the view's bottom
        {-100, 600, 1 / 7.0f},
        {-2000, 0, 1},  // stops with the list's top at the view's top
    };
    for (const Step& s : kSteps) {
        scroll->ScrollBy({0, s.dragUp * kScale});
        EXPECT_NEAR(-ContentTopBelowViewTop(), s.expectedTopAbove, 1e-2f) << s.dragUp;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), s.expectedNormalized, 1e-4f);
    }
    // The content is as wide as the view: sideways drags do nothing.
    const float x = content->WorldRect().x;
    scroll->ScrollBy({120, 0});
    EXPECT_EQ(content->WorldRect().x, x);
    EXPECT_EQ(positions.size(), 4u);
}

TEST_F(UiScrollRect, NormalizedPositionAndDisabledAxis) {
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(-ContentTopBelowViewTop(), 350, 1e-2f);
    scroll->setVerticalNormalizedPosition(3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);

    scroll->setVertical(false);
    scroll->ScrollBy({0, 200});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(UiScrollRect, ShortContentDoesNotMove) {
    content->rectData().sizeDelta = {400, 200};
    const float y = content->WorldRect().y;
    scroll->ScrollBy({0, 150});
    EXPECT_EQ(content->WorldRect().y, y);
    EXPECT_TRUE(positions.empty());
}
