/*
 * Runs the guidance panel as a timed chain: Awake starts the intro tween, its completion schedules
 * MoveSlowHint, and that schedules GotOnNormalMode, which loads the scene "Normal" after the
 * button's slide. Counted from Awake the steps fall at about 1 s, 9 s and 189 s, with the load at
 * about 190 s. OnDisable cancels the scheduled calls, so hiding the panel ends the wait, while
 * MoreHint, called from outside, changes just the reticle flag and the text.
 */
#include "app/ar/DemonstrationPanelBehaviour.h"

#include "app/measure/AimPanel.h"
#include "app/shell/Global.h"
#include "app/tools/FlashLightUtils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/device/Application.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {

using engine::Vector3;

namespace {

constexpr const char* kSlowText = "移动过快或者环境太暗，请缓慢移动设备并根据请况打开闪光灯。";
constexpr const char* kNoPlaneText = "没有识别到平面，将进入普通测量模式!";
constexpr const char* kRecognisedText = "已识别到平面，识别的平面范围越大，测量效果越好。";

}  // namespace

void DemonstrationPanelBehaviour::Awake() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true, {}, {});

    // Only x and y start small; z keeps the node's own value until the tween brings the whole
    // scale to one.
    const Vector3 scale = show->localScale();
    show->setLocalScale({kIntroScale, kIntroScale, scale.z});
    device->SetActive(false);
    label->SetActive(false);
    flashLight->SetActive(false);
    // In the AR scene the torch is the camera's: the switch refuses there.
    if (auto* torch = GetComponent<FlashLightUtils>()) torch->setEnabled(!Global::bARMode);
    const engine::Ref<DemonstrationPanelBehaviour> self = this;
    engine::Tweens::Scale(show.get(), Vector3::one, kIntroSeconds).OnComplete([self] {
        if (self) self->OnIntroComplete();
    });

    aimPanel->bShow = false;
}

void DemonstrationPanelBehaviour::OnDisable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
    CancelInvoke();
}

void DemonstrationPanelBehaviour::MoreHint() {
    if (!node()->activeInHierarchy()) return;
    aimPanel->bShow = true;
    // The label may still be hidden by the intro; it shows this text once the intro ends.
    SetLabel(kRecognisedText);
}

void DemonstrationPanelBehaviour::OnIntroComplete() {
    device->SetActive(true);
    label->SetActive(true);
    Invoke(&DemonstrationPanelBehaviour::MoveSlowHint, kSlowHintDelay);
}

void DemonstrationPanelBehaviour::MoveSlowHint() {
    if (node()->activeInHierarchy()) {
        SetLabel(kSlowText);
        flashLight->SetActive(true);
        // Reachability stands in for the banner: online the button rests 330 - 193 = 137 pixels
        // higher than offline.
        const bool online = engine::Application::internetReachability() !=
                            engine::NetworkReachability::NotReachable;
        engine::Tweens::MoveY(flashLight.get(), online ? kFlashLightOnlineY : kFlashLightOfflineY,
                              kFlashLightInSeconds);
    }
    Invoke(&DemonstrationPanelBehaviour::GotOnNormalMode, kNormalModeDelay);
}

void DemonstrationPanelBehaviour::GotOnNormalMode() {
    if (!node()->activeInHierarchy()) return;
    SetLabel(kNoPlaneText);
    flashLight->SetActive(true);
    engine::Tweens::MoveY(flashLight.get(), kFlashLightOutY, kFlashLightOutSeconds).OnComplete([] {
        // Cleared before the load begins, so that whatever wakes in the new scene already reads
        // false.
        Global::bARMode = false;
        engine::SceneManager::LoadSceneAsync("Normal");
    });
}

void DemonstrationPanelBehaviour::SetLabel(const char* text) {
    label->GetComponent<engine::Text>()->setText(text);
}

}  // namespace Halvex
