#pragma once
// The ad network's ads over the app: the full-screen ad (splash and full-screen video: the
// whole screen) and the interstitial (a card over the dimmed app). Each has the "ad" mark
// and a close button top right, and takes every touch: a tap on the close button closes it
// as the ad network's close does (AdNetwork::CloseOverlay), anything else on it is the ad's.

#include <optional>

#include "hosts/overlays/Overlay.h"
#include "platform/android/toutiao/AdNetwork.h"

namespace hosts {

class OverlayPainter;

class NetworkAdOverlay : public Overlay {
public:
    std::string name() const override;
    bool shown() const override;
    void Draw(engine::DrawList& list) override;
    void Down(engine::Vector2 at) override;
    void Up(engine::Vector2 at) override;

    // The centre of the close button on a screen of `width` x `height` pixels, and how far
    // from it a finger still hits it (a finger's width).
    static engine::Vector2 CloseButton(int width, int height);
    static float CloseTouchRadius(int width, int height);

protected:
    NetworkAdOverlay(platform::android::toutiao::AdNetwork& ads, bool interstitial)
        : ads_(ads), interstitial_(interstitial) {}

    // The ad's picture; `mark` is where its "ad" mark goes.
    virtual void DrawPicture(OverlayPainter& paint, float w, float h, float unit,
                             engine::Vector2& mark) const = 0;

private:
    std::optional<platform::android::toutiao::AdOverlay> mine() const;

    platform::android::toutiao::AdNetwork& ads_;
    const bool interstitial_;
    bool downOnClose_ = false;
};

class FullScreenAdOverlay final : public NetworkAdOverlay {
public:
    explicit FullScreenAdOverlay(platform::android::toutiao::AdNetwork& ads)
        : NetworkAdOverlay(ads, false) {}

private:
    void DrawPicture(OverlayPainter& paint, float w, float h, float unit,
                     engine::Vector2& mark) const override;
};

class InterstitialOverlay final : public NetworkAdOverlay {
public:
    explicit InterstitialOverlay(platform::android::toutiao::AdNetwork& ads)
        : NetworkAdOverlay(ads, true) {}

private:
    void DrawPicture(OverlayPainter& paint, float w, float h, float unit,
                     engine::Vector2& mark) const override;
};

}  // namespace hosts
