/*
 * Hooks the phone's overlays into the engine's draw phase: every run of the callback rebuilds the
 * app's draw list, then appends the overlays on top.
 */
#include "hosts/common/PhoneFrame.h"

#include "hosts/common/AppHost.h"

namespace hosts {

PhoneFrame::PhoneFrame(AppHost& host) : host_(host), overlays_(host.ads(), host.webPage()) {
    Attach();
}

PhoneFrame::~PhoneFrame() {
    // The callback holds `this`, so it must be gone before the frame is.
    host_.engine().SetDrawCallback(nullptr);
}

void PhoneFrame::Attach() {
    host_.engine().SetDrawCallback([this] { Build(); });
    Build();
}

void PhoneFrame::Build() {
    builder_.Build(list_);
    overlays_.AddTo(list_);
}

}  // namespace hosts
