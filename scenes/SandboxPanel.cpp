/*
 * Reacts to the sandbox's buttons by writing straight to nodes held by reference, so the scene's
 * builder must set counter, status and cover before the first tap or the delayed call.
 */
#include "scenes/SandboxPanel.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

namespace scenes {

void SandboxPanel::Start() {
    Invoke(&SandboxPanel::ShowReady, 1.0f);
}

void SandboxPanel::OnTap() {
    ++taps_;
    counter->setText(engine::Format("Taps: {0}", taps_));
    engine::Log::Info(engine::Format("[Sandbox] tapped {0} times", taps_));
}

void SandboxPanel::OnShowCover() {
    cover->SetActive(true);
}
void SandboxPanel::OnCloseCover() {
    cover->SetActive(false);
}
void SandboxPanel::ShowReady() {
    status->setText("Ready");
}

}  // namespace scenes
