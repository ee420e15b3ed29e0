#pragma once
// PhoneFrame: the phone screen as a draw list, listed again in every frame's draw phase with
// what the phone shows over the app (PhoneOverlays). The window and the headless pictures
// each draw one. Main thread; the AppHost outlives it.

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "hosts/common/PlanesView.h"

namespace hosts {

class AppHost;

class PhoneFrame {
public:
    // Takes the engine's draw phase at once; toasts shown before are not shown.
    explicit PhoneFrame(AppHost& host);
    ~PhoneFrame();
    PhoneFrame(const PhoneFrame&) = delete;
    PhoneFrame& operator=(const PhoneFrame&) = delete;

    // Takes the engine's draw phase (back from another frame's owner) and lists the frame as
    // it stands: the frame already run had no draw phase for us.
    void Attach();
    // Lists the frame again as it stands now, after the frame's end (a scene load, the
    // routines at its end) changed what the draw phase saw.
    void Relist();
    const engine::DrawList& list() const { return list_; }
    // The simulator's planes view in this frame's list (not in the others'), listed again at
    // once; it starts as the host was launched (--show-planes).
    void SetShowPlanes(bool show);
    bool showPlanes() const { return showPlanes_; }

private:
    void Build();

    AppHost& host_;
    engine::DrawListBuilder builder_;
    engine::DrawList list_;
    PlanesView planes_;
    bool showPlanes_ = false;
};

}  // namespace hosts
