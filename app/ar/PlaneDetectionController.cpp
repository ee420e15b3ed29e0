/*
 * Watches a PlaneManager on the same node for its first plane and switches it on and off. Update
 * polls the tracked count until the notice is given; TogglePlaneDetection flips the manager and
 * passes the new state on to SetAllPlanesActive and the label.
 */
#include "app/ar/PlaneDetectionController.h"

#include <cassert>

#include "app/ar/PlaneManager.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace Halvex {

void PlaneDetectionController::Awake() {
    planeManager_ = GetComponent<PlaneManager>();
}

void PlaneDetectionController::Update() {
    if (!planeManager_ || bNotify) return;
    // A plane found before onRecognized is set is not lost, as the test repeats each frame.
    if (planeManager_->trackablesCount() > 0 && onRecognized) {
        onRecognized();
        bNotify = true;
    }
}

void PlaneDetectionController::TogglePlaneDetection() {
    assert(planeManager_ && "the plane manager sits on the same node");
    planeManager_->setEnabled(!planeManager_->enabled());
    const bool detecting = planeManager_->enabled();
    SetAllPlanesActive(detecting);
    if (m_TogglePlaneDetectionText) {
        m_TogglePlaneDetectionText->setText(detecting ? kDisableText : kEnableText);
    }
}

void PlaneDetectionController::SetAllPlanesActive(bool value) {
    if (!planeManager_) return;
    for (const engine::Ref<engine::Node>& plane : planeManager_->trackables()) {
        if (plane) plane->SetActive(value);
    }
}

}  // namespace Halvex
