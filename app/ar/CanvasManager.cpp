/*
 * Runs a one-way chain of timed steps: Awake sets the starting panels and subscribes, the first
 * plane event schedules Continue, and Continue schedules ShowDefaultHint.
 */
#include "app/ar/CanvasManager.h"

#include "app/ar/DemonstrationPanelBehaviour.h"
#include "app/ar/WorldARController.h"
#include "app/measure/MenuPanel.h"
#include "engine/core/Node.h"
#include "mob/TovelMob.h"

namespace Halvex {

void CanvasManager::Awake() {
    demonstrationPanel->SetActive(true);
    aimPanel->SetActive(true);
    menuPanel->SetActive(false);
    levelPanel->SetActive(false);

    const engine::Ref<CanvasManager> self = this;
    planeSubscription_ = worldARController->RecogizedPlaneEvent.Subscribe([self] {
        if (self) self->RecogizedPlaneDelegate();
    });
}

void CanvasManager::RecogizedPlaneDelegate() {
    // Once is enough: the controller raises the event at every fixed step while planes exist.
    planeSubscription_.Reset();
    // Must come before Continue, since MoreHint acts only while the guidance panel is active.
    demonstrationPanel->GetComponent<DemonstrationPanelBehaviour>()->MoreHint();
    Invoke(&CanvasManager::Continue, kContinueDelay);
}

void CanvasManager::Continue() {
    // Hiding the guidance also cancels its pending steps, so its timed move to the scene "Normal"
    // cannot interrupt measuring.
    demonstrationPanel->SetActive(false);
    aimPanel->SetActive(true);
    menuPanel->SetActive(true);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
    Invoke(&CanvasManager::ShowDefaultHint, kDefaultHintDelay);
}

void CanvasManager::ShowDefaultHint() {
    menuPanel->GetComponent<MenuPanel>()->ShowHint(MeasureType::Length);
}

}  // namespace Halvex
