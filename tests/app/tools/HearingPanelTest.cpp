/*
 * Checks the hearing test: a sweep of rising tones during which the user marks the first tone
 * heard and the last. A start plays one tone a second, each a tenth higher than the one before.
 * The sweep ends with two marks, which give a range, or past the player's top frequency, which
 * gives a failure text. The tests drive it by buttons and frames and read the recorded tone
 * events, where "play" and "stop" show what the phone would sound. Several of them cover hiding,
 * restarting and destroying the panel while a tone is still on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tools/HearingPanel.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/android/app/SinWavePlay.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

// The instructions word for word, as the user reads them.
constexpr const char* kInstructions =
    "【此功能可能会引起您强烈的不适感】将系统音量调至合适大小，点击开始测试，当第一次听到播放的"
    "声音时，点击“听到”按钮，继续测试，当声音由听见变为听不见时，点击“听不到”按钮，即完成测量。";

// The sweep from 20 Hz, one tone a second.
const std::vector<int> kFirstTones = {20, 22, 24, 26, 28, 30, 33, 36, 39, 42,
                                      46, 50, 55, 60, 66, 72, 79, 86, 94, 103};

class HearingPanelTest : public paneltest::PanelTest {
protected:
    // The tone player has to be registered before a panel starts, because the panel makes its
    // player then.
    HearingPanelTest() { platform::android::app::SinWavePlay::Register(); }

    // Builds and shows the panel, and lets it start (which makes its tone player).
    void show() {
        root = engine::Instantiate(&HearingPanel::Build, canvas);
        panel = root->GetComponent<HearingPanel>();
        frames(1);
    }
    void press(const std::string& button) {
        root->Find(button)->GetComponent<engine::Button>()->onClick.Raise();
    }
    // Runs frames until the sweep has played `count` more tones (at most `limit` frames).
    void untilTones(std::size_t count, int limit = 200 * 60) {
        // Counts from the tones already recorded, so calls can follow one another in a test. The
        // default limit is 200 seconds at 60 frames a second, longer than a whole sweep from 20
        // Hz.
        const std::size_t target = tones().size() + count;
        for (int i = 0; i < limit && tones().size() < target; ++i) frames(1);
        ASSERT_EQ(tones().size(), target);
    }

    std::vector<int> tones() const {
        std::vector<int> out;
        for (const auto& r : records("tone")) {
            // Skips the "stop" events, which toneEvents keeps.
            if (r.Field("event") == "play") out.push_back(std::stoi(r.Field("frequency")));
        }
        return out;
    }
    std::vector<std::string> toneEvents() const {
        std::vector<std::string> out;
        for (const auto& r : records("tone")) out.push_back(r.Field("event"));
        return out;
    }
    std::string freqText() const { return textOf(root, "FreqText"); }
    std::string label() const { return textOf(root, "HearingButton/Text"); }
    const engine::Text& result() const { return resultOf(root); }
    bool resultShown() const { return resultShownOf(root); }
    float bar() const { return barOf(root); }

    // The resting state, the same at the first showing and after the panel was hidden. The font
    // size and bestFit matter because the range and the failure text use other settings on the
    // same text.
    void expectInstructions() const {
        EXPECT_TRUE(resultShown());
        EXPECT_EQ(result().text(), kInstructions);
        EXPECT_EQ(result().fontSize(), 32);
        EXPECT_FALSE(result().bestFit());
        EXPECT_EQ(freqText(), "0Hz");
        EXPECT_EQ(bar(), 0.0f);
        EXPECT_EQ(label(), "听见声音");
    }

    engine::Node* root = nullptr;
    HearingPanel* panel = nullptr;
};

TEST_F(HearingPanelTest, ShownItReadsThePlayersRangeAndShowsTheInstructions) {
    show();
    EXPECT_EQ(panel->minFreq, 20);
    EXPECT_EQ(panel->maxFreq, 20000);
    EXPECT_EQ(panel->freq, 0);
    expectInstructions();
    // Showing the panel alone makes no sound; the sweep waits for the start button.
    EXPECT_TRUE(records("tone").empty());
}

TEST_F(HearingPanelTest, SweepRisesByATenthOnceASecondFromTheFirstSecond) {
    show();
    press("StartButton");
    EXPECT_FALSE(resultShown());
    std::vector<int> at;  // frame of each tone
    // 20.5 seconds: long enough for the twentieth tone and too short for the next one.
    for (int frame = 1; frame <= 20 * 60 + 30; ++frame) {
        const std::size_t before = tones().size();
        frames(1);
        if (tones().size() > before) at.push_back(frame);
    }
    // Each tone is the one before times 1.1 with the fraction cut off: 22 gives 24.2 and so 24,
    // and 24 gives 26.4 and so 26. Cutting at each step, not at the end, decides the later values.
    EXPECT_EQ(tones(), kFirstTones);
    ASSERT_EQ(at.size(), kFirstTones.size());
    // The first tone comes a full second after the press, not with it.
    EXPECT_NEAR(at[0], 60, 1);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 60, 1) << i;
    EXPECT_EQ(freqText(), "103Hz");
    // The bar shows the position within the player's range: (103 - 20) / (20000 - 20).
    EXPECT_FLOAT_EQ(bar(), 83.0f / 19980.0f);
    EXPECT_EQ(panel->freq, 103);
}

TEST_F(HearingPanelTest, PlayersLowestToneStartsTheSweepAndIsReadOnce) {
    // Set before the panel is shown, because the range is read when the panel starts.
    setDevice("tone.min-frequency", "100");
    show();
    press("StartButton");
    untilTones(4);
    EXPECT_EQ(tones(), (std::vector<int>{100, 110, 121, 133}));
    // Changing the device in the middle of a sweep must have no effect: the next tone is still 133
    // × 1.1, cut to 146, and the bar still counts from 100.
    setDevice("tone.min-frequency", "500");
    untilTones(1);
    EXPECT_EQ(tones().back(), 146);
    EXPECT_FLOAT_EQ(bar(), 46.0f / 19900.0f);
}

TEST_F(HearingPanelTest, SweepPastTheTopEndsInTheFailureText) {
    withBanner();
    show();
    press("StartButton");
    // Covers the 75 tones and the step after them that ends the sweep.
    seconds(80);
    const std::vector<int> played = tones();
    ASSERT_EQ(played.size(), 75u);  // the 76th step would be 20432 Hz
    EXPECT_EQ(played.back(), 18575);
    EXPECT_EQ(toneEvents().back(), "stop");
    // The last step is held at the top of the range, not at 20432, and is not played. That is why
    // the text below still shows 18575Hz.
    EXPECT_EQ(panel->freq, 20000);
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(result().text(), "测量失败，请重新测量！");
    EXPECT_EQ(result().fontSize(), 60);
    EXPECT_TRUE(result().bestFit());
    EXPECT_EQ(freqText(), "18575Hz");  // the last tone heard stays on show
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));
    seconds(5);
    EXPECT_EQ(tones().size(), 75u);
}

TEST_F(HearingPanelTest, TwoMarksGiveTheHearingRangeAndEndTheSweep) {
    struct Case {
        const char* minFrequency;
        std::size_t firstTone, secondTone;  // 1-based sweep steps at which the user taps
        const char* range;
    };
    // Steps count from 1, so in a sweep from 20 Hz step 10 is 42 Hz and step 11 is 46 Hz. Step 75
    // is the last tone before the sweep would fail, so a mark there must still give a range.
    const Case kCases[] = {
        {"1000", 1, 27, "您的听力范围 [1000Hz ~ 11892Hz]"},
        {"20", 1, 75, "您的听力范围 [20Hz ~ 18575Hz]"},  // the range's own ends
        {"20", 10, 11, "您的听力范围 [42Hz ~ 46Hz]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.range);
        // The cases share one fixture, and the counts below are meant for a single sweep.
        platform::android::Records::Get().Clear();
        setDevice("tone.min-frequency", c.minFrequency);
        withBanner();
        show();
        press("StartButton");
        untilTones(c.firstTone);
        press("HearingButton");
        EXPECT_EQ(label(), "听不见声音");
        EXPECT_FALSE(resultShown());
        // The first tones are already counted, so this runs just the steps that remain up to the
        // second mark.
        untilTones(c.secondTone - c.firstTone);
        press("HearingButton");
        EXPECT_EQ(label(), "听见声音");
        EXPECT_TRUE(resultShown());
        EXPECT_EQ(result().text(), c.range);
        EXPECT_EQ(result().fontSize(), 45);
        EXPECT_TRUE(result().bestFit());
        EXPECT_EQ(toneEvents().back(), "stop");
        EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));

        // The sweep is over and further taps change nothing.
        seconds(3);
        press("HearingButton");
        EXPECT_EQ(tones().size(), c.secondTone);
        EXPECT_EQ(result().text(), c.range);
        EXPECT_EQ(label(), "听见声音");
        // Ends the banner and removes the panel, so that the next case sets up both anew with its
        // own lowest frequency.
        TovelMob::Shutdown();
        root->Destroy();
        frames(1);
    }
}

TEST_F(HearingPanelTest, MarkBeforeTheFirstToneCountsAsUnset) {
    show();
    press("StartButton");
    press("HearingButton");  // freq is still 0
    // 0 also means "no mark yet". The early tap flips the label but stores nothing usable, so the
    // tap at 22 Hz becomes the first mark and the one at 24 Hz completes the range.
    EXPECT_EQ(panel->firstFreq, 0);
    EXPECT_EQ(label(), "听不见声音");
    untilTones(2);
    press("HearingButton");
    EXPECT_EQ(panel->firstFreq, 22);
    EXPECT_EQ(panel->secondFreq, 0);
    EXPECT_FALSE(resultShown());
    untilTones(1);
    press("HearingButton");
    EXPECT_EQ(result().text(), "您的听力范围 [22Hz ~ 24Hz]");
}

TEST_F(HearingPanelTest, StartingAgainRestartsTheSweepAtItsPeriod) {
    show();
    press("StartButton");
    untilTones(3);
    press("HearingButton");
    // Restarts halfway between two tones, with one mark already set; the start must drop the mark
    // as well as the sweep.
    seconds(0.5);
    press("StartButton");
    EXPECT_EQ(panel->firstFreq, 0);
    EXPECT_EQ(label(), "听见声音");
    EXPECT_EQ(freqText(), "0Hz");
    EXPECT_EQ(bar(), 0.0f);
    // Room for three tones of the new sweep. If the old one went on beside it, extra tones would
    // appear in the list.
    seconds(3.2);
    EXPECT_EQ(tones(), (std::vector<int>{20, 22, 24, 20, 22, 24}));

    // Also from the failure text, which the start hides.
    seconds(80);
    ASSERT_TRUE(resultShown());
    press("StartButton");
    EXPECT_FALSE(resultShown());
    untilTones(1);
    EXPECT_EQ(tones().back(), 20);
}

TEST_F(HearingPanelTest, HidingStopsTheSweepAndSilencesTheToneTwoSecondsLater) {
    withBanner();
    show();
    press("StartButton");
    untilTones(3);
    press("HearingButton");
    // Hiding takes the banner down and ends the sweep at once, but the third tone keeps sounding
    // until the stop two seconds later. The waits of 1.9 and 0.2 seconds look just before and just
    // after that moment.
    root->SetActive(false);
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));
    seconds(1.9);
    EXPECT_EQ(toneEvents(), (std::vector<std::string>{"play", "play", "play"}));
    seconds(0.2);
    EXPECT_EQ(toneEvents().back(), "stop");
    EXPECT_EQ(panel->firstFreq, 0);
    EXPECT_EQ(freqText(), "0Hz");
    seconds(5);
    EXPECT_EQ(tones().size(), 3u);

    root->SetActive(true);
    expectInstructions();
}

TEST_F(HearingPanelTest, LeavingTheSceneSilencesTheToneThatStillSounds) {
    struct Case {
        const char* what;
        double hiddenFor;  // seconds hidden before the panel goes; < 0: it goes while shown
        bool stopped;      // a stop is recorded as it goes
    };
    // The cases follow from the two-second delay. After one second the stop is still pending, so
    // the panel must send it as it goes; after three seconds it has been sent and must not come
    // twice.
    const Case kCases[] = {
        {"mid-sweep", -1, true},
        {"hidden a second ago", 1, true},
        {"hidden long ago, already silent", 3, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        show();
        press("StartButton");
        untilTones(3);
        if (c.hiddenFor >= 0) {
            root->SetActive(false);
            seconds(c.hiddenFor);
        }
        // Taken right before the destruction, so a stop already sent by hiding is not counted as a
        // new one.
        const std::size_t before = toneEvents().size();
        root->Destroy();
        frames(1);
        const std::vector<std::string> events = toneEvents();
        ASSERT_EQ(events.size(), before + (c.stopped ? 1 : 0));
        EXPECT_EQ(events.back(), "stop");
        // Outlasts the two-second delay, so a stop or tone still scheduled by the destroyed panel
        // would be noticed.
        seconds(5);
        EXPECT_EQ(toneEvents(), events) << "no tone after the panel went";
        platform::android::Records::Get().Clear();
    }
}

TEST_F(HearingPanelTest, SweepStartedSoonAfterShowingAgainIsNotCutShort) {
    show();
    press("StartButton");
    untilTones(2);
    root->SetActive(false);
    // The stop from hiding is still due, 1.5 seconds ahead. If it were left to run, it would fall
    // into the new sweep, so the second start has to play its three tones undisturbed.
    seconds(0.5);
    root->SetActive(true);
    expectInstructions();
    press("StartButton");
    seconds(3.2);
    EXPECT_EQ(tones(), (std::vector<int>{20, 22, 20, 22, 24}));
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(freqText(), "24Hz");
}

TEST_F(HearingPanelTest, PanelShownBeforeItsPlayerExistsResetsWithoutIt) {
    // The measuring screen builds the panel hidden; the first showing wakes it before
    // its Start makes the player.
    root = engine::Instantiate(
        [](engine::Node* parent) {
            engine::Node* node = HearingPanel::Build(parent);
            node->SetActive(false);
            return node;
        },
        canvas);
    panel = root->GetComponent<HearingPanel>();
    root->SetActive(true);
    // No frame has run since the showing, so the player is not there yet and the reset has to
    // manage without it.
    EXPECT_FALSE(panel->obj);
    expectInstructions();
    // This frame runs the panel's start, which makes the player and reads its range.
    frames(1);
    EXPECT_TRUE(panel->obj);
    EXPECT_EQ(panel->maxFreq, 20000);
}

}  // namespace
}  // namespace Halvex
