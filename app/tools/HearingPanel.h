#pragma once
// HearingPanel: the hearing test. Started, it sweeps a sine tone upwards through the
// app's tone player, a tenth higher every second from 20 Hz (or the player's lowest
// tone); the user marks the tone at which it becomes audible and the one at which it
// fades out, and reads the range between them. A sweep that passes the player's highest
// tone before the second mark ends in a failure text. While a sweep runs a bottom banner
// ad shows, if one is available. Main thread.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/android/JavaObject.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class HearingPanel : public engine::Component {
public:
    static constexpr const char* kHearLabel = "听见声音";
    static constexpr const char* kCannotHearLabel = "听不见声音";
    static constexpr const char* kInstructions =
        "【此功能可能会引起您强烈的不适感】将系统音量调至合适大小，点击开始测试，当第一次听到"
        "播放的声音时，点击“听到”按钮，继续测试，当声音由听见变为听不见时，点击“听不到”按钮，"
        "即完成测量。";
    static constexpr const char* kFailure = "测量失败，请重新测量！";
    static constexpr const char* kRangeFormat = "您的听力范围 [{0}Hz ~ {1}Hz]";

    int freq = 0;     // current tone, Hz; 0 before the first tone
    int minFreq = 0;  // playable range, read once from the player
    int maxFreq = 0;
    int firstFreq = 0;                  // tone became audible; 0: not set
    int secondFreq = 0;                 // tone no longer heard; 0: not set
    platform::android::JavaObject obj;  // the tone player, one per panel

    // Scene references.
    engine::Ref<engine::Image> bar;  // filled by the sweep's share of the range
    engine::Ref<engine::Text> freqText;
    engine::Ref<engine::Node> resultPanel;  // instructions, result or failure
    engine::Ref<engine::Text> hearingButtonText;
    engine::Ref<engine::Text> resultText;

    // Builds the hearing tool's panel node "HearingPanel" under `parent`: the frequency
    // text "FreqText", the bar "BarBack/Bar", the start button "StartButton" bound to
    // OnStartCheck, the mark button "HearingButton" bound to OnMark, and "ResultPanel"
    // with its "ResultText". It is active; a caller that wants it hidden hides it within
    // the same build, before it wakes.
    static engine::Node* Build(engine::Node* parent);

    // First time active: makes the tone player, reads its range, resets.
    void Start() override;
    // Each showing: resets and shows the instructions. A reset still pending from the
    // last hiding is dropped, so it cannot cut into a sweep started now.
    void OnEnable() override;
    // Each hiding: stops the sweep, resets 2 s later (which silences the last tone) and
    // hides the banner.
    void OnDisable() override;
    // Leaving the scene: the reset pending from the hiding goes with the panel, so the
    // last tone is silenced now.
    void OnDestroy() override;

    // The start button: hides the result area, clears the marks (the mark button asks
    // for the first one again) and the display, and steps the sweep every second, the
    // first step a second from now; a sweep already running is replaced. Shows the banner.
    void OnStartCheck();
    // The mark button: the first press marks the tone as audible, the second as faded
    // out and shows the range; later presses do nothing until a restart. A first mark of
    // 0 (pressed before any tone) counts as unset.
    void OnMark();
    // One sweep step: the next tone, or the failure once it would pass maxFreq.
    void PlaySound();
    // Silences the player (when there is one yet) and shows the instructions' state.
    void Reset();

private:
    void StopSweep();
    void ShowResult(const std::string& text, int fontSize);
    void ShowFrequency();
};

}  // namespace Halvex
