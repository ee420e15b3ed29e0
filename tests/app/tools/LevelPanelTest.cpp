#include <gtest/gtest.h>

#include "app/measure/AimPanel.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/LevelIndicator.h"
#include "app/tools/Protractor.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

using engine::Quaternion;
using engine::Vector2;

class LevelPanelTest : public paneltest::PanelTest {
protected:
    LevelPanelTest() {
        // The reticle sits on a sleeping holder: only its fields are read.
        engine::Node* holder = engine::Node::CreateUI("Holder", canvas);
        holder->SetActive(false);
        aimPanel = engine::Node::CreateUI("AimPanel", holder)->AddComponent<AimPanel>();
        aim = engine::Node::Create("Aim");
        aimPanel->aim = aim;

        root = Protractor::Build(canvas);
        root->GetComponent<Protractor>()->UpdateTitleEvent.Add(
            [this](const std::string& t) { title_ = t; });
        level = LevelIndicator::Build(canvas)->GetComponent<LevelIndicator>();
        level->aimPanel = aimPanel;
        ball = level->ball.get();
    }

    // The phone turned about its own screen normal from upright in portrait.
    void holdRolled(float degrees) {
        state.SetCameraPose({0, 1.4f, 0}, Quaternion::Euler(0, 0, degrees));
        frames(1);
    }
    std::string title() const { return title_; }
    // The needle's turn, compared as rotations so that -180 and 180 agree.
    void expectNeedle(float z) const {
        const Quaternion actual = root->Find("Dial/Indicator")->localRotation();
        EXPECT_NEAR(Quaternion::Angle(actual, Quaternion::Euler(0, 0, z)), 0, 0.01)
            << "needle at " << z;
    }
    Vector2 ballAt() const { return ball->rectData().anchoredPosition; }
    float ballBlue() const { return ball->GetComponent<engine::Image>()->color().b; }
    const engine::Sprite* ballPicture() const {
        return ball->GetComponent<engine::Image>()->sprite().get();
    }

    std::string title_;
    AimPanel* aimPanel = nullptr;
    engine::Node* aim = nullptr;
    engine::Node* root = nullptr;
    LevelIndicator* level = nullptr;
    engine::Node* ball = nullptr;
};

TEST_F(LevelPanelTest, ShowingEnablesTheGyroscopeAtATenthOfASecond) {
    EXPECT_EQ(state.Get("gyro.enabled"), "false");
    frames(1);
    EXPECT_EQ(state.Get("gyro.enabled"), "true");
    EXPECT_EQ(state.Get("gyro.interval"), "0.1");
    // The bubble travels over its 500 x 500 square less a 15 margin.
    EXPECT_EQ(level->offsetSize, (Vector2{235, 235}));
}

TEST_F(LevelPanelTest, TheTitleAndNeedleFollowThePhonesRollAboutItsScreen) {
    struct Case {
        float roll;  // camera turn about its view axis
        float gravityX;
        const char* title;
        float needle;
    };
    // Upright the gravity points down the screen: roll 180°, held at 0: -90.0°.
    const Case kCases[] = {
        {0, 0, "-90.0°", -180},
        {90, -1, "0.0°", -90},
        {-90, 1, "-90.0°", -180},
        {45, -0.70710677f, "45.0°", -45},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.roll);
        holdRolled(c.roll);
        ASSERT_NEAR(engine::Input::gyro().gravity().x, c.gravityX, 1e-5);
        EXPECT_EQ(title(), c.title);
        expectNeedle(c.needle);
    }
    const std::string line = root->Find("AngleLabel")->GetComponent<engine::Text>()->text();
    EXPECT_EQ(line.rfind("手机与水平面的夹角: 0 / 手机绕自身旋转的角度为: -134.99999", 0), 0u)
        << line;
    EXPECT_NE(line.find("---EulerAngles: "), std::string::npos) << line;
}

TEST_F(LevelPanelTest, TheBubbleShowsOnlyWhileTheReticleIsOnASurface) {
    aim->SetActive(false);
    frames(1);
    auto* frame = level->GetComponent<engine::Image>();
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(frame->enabled()) << "the frame goes with the bubble";

    // Flat on a table, screen up: a level attitude puts the yellow bubble in the centre.
    aim->SetActive(true);
    state.SetCameraPose({0, 1, 0}, Quaternion::Euler(90, 0, 0));
    frames(1);
    ASSERT_TRUE(ball->activeSelf());
    EXPECT_TRUE(frame->enabled());
    EXPECT_EQ(ballPicture(), level->ballIcons[0].get());
    EXPECT_NEAR(ballAt().x, 0, 1e-4);
    EXPECT_NEAR(ballAt().y, 0, 1e-4);
    EXPECT_NEAR(ballBlue(), 0, 1e-4);

    // On a wall, upright: the other bubble, placed by the pitch only.
    aim->setRotation(Quaternion::Euler(-90, 0, 0));
    state.SetCameraPose({0, 1, 0}, Quaternion::identity);
    frames(1);
    EXPECT_EQ(ballPicture(), level->ballIcons[1].get());
    EXPECT_EQ(ballAt().x, 0);
    EXPECT_NEAR(ballAt().y, (0.70710677f - 0.5f) * 235, 1e-3);
}

TEST_F(LevelPanelTest, SetPositionKeepsTheBubbleInsideTheRimAndFadesItToWhite) {
    frames(1);
    struct Case {
        float x, y;
        Vector2 at;  // in units of the travel range
        float blue;
    };
    const Case kCases[] = {
        {0, 0, {0, 0}, 0},
        {0.3f, 0, {0.3f, 0}, 0.3f},
        {0.6f, 0.8f, {0.6f, 0.8f}, 1},
        {1.2f, 1.6f, {0.6f, 0.8f}, 1},
        {0, 0.4f, {0, 0.4f}, 0.4f},
        {0, -0.5f, {0, -0.5f}, 0.5f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        level->SetPosition(c.x, c.y);
        EXPECT_NEAR(ballAt().x, c.at.x * 235, 1e-3);
        EXPECT_NEAR(ballAt().y, c.at.y * 235, 1e-3);
        EXPECT_NEAR(ballBlue(), c.blue, 1e-6);
        EXPECT_EQ(ball->GetComponent<engine::Image>()->color().r, 1);
    }
}

}  // namespace
}  // namespace Halvex
