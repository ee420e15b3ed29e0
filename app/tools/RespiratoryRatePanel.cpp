/*
 * Counts taps while a repeating timer fills a bar, then turns the count into a rate and a verdict.
 * OnStartCheck clears the state, notes the clock and starts Timer; OnCount only raises the count;
 * the last Timer step stops the timer and calls ShowVerdict. The timer decides when a measurement
 * ends, but the rate is worked out from the clock, so late steps do not distort it. Reset is the
 * shared way back to the start, and its callers deal with the timer and the result area
 * themselves.
 */
#include "app/tools/RespiratoryRatePanel.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "app/shell/UiBuilder.h"
#include "app/tools/SelfTestLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/device/Clock.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {
namespace {

constexpr float kStepSeconds = 1;
constexpr int kInstructionsFontSize = 32;
constexpr int kVerdictFontSize = 60;
constexpr int kSlowBelow = 12;
constexpr int kFastAbove = 20;

// Truncates as the app's cast does for any sane elapsed time; a phone clock set back
// during the measurement can leave nothing or less between the two readings, and that
// must not be undefined behaviour.
int TruncateRate(double rate) {
    // No taps and no elapsed time make 0 / 0, which is NaN; it fails every comparison below and
    // would reach the cast.
    if (std::isnan(rate)) return 0;
    // Taps over zero elapsed time give infinity, which ends here and reads as too fast.
    if (rate >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rate <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rate);
}

}  // namespace

using engine::Node;

// --- Building ---

Node* RespiratoryRatePanel::Build(Node* parent) {
    Node* root = MakeFill(parent, "RespiratoryRatePanel");
    auto* click = root->AddComponent<engine::AudioSource>();
    click->setPlayOnAwake(false);
    click->setClip(engine::AudioClip::Load("Sounds/Click"));
    auto* panel = root->AddComponent<RespiratoryRatePanel>();

    const SelfTestParts parts = MakeSelfTestLayout(root, {"BarText",
                                                          "0",
                                                          {0.3f, 0.8f, 0.4f, 1},
                                                          "开始测量",
                                                          "CountButton",
                                                          "计数",
                                                          kInstructions,
                                                          kInstructionsFontSize,
                                                          kVerdictFontSize});
    panel->barText = parts.readout;
    panel->bar = parts.bar;
    // The handlers hold the bare panel pointer, so the buttons must not fire after the panel is
    // gone.
    parts.start->onClick.Add([panel] { panel->OnStartCheck(); });
    parts.action->onClick.Add([panel] { panel->OnCount(); });
    panel->resultPanel = parts.resultPanel;
    panel->resultText = parts.resultText;
    return root;
}

// --- Lifecycle ---

void RespiratoryRatePanel::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    assert(audioSource && "RespiratoryRatePanel needs an AudioSource on its node");
    // Reset asserts the scene references, so they must be filled before the panel wakes.
    Reset();
}

void RespiratoryRatePanel::OnEnable() {
    Reset();
    // Reset writes the instructions but leaves the area's visibility alone, and a start may have
    // hidden it.
    resultPanel->SetActive(true);
}

void RespiratoryRatePanel::OnDisable() {
    Reset();
    CancelInvoke(&RespiratoryRatePanel::Timer);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

// --- Handlers ---

void RespiratoryRatePanel::OnStartCheck() {
    // Also drops taps made before the start, which would otherwise count towards the rate.
    Reset();
    resultPanel->SetActive(false);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
    startTime = engine::Clock::Now();
    // Two timers at once would finish in half the time.
    CancelInvoke(&RespiratoryRatePanel::Timer);
    InvokeRepeating(&RespiratoryRatePanel::Timer, /*delay=*/0, kStepSeconds);
}

// Taps after the verdict still change the number on show, but not the verdict; the next Reset
// clears them.
void RespiratoryRatePanel::OnCount() {
    ++count;
    barText->setText(engine::ToString(count));
    audioSource->Play();
}

void RespiratoryRatePanel::Timer() {
    ++progress;
    // Both operands are cast because integer division would give 0 until the last step; step 25 of
    // 100 fills 0.25.
    bar->setFillAmount(static_cast<float>(progress) / static_cast<float>(kSteps));
    if (progress < kSteps) return;
    // Without this the timer would run on past kSteps and work out a new, lower rate every second.
    CancelInvoke(&RespiratoryRatePanel::Timer);
    ShowVerdict();
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

void RespiratoryRatePanel::Reset() {
    assert(bar && barText && resultPanel && resultText &&
           "RespiratoryRatePanel needs its scene parts");
    count = 0;
    progress = 0;
    bar->setFillAmount(0);
    barText->setText("0");
    // These lines undo the size, fitting and colour a verdict leaves behind, so the instructions
    // look the same each time.
    resultText->setFontSize(kInstructionsFontSize);
    resultText->setBestFit(false);
    resultText->setColor(engine::Color::white);
    resultText->setText(kInstructions);
}

// --- Verdict ---

void RespiratoryRatePanel::ShowVerdict() {
    const double elapsed = engine::Clock::Now().SecondsSince(startTime);
    resultPanel->SetActive(true);
    resultText->setFontSize(kVerdictFontSize);
    resultText->setBestFit(true);
    // With 99 s elapsed, 25 taps give 1500 / 99 = 15.15, so 15. Truncation comes before the
    // comparisons: 34 taps give 20.6, which counts as 20 and is normal, while 35 give 21 and are
    // too fast. At the low end 20 taps give 12, normal, and 19 give 11, too slow.
    const int rate = TruncateRate(static_cast<double>(count * 60) / elapsed);
    if (rate < kSlowBelow) {
        resultText->setText(engine::Format(kSlowFormat, rate));
        resultText->setColor(engine::Color::yellow);
    } else if (rate > kFastAbove) {
        resultText->setText(engine::Format(kFastFormat, rate));
        resultText->setColor(engine::Color::white);
    } else {
        resultText->setText(engine::Format(kNormalFormat, rate));
        resultText->setColor(engine::Color::white);
    }
}

}  // namespace Halvex
