#include "hosts/common/PhoneFrame.h"

#include "hosts/common/AppHost.h"
#include "hosts/overlays/PhoneOverlays.h"

namespace hosts {

PhoneFrame::PhoneFrame(AppHost& host) : host_(host), showPlanes_(host.showPlanes()) {
    host_.overlays().StartDrawing();
    Attach();
}

PhoneFrame::~PhoneFrame() {
    host_.engine().SetDrawCallback(nullptr);
}

void PhoneFrame::Attach() {
    host_.engine().SetDrawCallback([this] { Build(); });
    Build();
}

void PhoneFrame::SetShowPlanes(bool show) {
    if (show == showPlanes_) return;
    showPlanes_ = show;
    Build();
}

void PhoneFrame::Build() {
    builder_.Build(list_);
    if (showPlanes_) planes_.AddTo(list_);
    host_.overlays().AddTo(list_);
}

}  // namespace hosts
