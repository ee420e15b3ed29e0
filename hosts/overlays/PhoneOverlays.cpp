/*
 * Keeps a fixed back-to-front stack: one ascending pass advances and draws it, and descending
 * passes look for whichever overlay takes a touch, the back key or the wheel. Touch has memory:
 * Down stores its taker in finger_, Drag and Up go to that overlay wherever the finger has moved
 * since, and Up clears it. Back and Wheel keep no such state and search the stack afresh at each
 * call.
 */
#include "hosts/overlays/PhoneOverlays.h"

#include "hosts/overlays/MapOverlay.h"
#include "hosts/overlays/NetworkAdOverlay.h"
#include "hosts/overlays/ToastOverlay.h"
#include "hosts/overlays/WebPageOverlay.h"

namespace hosts {

PhoneOverlays::PhoneOverlays(platform::android::toutiao::AdNetwork& ads, WebPage& web) {
    auto toast = std::make_unique<ToastOverlay>();
    // The plain pointer is taken before ownership moves into the list; the toast stays at its heap
    // address however the vector grows.
    toast_ = toast.get();
    overlays_.push_back(std::make_unique<WebPageOverlay>(web));
    overlays_.push_back(std::make_unique<MapOverlay>());
    overlays_.push_back(std::make_unique<FullScreenAdOverlay>(ads));
    overlays_.push_back(std::make_unique<InterstitialOverlay>(ads));
    overlays_.push_back(std::move(toast));
}

PhoneOverlays::~PhoneOverlays() = default;

void PhoneOverlays::AddTo(engine::DrawList& list) {
    for (const auto& o : overlays_) {
        // Hidden overlays advance too: a toast becomes shown only once its own Advance has read
        // the records.
        o->Advance();
        if (o->shown()) o->Draw(list);
    }
}

void PhoneOverlays::StartDrawing() {
    toast_->SkipShown();
}

// Top first, by reverse iterators: clang 14, which builds the fuzz programs, cannot compile
// libstdc++ 12's views::reverse over this list.
Overlay* PhoneOverlays::CoveringAt(engine::Vector2 at) const {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        const auto& o = *it;
        if (o->Covers(at)) return o.get();
    }
    return nullptr;
}

bool PhoneOverlays::Down(engine::Vector2 at) {
    finger_ = CoveringAt(at);
    if (finger_) finger_->Down(at);
    return finger_ != nullptr;
}

bool PhoneOverlays::Drag(engine::Vector2 delta) {
    if (finger_) finger_->Drag(delta);
    return finger_ != nullptr;
}

bool PhoneOverlays::Up(engine::Vector2 at) {
    Overlay* finger = finger_;
    // Cleared before the overlay's Up runs, so that call already finds no finger down.
    finger_ = nullptr;
    if (finger) finger->Up(at);
    return finger != nullptr;
}

std::string PhoneOverlays::Covering(engine::Vector2 at) const {
    const Overlay* o = CoveringAt(at);
    return o ? o->name() : std::string();
}

bool PhoneOverlays::Back() {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        const auto& o = *it;
        if (o->shown() && o->Back()) return true;
    }
    return false;
}

bool PhoneOverlays::Wheel(float pixels) {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        const auto& o = *it;
        if (o->shown() && o->Wheel(pixels)) return true;
    }
    return false;
}

}  // namespace hosts
