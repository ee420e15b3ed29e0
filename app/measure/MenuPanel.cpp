// MenuPanel: start-up, the per-frame label and the measuring flow.
//
// Sections: start-up · measuring buttons · other entry points · event handlers · buttons.

#include "app/measure/MenuPanel.h"

#include "app/measure/HintPanel.h"
#include "app/measure/Nodes.h"
#include "app/shell/Dialog.h"
#include "app/shell/Global.h"
#include "app/shell/LongPressButton.h"
#include "app/tools/GpsPanel.h"
#include "app/tools/MapPanel.h"
#include "app/tools/Protractor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {

using engine::Node;
using engine::Vector3;

namespace {

void SetShown(const engine::Ref<Node>& node, bool shown) {
    node->SetActive(shown);
}

bool IsShown(const engine::Ref<Node>& node) {
    return node->activeSelf();
}

}  // namespace

// --- Start-up ---

void MenuPanel::Start() {
    toolsPanel->setLocalScale(Vector3::zero);
    SetShown(toolsPanel, false);
    SetShown(settingPanel, false);

    // Must be found before the first SetResult, which writes through it without a null check.
    textBehaviour = resultText->GetComponent<engine::Text>();
    if (Global::bARMode) {
        SetResult(SelectionTitle(MeasureType::Length));
        measureType = MeasureType::Length;
        if (measureMethod) measureMethod->SetMeasureType(MeasureType::Length);
    } else {
        // Without AR no point can be measured in space, so the screen opens on the level tool
        // instead of Length.
        if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
        SetResult(SelectionTitle(MeasureType::Level));
        measureType = MeasureType::Level;
        if (measureMethod) measureMethod->SetMeasureType(MeasureType::Level);
        OnTools(static_cast<int>(MeasureType::Level));
    }

    // Set after the mode is chosen, so both modes begin with add enabled, OK disabled and the
    // height buttons hidden.
    SetShown(incButton, false);
    SetShown(decButton, false);
    SetButtonEnabled(addButton.get(), true);
    SetButtonEnabled(okButton.get(), false);
    audioSource = GetComponent<engine::AudioSource>();

    // The nodes and the map panel live in this scene and go with it; only the selector's
    // event is class-wide.
    const engine::Ref<MenuPanel> self = this;
    // Each handler tests `self` when it runs, so an event raised after the panel has gone does
    // nothing.
    if (nodesBehaviour) {
        nodesBehaviour->RadiusEvent.Add([self](float r) {
            if (self) self->NodesBehaviour_RadiusEvent(r);
        });
        nodesBehaviour->AreaEvent.Add([self](float area) {
            if (self) self->NodesBehaviour_AreaEvent(area);
        });
        nodesBehaviour->VolumeEvent.Add([self](float v) {
            if (self) self->NodesBehaviour_VolumeEvent(v);
        });
        nodesBehaviour->ErrorHintEvent.Add([self] {
            if (self) self->NodesBehaviour_ErrorHintEvent();
        });
        nodesBehaviour->NoCircleEvent.Add([self] {
            if (self) self->NodesBehaviour_NoCircleEvent();
        });
    }
    auto setTitle = [self](const std::string& title) {
        if (self) self->SetResult(title);
    };
    gpsPanel->GetComponent<MapPanel>()->UpdateTitleEvent.Add(setTitle);
    if (auto* protractor = levelPanel->GetComponent<Protractor>()) {
        protractor->UpdateTitleEvent.Add(setTitle);
    }
    // The subscription is kept in a member because this static event outlives the panel.
    methodSubscription_ = MeasureMethod::onMeausreMethodEvent.Subscribe([self](Method method) {
        if (self) self->MeasureMethod_onMeausreMethodEvent(method);
    });
}

void MenuPanel::Update() {
    // While measuring, this overwrites the result line every frame, so a final result or title
    // stays only once bMeasuring is false. The GPS area is left out; its titles arrive through the
    // map panel's UpdateTitleEvent.
    if (bMeasuring && measureType != MeasureType::GpsArea) SetResult(nodesBehaviour->length);
    // Copied every frame, so that the method cannot be switched by its buttons in the middle of a
    // measurement.
    if (measureMethod) measureMethod->bMeasuring = bMeasuring;
}

// --- Measuring buttons ---

void MenuPanel::OnAddButton() {
    bMeasuring = true;
    if (measureType != MeasureType::GpsArea) {
        nodesBehaviour->Add(measureMethod->method);
        // A tap that found no point starts nothing; the nodes have shown the error hint.
        if (nodesBehaviour->GetPointCount() == 0) {
            // Dropping the flag again keeps Update from showing a length. The early return also
            // leaves the buttons and the tutorial step as they were, so the user can simply tap
            // again.
            bMeasuring = false;
            PlayClick();
            return;
        }
        switch (measureType) {
            case MeasureType::Length:
                SetButtonEnabled(addButton.get(), true);
                SetButtonEnabled(okButton.get(), true);
                break;
            case MeasureType::Height:
                SetButtonEnabled(addButton.get(), false);
                SetButtonEnabled(okButton.get(), true);
                SetHeightButtons(true);
                // The top moves only by the raise and lower buttons from here on.
                SetHeightMethod(Method::none);
                break;
            case MeasureType::Area:
            case MeasureType::Circle:
            case MeasureType::Volume:
                // A polygon or a circle needs three points: after the second tap OK is still
                // disabled, after the third it is enabled.
                SetButtonEnabled(okButton.get(), nodesBehaviour->GetPointCount() >= 3);
                break;
            default:
                break;
        }
    }
    PlayClick();
    // Tutorial order: method button, add, then OK; for Height the raise and lower hints come
    // between add and OK. The visible hint is itself the record of the current step, so each
    // handler advances only from its own.
    if (IsShown(addBtnHint)) {
        SetShown(addBtnHint, false);
        SetShown(measureType == MeasureType::Height ? incBtnHint : okBtnHint, true);
    }
}

// Ends the measurement, or for Volume one of its two phases. bMeasuring falls in the same call as
// End, so the next Update does not write a length over the result.
void MenuPanel::OnEndButton() {
    bool baseDone = false;  // the first End of a volume keeps the tutorial going
    if (measureType != MeasureType::GpsArea) {
        nodesBehaviour->End();
        switch (measureType) {
            case MeasureType::Length:
            case MeasureType::Area:
            case MeasureType::Circle:
                SetButtonEnabled(addButton.get(), true);
                SetButtonEnabled(okButton.get(), false);
                break;
            case MeasureType::Height:
                SetButtonEnabled(addButton.get(), true);
                SetButtonEnabled(okButton.get(), false);
                SetHeightButtons(false);
                SetHeightMethod(Method::aim);
                break;
            case MeasureType::Volume:
                // bVolumeMeasureOK tells the two Ends of a volume apart. First End: it is false,
                // so baseDone is true, add goes off, OK stays on and the flag becomes true. Second
                // End: baseDone is false, add comes back, OK goes off and the flag is false again,
                // ready for the next volume.
                baseDone = !bVolumeMeasureOK;
                SetButtonEnabled(addButton.get(), !baseDone);
                SetButtonEnabled(okButton.get(), baseDone);
                bVolumeMeasureOK = baseDone;
                break;
            default:
                break;
        }
        // Any End but that of a volume's base completes the tutorial.
        if (!baseDone) bShowHint = false;
    }
    bMeasuring = false;
    PlayClick();
    if (IsShown(okBtnHint)) SetShown(okBtnHint, false);

    // Reached with bShowHint still set only after the base of a volume, since the second End has
    // just cleared it. The OK hint hidden above then returns with the text for the height phase.
    if (bShowHint && measureType == MeasureType::Volume) {
        SetShown(okBtnHint, bVolumeMeasureOK);
        if (bVolumeMeasureOK) {
            okBtnHint->GetComponentInChildren<engine::Text>(true)->setText(kVolumeHeightHint);
        }
    }
}

void MenuPanel::OnDeleteButton() {
    // Counts every tap, whatever the tool and whether or not there was anything to delete.
    ++deleteCount;
    nodesBehaviour->Delete();
    // Also clears bMeasuring, without which Update would replace the title set below.
    ResetButtons();
    // Otherwise the next End of a volume would read a base that Delete has removed.
    ReturnToBasePhase();
    // A null title leaves the result line alone. The GPS clearing sits inside this test, so it
    // depends on DeleteTitle returning a title for GpsArea.
    if (const char* title = DeleteTitle(measureType)) {
        SetResult(title);
        if (measureType == MeasureType::GpsArea) gpsPanel->GetComponent<GpsPanel>()->Clear();
    }
    PlayClick();
    // True at the 4th, 8th, 12th tap and so on. If no ad is ready at that tap, the next chance is
    // four taps later.
    if ((deleteCount & 3) == 0 && TovelMob::IsFullscreenVideoAdAvailable()) {
        TovelMob::ShowFullscreenVideoAd();
    }
}

void MenuPanel::OnIncButton() {
    PlayClick();
    nodesBehaviour->IncHeight();
    // Moves the tutorial from the raise hint to the lower hint; later calls find the hint hidden
    // and only change the height.
    if (IsShown(incBtnHint)) {
        SetShown(incBtnHint, false);
        SetShown(decBtnHint, true);
    }
}

void MenuPanel::OnDecButton() {
    PlayClick();
    nodesBehaviour->DecHeight();
    if (IsShown(decBtnHint)) {
        SetShown(decBtnHint, false);
        SetShown(okBtnHint, true);
    }
}

void MenuPanel::OnSettingButton() {
    SetShown(settingPanel, true);
}

void MenuPanel::OnBackButton() {
    engine::SceneManager::LoadScene("Start");
}

// --- Other entry points ---

void MenuPanel::SetResult(const std::string& val) {
    textBehaviour->setText(val);
}

void MenuPanel::SetResult(float val) {
    SetResult(LengthText(val));
}

// Every call makes a new dialog under the panel's node, so two messages in a row give two dialogs.
void MenuPanel::ShowDialog(const std::string& msg) {
    Node* dialog = engine::Instantiate(dialogTemplate, node());
    dialog->setLocalScale(Vector3::one);
    // The template is anchored to its parent's corners, so this covers the screen.
    dialog->setOffsetMin({0, 0});
    dialog->setOffsetMax({0, 0});
    dialog->GetComponent<Dialog>()->Show(msg, kDialogTitle, Dialog::MB_OK);
}

void MenuPanel::ReceiveMessage(const std::string& msg) {
    engine::Log::Info("ReceiveMessage");
    SetResult(msg);
}

// Returns to the state before the first point, except for the volume phase, which
// ReturnToBasePhase resets. Height also needs its method back, because the first Add set it to
// none.
void MenuPanel::ResetButtons() {
    SetButtonEnabled(addButton.get(), true);
    SetButtonEnabled(okButton.get(), false);
    if (measureType == MeasureType::Height) {
        SetHeightButtons(false);
        SetHeightMethod(Method::aim);
    }
    bMeasuring = false;
}

// --- Event handlers ---

void MenuPanel::NodesBehaviour_RadiusEvent(float r) {
    SetResult(RadiusText(r));
}

void MenuPanel::NodesBehaviour_AreaEvent(float area) {
    SetResult(AreaText(area));
}

void MenuPanel::NodesBehaviour_VolumeEvent(float v) {
    SetResult(VolumeText(v));
}

void MenuPanel::NodesBehaviour_ErrorHintEvent() {
    // Passes the method held by the nodes, so the hint fits the way they take points.
    hintPanel->GetComponent<HintPanel>()->ShowErrorHint(nodesBehaviour->method);
}

void MenuPanel::NodesBehaviour_NoCircleEvent() {
    Global::MakeToast(kNoCircleToast);
    // Puts the circle prompt back in place of the last live length.
    SetResult(SelectionTitle(MeasureType::Circle));
}

// The method itself is not needed: any accepted tap on a method button completes this tutorial
// step, even if the method stays the same.
void MenuPanel::MeasureMethod_onMeausreMethodEvent(Method) {
    SetShown(measureBtnHint, false);
    if (bShowHint) SetShown(addBtnHint, true);
}

// --- Buttons ---

void MenuPanel::SetButtonEnabled(Node* button, bool enabled) {
    button->GetComponent<engine::Button>()->setInteractable(enabled);
    button->GetComponent<engine::Image>()->setColor(enabled ? engine::Color::white
                                                            : engine::Color::grey);
}

void MenuPanel::SetHeightButtons(bool shown) {
    for (const engine::Ref<Node>& button : {incButton, decButton}) {
        SetShown(button, shown);
        // The long-press component is switched along with the node's visibility, so both must go
        // through here to stay in step.
        button->GetComponent<LongPressButton>()->setEnabled(shown);
        button->GetComponent<engine::Image>()->setColor(shown ? engine::Color::white
                                                              : engine::Color::grey);
    }
}

// Writes the field directly, so UpdateUI must follow to match the buttons and the reticle: `none`
// stops the reticle while the height is adjusted, `aim` starts it again. The nodes keep their own
// copy, which has to change with it.
void MenuPanel::SetHeightMethod(Method method) {
    measureMethod->method = method;
    measureMethod->UpdateUI();
    nodesBehaviour->method = method;
}

// The panel's flag and the nodes' flag describe the same phase and must fall together. With only
// one cleared, the panel could take the next End for a base while the nodes still held the area as
// done.
void MenuPanel::ReturnToBasePhase() {
    bVolumeMeasureOK = false;
    if (nodesBehaviour) nodesBehaviour->bAreaCalcOK = false;
}

// Needs the audio source found in Start and a clip at index kClickClip.
void MenuPanel::PlayClick() {
    audioSource->PlayOneShot(audioClips[kClickClip]);
}

}  // namespace Halvex
