#pragma once
// PhoneOverlays: what the phone itself shows over the app, in one list, bottom first: the web
// view's page, the map screen, the ad network's full-screen ad and interstitial, the toast.
// Each frame they are added to the end of the draw list, bottom up, after the app's UI. The
// finger goes to them first, top down: the first that covers where it goes down takes it
// until it lifts; only what none takes is the app's. The back key and the window's wheel
// go down the shown ones until one takes them. A new overlay is a class of Overlay and one
// line in the constructor. Main thread, between frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "hosts/overlays/Overlay.h"

namespace platform::android::toutiao {
class AdNetwork;
}

namespace hosts {

class ToastOverlay;
class WebPage;

class PhoneOverlays {
public:
    // `web` lays out the page it draws; both outlive this.
    PhoneOverlays(platform::android::toutiao::AdNetwork& ads, WebPage& web);
    ~PhoneOverlays();
    PhoneOverlays(const PhoneOverlays&) = delete;
    PhoneOverlays& operator=(const PhoneOverlays&) = delete;

    // Call once a frame, after the app's UI is in `list`.
    void AddTo(engine::DrawList& list);
    // A frame that starts drawing shows what comes up from now on: toasts shown before it
    // are not shown again.
    void StartDrawing();

    // Each returns whether an overlay took the finger; the rest is the app's.
    bool Down(engine::Vector2 at);
    bool Drag(engine::Vector2 delta);
    bool Up(engine::Vector2 at);
    // What would take a finger going down at `at` ("the splash ad", "the map screen", "the
    // web page"); empty where the app's UI gets it.
    std::string Covering(engine::Vector2 at) const;
    // Whether a shown overlay took the back key going down.
    bool Back();
    // Whether a shown overlay took the wheel's turn of `pixels`.
    bool Wheel(float pixels);

private:
    Overlay* CoveringAt(engine::Vector2 at) const;

    std::vector<std::unique_ptr<Overlay>> overlays_;  // bottom first
    ToastOverlay* toast_ = nullptr;
    Overlay* finger_ = nullptr;  // who took the finger that is down
};

}  // namespace hosts
