#include "hosts/common/PhoneFrame.h"

#include "hosts/common/AppHost.h"
#include "hosts/overlays/PhoneOverlays.h"

namespace hosts {

PhoneFrame::PhoneFrame(AppHost& host) : host_(host), showPlanes_(host.showPlanes()) {
    host_.overlays().StartDrawing();
    Attach();
}

PhoneFrame::~PhoneFrame() {
    // Only the frame that holds the draw phase lets it go: another may have taken it since
    // (the window's screen, back from a script's pictures), and its list must stay fresh.
    if (host_.listingFrame() != this) return;
    host_.engine().SetDrawCallback(nullptr);
    host_.SetListingFrame(nullptr);
}

void PhoneFrame::Attach() {
    host_.engine().SetDrawCallback([this] { Build(); });
    host_.SetListingFrame(this);
    Build();
}

void PhoneFrame::Relist() {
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
