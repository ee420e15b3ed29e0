/*
 * Drives the first-use hints through showing, confirming and timing out, then reads back
 * visibility, mask, texts and stored flags. Show raises a tool's hint together with the mask; OnOK
 * hides it, stores 0 under the tool's key and may hand over to a hint beside a button. The flags
 * live in PlayerPrefs, and reads pass 1 as the default so that a written 0 can be told from a
 * missing key.
 */
#include <string>

#include "tests/app/measure/MenuPanelTestSupport.h"

namespace Halvex::test {
namespace {

using engine::PlayerPrefs;
using engine::Vector3;

class NormalHintPanelTest : public MenuPanelTest {
protected:
    NormalHintPanelTest() : MenuPanelTest(/*arMode=*/false) {}
};

// BuildHints leaves the hint nodes active, so it is the panel's own start-up that has to hide them
// before this body runs.
TEST_F(MenuPanelTest, HintPanelStartsWithEveryHintHiddenAndTheMaskOff) {
    for (const auto& hint :
         {hints->heightHint, hints->lengthHint, hints->areaHint, hints->circleHint,
          hints->volumeHint, hints->visualHint, hints->errorHint, hints->cornerErrorHint,
          hints->toolsHint, hints->gpsHint, hints->measureBtnHint, hints->addBtnHint,
          hints->okBtnHint, hints->incBtnHint, hints->decBtnHint}) {
        EXPECT_FALSE(Shown(hint)) << hint->name();
    }
    EXPECT_FALSE(hints->maskImage->enabled());
}

TEST_F(NormalHintPanelTest, WithoutArTheToolMenuPointerShowsOnceForThreeSeconds) {
    EXPECT_TRUE(Shown(hints->toolsHint));
    EXPECT_TRUE(hints->maskImage->enabled());
    EXPECT_FALSE(PlayerPrefs::HasKey(Global::toolsHintKey));
    // 2.9 s is 174 frames and the later 0.2 s adds 12, so the two checks sit on either side of the
    // 3 s limit. The key is absent at the start and holds 0 once the pointer has gone.
    RunSeconds(2.9);
    EXPECT_TRUE(Shown(hints->toolsHint));
    RunSeconds(0.2);
    EXPECT_FALSE(Shown(hints->toolsHint));
    EXPECT_FALSE(hints->maskImage->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt(Global::toolsHintKey, 1), 0);

    hints->ShowToolsHint();
    EXPECT_FALSE(Shown(hints->toolsHint));
}

TEST_F(MenuPanelTest, ConfirmingAToolHintMarksItSeenAndStartsItsButtonHint) {
    const std::string kSetPoint =
        "移动准心或者手机测量角至测量位置，点击开始测量，可以连续点击进行多段测量";
    struct Case {
        MeasureType type;
        const std::string* key;
        engine::Ref<Node> HintPanel::*buttonHint;  // null: none
        std::string addText;                       // "unchanged": left as it was
        std::string okText;
    };
    const Case kCases[] = {
        {MeasureType::Length, &Global::lengthHintKey, &HintPanel::measureBtnHint, kSetPoint,
         "点击完成测量"},
        {MeasureType::Height, &Global::heigthHintKey, &HintPanel::addBtnHint,
         "准心对准测量物体底部，点击开始测量", "点击完成测量"},
        {MeasureType::Area, &Global::areaHintKey, &HintPanel::addBtnHint,
         "顺时针或者逆时针顺序移动准心或者手机测量角至测量物体顶点位置，点击添加测量点",
         "点击完成测量"},
        {MeasureType::Circle, &Global::circleHintKey, &HintPanel::addBtnHint,
         "顺时针或者逆时针顺序遍历待测物体边缘，点击添加测量点（测量点间距越小测量越准确）",
         "点击完成测量"},
        {MeasureType::Volume, &Global::volumeHintKey, &HintPanel::addBtnHint, kSetPoint,
         "点击完成面积测量"},
        {MeasureType::Visual, &Global::visualHintKey, nullptr, "unchanged", "unchanged"},
        {MeasureType::GpsArea, &Global::gpsHintKey, nullptr, "unchanged", "unchanged"},
    };
    // The pointer at the tool menu has been seen, so OnOK leaves the mask off.
    PlayerPrefs::SetInt(Global::toolsHintKey, 0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(*c.key);
        for (const auto& hint : {hints->measureBtnHint, hints->addBtnHint, hints->okBtnHint}) {
            // Both resets matter: an earlier case can leave its button hint visible, and the
            // marker text shows which texts OnOK wrote.
            hint->SetActive(false);
            hint->GetComponentInChildren<engine::Text>(true)->setText("unchanged");
        }
        hints->Show(c.type);
        EXPECT_TRUE(hints->maskImage->enabled());
        hints->OnOK();

        EXPECT_EQ(PlayerPrefs::GetInt(*c.key, 1), 0);
        EXPECT_FALSE(hints->maskImage->enabled());
        for (const auto& hint : {hints->measureBtnHint, hints->addBtnHint, hints->okBtnHint}) {
            // The null test comes first, because applying a null member pointer is undefined. For
            // Visual and GpsArea it makes the three button hints expected hidden.
            const bool expected = c.buttonHint && hint == hints->*c.buttonHint;
            EXPECT_EQ(Shown(hint), expected) << hint->name();
        }
        EXPECT_EQ(TextOf(hints->addBtnHint), c.addText);
        EXPECT_EQ(TextOf(hints->okBtnHint), c.okText);
    }
}

TEST_F(MenuPanelTest, ConfirmedHintsShrinkAwayExceptTheVisionHint) {
    hints->Show(MeasureType::Length);
    RunSeconds(0.35);
    EXPECT_EQ(hints->lengthHint->localScale(), Vector3::one);
    hints->OnOK();
    EXPECT_FALSE(Shown(hints->lengthHint));
    // No frame runs between OnOK and this check, so the scale has to drop to zero at once and not
    // over an animation.
    EXPECT_EQ(hints->lengthHint->localScale(), Vector3::zero);

    hints->Show(MeasureType::Visual);
    RunSeconds(0.35);
    hints->OnOK();
    EXPECT_EQ(hints->visualHint->localScale(), Vector3::one);
    // Offered again in the same scene it is there at once.
    hints->Show(MeasureType::Visual);
    EXPECT_TRUE(Shown(hints->visualHint));
    EXPECT_EQ(hints->visualHint->localScale(), Vector3::one);
}

}  // namespace
}  // namespace Halvex::test
