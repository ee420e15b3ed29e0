#include "hosts/common/PhoneFrame.h"

#include "hosts/common/AppHost.h"
#include "hosts/overlays/PhoneOverlays.h"

namespace hosts {

PhoneFrame::PhoneFrame(AppHost& host) : host_(host) {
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

void PhoneFrame::Build() {
    builder_.Build(list_);
    host_.overlays().AddTo(list_);
}

}  // namespace hosts
