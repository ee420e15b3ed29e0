#pragma once
// RespiratoryRatePanel: the breathing timer. Started, it runs 100 one-second steps while
// the user taps the count button once per breath, then turns the count into breaths per
// minute over the time the phone's clock says has passed, with a verdict: below 12 too
// slow, above 20 too fast, else normal. Every tap is counted and clicks, also outside a
// measurement. While a measurement runs a bottom banner ad shows, if one is available.
// Main thread.

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class RespiratoryRatePanel : public engine::Component {
public:
    static constexpr const char* kInstructions =
        "胸部的一次起伏就是一次呼吸，即一次吸气一次呼气。呼吸频率也是医生在临床诊断中的一项重要"
        "的诊断依据。\n\n点击“开始测量”按钮，跳转到测量界面，在完成一次呼吸后点击一次“计数”按钮，"
        "直至测量进度完成!";
    static constexpr const char* kSlowFormat = "每分钟{0}次，您的呼吸过缓！";
    static constexpr const char* kFastFormat = "每分钟{0}次，您的呼吸过速！";
    static constexpr const char* kNormalFormat = "每分钟{0}次，一切正常！";
    static constexpr int kSteps = 100;

    // Scene references.
    engine::Ref<engine::Image> bar;         // filled by the timer's progress
    engine::Ref<engine::Text> barText;      // the breath count
    engine::Ref<engine::Node> resultPanel;  // instructions or verdict
    engine::Ref<engine::Text> resultText;

    int count = 0;                                 // breaths tapped
    int progress = 0;                              // timer steps, 0 … kSteps
    engine::Ref<engine::AudioSource> audioSource;  // the click, on the panel's own node
    engine::DateTime startTime;  // phone's local time when the measurement started

    // Builds the breathing tool's panel node "RespiratoryRatePanel" under `parent`, with
    // its click sound (an AudioSource with the "Sounds/Click" clip, not played on
    // showing), the bar "BarBack/Bar", the count text "BarText", the start button
    // "StartButton" bound to OnStartCheck, the count button "CountButton" bound to
    // OnCount, and "ResultPanel" with its "ResultText". It is active; a caller that
    // wants it hidden hides it within the same build, before it wakes.
    static engine::Node* Build(engine::Node* parent);

    // First time active: takes the node's click sound and resets.
    void Awake() override;
    // Each showing: resets and shows the instructions.
    void OnEnable() override;
    // Each hiding: resets, stops the timer and hides the banner.
    void OnDisable() override;

    // The start button: resets, hides the result area, shows the banner, notes the start
    // time and steps the timer every second, the first step at once; a measurement
    // already running is replaced.
    void OnStartCheck();
    // The count button: one more breath, shown at once, with a click.
    void OnCount();
    // One timer step; the hundredth, 99 s after the start, shows the verdict and ends the
    // measurement.
    void Timer();
    // Clears the count and the progress and shows the instructions.
    void Reset();

private:
    void ShowVerdict();
};

}  // namespace Halvex
