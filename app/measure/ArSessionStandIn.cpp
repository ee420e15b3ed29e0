/*
 * Brings up the AR session and drives it once a frame. Start reaches Connect directly or through
 * the permission answer, and Connect goes through create, configure and resume, stopping at the
 * first failure. The first plane then sets off two delayed calls, ShowMenu and after it
 * ShowDefaultHint. session_ stays empty until creation succeeds, so Update and OnApplicationPause
 * test it first.
 */
#include "app/measure/ArSessionStandIn.h"

#include <string>

#include "app/measure/MenuPanel.h"
#include "engine/core/Node.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "mob/TovelMob.h"
#include "platform/ar/ArCallbackQueue.h"
#include "platform/ar/ArCameraPermission.h"
#include "platform/ar/ArSession.h"

namespace Halvex {

using platform::ar::ArSession;
using platform::ar::ArStatus;

namespace {

void Fail(const char* step, ArStatus status) {
    engine::Log::Warning(std::string("[ArSessionStandIn] ") + step +
                         " failed: " + platform::ar::ArStatusName(status));
}

}  // namespace

ArSessionStandIn::ArSessionStandIn() = default;

// The session stops with its owner.
ArSessionStandIn::~ArSessionStandIn() = default;

void ArSessionStandIn::Start() {
    if (platform::ar::ArCameraPermission::isGranted()) {
        Connect();
        return;
    }
    // The answer can come after this component is gone, so the callback holds a Ref and tests it
    // before connecting.
    const engine::Ref<ArSessionStandIn> self = this;
    platform::ar::ArCameraPermission::request([self](bool allGranted) {
        if (!self) return;
        if (allGranted) {
            self->Connect();
        } else {
            engine::Log::Warning("[ArSessionStandIn] camera permission refused");
        }
    });
}

void ArSessionStandIn::Update() {
    // Comes before the session check, so queued work is also run while there is no session yet.
    platform::ar::ArCallbackQueue::runPending();
    if (!session_ || !session_->isRunning()) return;
    session_->update();
    // The flag is never reset, so the menu is scheduled once although the plane list stays filled
    // in later frames.
    if (!planeFound_ && !session_->allPlanes().empty()) {
        planeFound_ = true;
        Invoke(&ArSessionStandIn::ShowMenu, kMenuDelay);
    }
}

void ArSessionStandIn::OnApplicationPause(bool paused) {
    if (!session_) return;
    const ArStatus status = paused ? session_->pause() : session_->resume();
    if (status != ArStatus::Success) Fail(paused ? "pause" : "resume", status);
}

void ArSessionStandIn::Connect() {
    platform::ar::ArSessionCreation made = ArSession::create();
    if (made.status != ArStatus::Success) {
        Fail("create", made.status);
        return;
    }
    session_ = std::move(made.session);
    if (const ArStatus status = session_->configure({}); status != ArStatus::Success) {
        Fail("configure", status);
        return;
    }
    if (const ArStatus status = session_->resume(); status != ArStatus::Success) {
        Fail("resume", status);
        return;
    }
    session_->setCameraTextureNameAuto();
    session_->setDisplayGeometry(engine::Screen::width(), engine::Screen::height());
}

void ArSessionStandIn::ShowMenu() {
    menuPanel->SetActive(true);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
    // Counted from the first plane, the hint comes after about 3 s: 2 s to the menu and 1 s more
    // from here.
    Invoke(&ArSessionStandIn::ShowDefaultHint, kHintDelay);
}

void ArSessionStandIn::ShowDefaultHint() {
    menuPanel->GetComponent<MenuPanel>()->ShowHint(MeasureType::Length);
}

}  // namespace Halvex
