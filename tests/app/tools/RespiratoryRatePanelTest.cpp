/*
 * Drives the breathing-rate panel on the simulated phone: a start press opens a measurement of 100
 * progress steps, taps count breaths, and the last step brings up the rate with its verdict. A
 * test calls show() first, because it fills root and panel, then presses or taps, then runs frames
 * so that the timer can step. The first step falls on the first frame after the start and the
 * others follow a second apart, so a measurement lasts 99 s, not 100. Clicks are read back from a
 * shared audio log, which the fixture empties around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tools/RespiratoryRatePanel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/device/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

// The instructions word for word, as the user reads them.
constexpr const char* kInstructions =
    "胸部的一次起伏就是一次呼吸，即一次吸气一次呼气。呼吸频率也是医生在临床诊断中的一项重要的"
    "诊断依据。\n\n点击“开始测量”按钮，跳转到测量界面，在完成一次呼吸后点击一次“计数”按钮，"
    "直至测量进度完成!";

class RespiratoryRatePanelTest : public paneltest::PanelTest {
protected:
    // The phone's clock as it comes, on the machine's time: the rate must not depend on
    // how fast the test runs.
    RespiratoryRatePanelTest() { engine::AudioLog::Clear(); }
    ~RespiratoryRatePanelTest() override { engine::AudioLog::Clear(); }

    void show() {
        root = engine::Instantiate(&RespiratoryRatePanel::Build, canvas);
        panel = root->GetComponent<RespiratoryRatePanel>();
        // The scene's click; the asset folder is not beside the test program.
        panel->audioSource->setClip(std::make_shared<engine::AudioClip>("Click", 0.04f));
        frames(1);
    }
    // Raises the click event directly, without a touch or a frame, so the panel has already
    // reacted when this returns and tests can check it at once. The path must name an existing
    // button under root.
    void press(const std::string& button) {
        root->Find(button)->GetComponent<engine::Button>()->onClick.Raise();
    }
    void tap(int times) {
        for (int i = 0; i < times; ++i) press("CountButton");
    }

    static int clicks() {
        int n = 0;
        for (const auto& e : engine::AudioLog::Entries()) n += e.clip == "Click" ? 1 : 0;
        return n;
    }
    std::string barText() const { return textOf(root, "BarText"); }
    const engine::Text& result() const { return resultOf(root); }
    bool resultShown() const { return resultShownOf(root); }
    float bar() const { return barOf(root); }

    // The verdict uses size 60 with best fit and can be yellow, so the style is checked along with
    // the text: a panel that restored only the words would fail here.
    void expectInstructions() const {
        EXPECT_TRUE(resultShown());
        EXPECT_EQ(result().text(), kInstructions);
        EXPECT_EQ(result().fontSize(), 32);
        EXPECT_FALSE(result().bestFit());
        EXPECT_EQ(result().color(), engine::Color::white);
        EXPECT_EQ(barText(), "0");
        EXPECT_EQ(bar(), 0.0f);
    }

    engine::Node* root = nullptr;
    RespiratoryRatePanel* panel = nullptr;
};

TEST_F(RespiratoryRatePanelTest, ShownItShowsTheInstructionsWithoutAClick) {
    show();
    expectInstructions();
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(panel->count, 0);
    EXPECT_EQ(panel->progress, 0);
}

TEST_F(RespiratoryRatePanelTest, TimerStepsAtOnceAndThenEverySecondUpToTheHundredth) {
    show();
    press("StartButton");
    EXPECT_FALSE(resultShown());
    // Exact equality works because no frame runs between the press and this read.
    EXPECT_EQ(panel->startTime, engine::Clock::Now());
    frames(1);
    EXPECT_EQ(panel->progress, 1);
    EXPECT_FLOAT_EQ(bar(), 0.01f);
    seconds(49);
    EXPECT_EQ(panel->progress, 50);
    EXPECT_FLOAT_EQ(bar(), 0.5f);
    seconds(49.85);  // 98.87 s after the start
    EXPECT_EQ(panel->progress, 99);
    EXPECT_FALSE(resultShown());
    // Twelve more frames lead to about 99.07 s, just past the hundredth step at 99 s.
    seconds(0.2);
    EXPECT_EQ(panel->progress, 100);
    EXPECT_EQ(bar(), 1.0f);
    EXPECT_TRUE(resultShown());
    // Five more seconds would add five steps if the timer outlived the measurement.
    seconds(5);
    EXPECT_EQ(panel->progress, 100);
}

TEST_F(RespiratoryRatePanelTest, CountOverTheMeasurementGivesTheRateAndItsVerdict) {
    struct Case {
        int taps;
        const char* verdict;
        engine::Color color;
    };
    // The rate is taps * 60 / 99 with the fraction dropped: 19 taps give 11.5, shown as 11 and too
    // slow, while 34 give 20.6, shown as 20 and still normal. Rounding to nearest would move both
    // results.
    const Case kCases[] = {
        {19, "每分钟11次，您的呼吸过缓！", engine::Color::yellow},
        {20, "每分钟12次，一切正常！", engine::Color::white},  // lowest normal rate
        {25, "每分钟15次，一切正常！", engine::Color::white},
        {34, "每分钟20次，一切正常！", engine::Color::white},  // highest normal rate
        {35, "每分钟21次，您的呼吸过速！", engine::Color::white},
        {0, "每分钟0次，您的呼吸过缓！", engine::Color::yellow},
    };
    show();
    withBanner();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.taps);
        platform::android::Records::Get().Clear();
        press("StartButton");
        // Spread over the measurement, the last one a tenth of a second before its end.
        const int span = 99 * 60 - 6;
        // Whole frames between taps: 25 taps over 5934 frames give 237, so the last tap lands on
        // frame 5925. With no taps the division is skipped.
        const int gap = c.taps ? span / c.taps : 0;
        for (int i = 0; i < c.taps; ++i) {
            frames(gap);
            tap(1);
        }
        // Tops every case up to 5952 frames, or 99.2 s, whatever the gap's rounding left over, so
        // the hundredth step at 99 s is always included.
        frames(99 * 60 + 12 - gap * c.taps);
        ASSERT_TRUE(resultShown());
        EXPECT_EQ(result().text(), c.verdict);
        EXPECT_EQ(result().color(), c.color);
        EXPECT_EQ(result().fontSize(), 60);
        EXPECT_TRUE(result().bestFit());
        EXPECT_EQ(barText(), std::to_string(c.taps));
        // The records were cleared just before the start, so each round must show and hide the
        // banner exactly once.
        EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));
    }
}

TEST_F(RespiratoryRatePanelTest, RateIsTakenOverThePhoneClocksElapsedTime) {
    show();
    press("StartButton");
    tap(25);
    seconds(50);
    // The clock moves on by 99 s more than the steps do: 25 breaths over 198 s.
    setDevice("clock", panel->startTime.AddSeconds(50 + 99).ToString());
    // The remaining 49 s of steps end the measurement while the clock reads 149 + 49 = 198 s after
    // the start. 25 * 60 / 198 is 7.6, shown as 7; counting steps instead of reading the clock
    // would give 15.
    seconds(50);
    EXPECT_EQ(result().text(), "每分钟7次，您的呼吸过缓！");
}

TEST_F(RespiratoryRatePanelTest, TapsAreCountedAndClickAlsoOutsideAMeasurement) {
    show();
    tap(3);
    EXPECT_EQ(barText(), "3");
    EXPECT_EQ(clicks(), 3);
    press("StartButton");  // starts from nothing
    EXPECT_EQ(barText(), "0");
    tap(25);
    seconds(100);
    EXPECT_EQ(result().text(), "每分钟15次，一切正常！");
    tap(2);  // after the verdict: counted, the verdict stands
    EXPECT_EQ(barText(), "27");
    EXPECT_EQ(panel->count, 27);
    EXPECT_EQ(result().text(), "每分钟15次，一切正常！");
    // 3 + 25 + 2 taps; the start button adds no click of its own.
    EXPECT_EQ(clicks(), 30);
}

TEST_F(RespiratoryRatePanelTest, StartingAgainBeginsANewMeasurementAtItsPace) {
    show();
    press("StartButton");
    tap(10);
    // Stopping on a half second puts the old timer out of step with the new one. If its pace were
    // kept, the hundredth step would come about 99.5 s after the restart, too late for the check
    // at 99.1 s.
    seconds(30.5);
    press("StartButton");
    EXPECT_EQ(panel->count, 0);
    EXPECT_EQ(panel->progress, 0);
    tap(25);
    seconds(98.9);
    EXPECT_EQ(panel->progress, 99);
    seconds(0.2);
    EXPECT_EQ(result().text(), "每分钟15次，一切正常！");

    // Also from the verdict.
    press("StartButton");
    EXPECT_FALSE(resultShown());
    // The instructions are put back while the result panel is hidden, so an old verdict does not
    // linger in it.
    EXPECT_EQ(result().text(), kInstructions);
    frames(1);
    EXPECT_EQ(panel->progress, 1);
}

TEST_F(RespiratoryRatePanelTest, HidingEndsTheMeasurementAndShowingStartsOverAtTheInstructions) {
    show();
    withBanner();
    press("StartButton");
    tap(5);
    seconds(10);
    // Hiding must reset the counters and take the banner down within this call, as no frame runs
    // before the checks.
    root->SetActive(false);
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));
    EXPECT_EQ(panel->count, 0);
    EXPECT_EQ(panel->progress, 0);
    // Long enough for a whole measurement, so a timer still running while hidden would show up in
    // progress.
    seconds(100);
    EXPECT_EQ(panel->progress, 0);
    root->SetActive(true);
    expectInstructions();
    EXPECT_EQ(clicks(), 5);
}

}  // namespace
}  // namespace Halvex
