/*
 * Runs a timed tone sweep and turns two button presses into a frequency range. OnStartCheck zeroes
 * the state and schedules PlaySound, which raises freq once a second and sends it to the player;
 * OnMark copies the current freq into firstFreq, then into secondFreq, and the second mark ends
 * the sweep. In all three fields 0 means not set. The pending PlaySound and Reset calls are state
 * too: hiding drops the first and schedules the second, and showing drops that one.
 */
#include "app/tools/HearingPanel.h"

#include <cassert>

#include "app/shell/UiBuilder.h"
#include "app/tools/SelfTestLayout.h"
#include "engine/core/Node.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {
namespace {

constexpr const char* kPlayerClass = "com.quirna.sinwaveplay.SinWavePlay";
constexpr float kStepSeconds = 1;
constexpr float kResetDelay = 2;
constexpr int kInstructionsFontSize = 32;
constexpr int kFailureFontSize = 60;
constexpr int kRangeFontSize = 45;
// Below 10 a tenth truncates to 0, so a sweep starting there could not climb by itself.
constexpr int kFirstTone = 20;

}  // namespace

using engine::Node;

// --- Building ---

Node* HearingPanel::Build(Node* parent) {
    Node* root = MakeFill(parent, "HearingPanel");
    auto* panel = root->AddComponent<HearingPanel>();

    const SelfTestParts parts = MakeSelfTestLayout(root, {"FreqText",
                                                          "0Hz",
                                                          {0.2f, 0.6f, 1, 1},
                                                          "开始测试",
                                                          "HearingButton",
                                                          kHearLabel,
                                                          kInstructions,
                                                          kInstructionsFontSize,
                                                          kFailureFontSize});
    panel->freqText = parts.readout;
    panel->bar = parts.bar;
    parts.start->onClick.Add([panel] { panel->OnStartCheck(); });
    parts.action->onClick.Add([panel] { panel->OnMark(); });
    panel->hearingButtonText = ButtonLabel(parts.action);
    panel->resultPanel = parts.resultPanel;
    panel->resultText = parts.resultText;
    return root;
}

// --- Lifecycle ---

void HearingPanel::Start() {
    obj = platform::android::JavaObject::Create(kPlayerClass);
    // PlaySound clamps to these; while both are still 0, its first tone would already count as
    // past the top.
    minFreq = obj.Call<int>("GetMinFrequency");
    maxFreq = obj.Call<int>("GetMaxFrequency");
    Reset();
}

void HearingPanel::OnEnable() {
    CancelInvoke(&HearingPanel::Reset);
    Reset();
    // Reset leaves the panel's visibility alone, and a started sweep had hidden it.
    resultPanel->SetActive(true);
}

void HearingPanel::OnDisable() {
    CancelInvoke(&HearingPanel::PlaySound);
    // The last tone sounds on until then.
    Invoke(&HearingPanel::Reset, kResetDelay);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

void HearingPanel::OnDestroy() {
    if (obj && IsInvoking(&HearingPanel::Reset)) obj.Call("Stop");
}

// --- Handlers ---

void HearingPanel::OnStartCheck() {
    resultPanel->SetActive(false);
    freq = 0;
    firstFreq = 0;
    secondFreq = 0;
    hearingButtonText->setText(kHearLabel);
    ShowFrequency();
    // Two sweeps at once would step twice a second.
    CancelInvoke(&HearingPanel::PlaySound);
    InvokeRepeating(&HearingPanel::PlaySound, kStepSeconds, kStepSeconds);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
}

void HearingPanel::OnMark() {
    if (firstFreq == 0) {
        firstFreq = freq;
        hearingButtonText->setText(kCannotHearLabel);
        return;
    }
    // Keeps a finished range from being overwritten; OnStartCheck and Reset clear the mark.
    if (secondFreq != 0) return;
    secondFreq = freq;
    hearingButtonText->setText(kHearLabel);
    ShowResult(engine::Format(kRangeFormat, firstFreq, secondFreq), kRangeFontSize);
    StopSweep();
}

void HearingPanel::PlaySound() {
    if (freq == 0) {
        freq = kFirstTone;
    } else {
        // The step is a single-precision tenth, truncated: 30 Hz goes up by 3, 94 Hz by 9.
        freq += static_cast<int>(static_cast<float>(freq) * 0.1f);
    }
    // If the player's lowest tone is 50 Hz, the first tone of 20 becomes 50 and the next is 55.
    if (freq < minFreq) {
        freq = minFreq;
    } else if (freq > maxFreq) {
        // With a top of 20000, 19000 steps to 20900 and fails without being played; a step landing
        // exactly on 20000 still plays. The return skips ShowFrequency, so the readout keeps the
        // last tone played.
        freq = maxFreq;
        ShowResult(kFailure, kFailureFontSize);
        StopSweep();
        return;
    }
    obj.Call("Play", freq);
    ShowFrequency();
}

void HearingPanel::Reset() {
    assert(bar && freqText && resultPanel && hearingButtonText && resultText &&
           "HearingPanel needs its scene parts");
    // OnEnable can get here before Start has made the player.
    if (obj) obj.Call("Stop");
    freq = 0;
    firstFreq = 0;
    secondFreq = 0;
    ShowFrequency();
    hearingButtonText->setText(kHearLabel);
    resultText->setFontSize(kInstructionsFontSize);
    resultText->setBestFit(false);
    resultText->setText(kInstructions);
}

// --- Display ---

void HearingPanel::StopSweep() {
    // Reached from inside PlaySound too, where the repeating call cancels itself.
    obj.Call("Stop");
    CancelInvoke(&HearingPanel::PlaySound);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

void HearingPanel::ShowResult(const std::string& text, int fontSize) {
    resultPanel->SetActive(true);
    resultText->setFontSize(fontSize);
    // Reset switches this off again for the instructions.
    resultText->setBestFit(true);
    resultText->setText(text);
}

// An empty bar and "0Hz" before the first tone.
void HearingPanel::ShowFrequency() {
    // The zero case keeps the bar from going negative and, before the range is read, from dividing
    // 0 by 0. With a range of 20 to 220 Hz, 120 Hz fills half the bar.
    bar->setFillAmount(freq == 0 ? 0.0f
                                 : static_cast<float>(freq - minFreq) /
                                       static_cast<float>(maxFreq - minFreq));
    freqText->setText(engine::ToString(freq) + "Hz");
}

}  // namespace Halvex
