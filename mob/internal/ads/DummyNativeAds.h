#pragma once
// DummyNativeAds: the package's ad simulator, a provider that needs no ad network. Loads
// are faked with a 1-second delay and fail one time in twenty ("Fake error"); each shown
// ad is a popup with buttons that end it, the banner a grey strip. Every event is raised
// on the main thread, from the simulator's frame-driven steps and button handlers, and
// every shown ad is recorded on the phone (kind "ad", as the SDK does).
//
// A component on its own root node "DummyNativeAds", kept across scene loads, with an
// overlay canvas above everything else; made on first use. Main thread only.

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "mob/internal/ads/INativeAds.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Tovel::Mob::Internal::Ads {

class DummyNativeAds final : public engine::Component, public INativeAds {
public:
    enum class PopupAd {
        None = 0,
        RewardedVideo = 1,
        Interstitial = 2,
        FullscreenVideo = 3,
        Splash = 4,
    };

    static constexpr float LOAD_DELAY = 1.0f;

    // The one simulator, made on first use with its overlay canvas; `seed` starts the
    // draws of its fake failures then, so a run repeats them.
    static DummyNativeAds* GetInstance(std::uint64_t seed);

    // --- INativeAds: any provider type is accepted ---
    void Init(const AdSlots& adSlots) override;
    std::string GetProviderName() const override { return _providerName; }
    bool ShouldEnableAutoLoad() const override { return true; }
    void LoadRewardedVideoAd(const std::string& adId) override;
    void ShowRewardedVideoAd(const std::string& adId) override;
    void LoadInterstitialAd(const std::string& adId) override;
    void ShowInterstitialAd() override;
    void LoadFullscreenVideoAd(const std::string& adId) override;
    void ShowFullscreenVideoAd() override;
    void DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) override;
    void RemoveBannerAd() override;
    void ShowSplashAd(const std::string& adId) override;

    // --- Popup buttons ---
    // Ends a splash, interstitial or full-screen video.
    void OnOkButtonPressed();
    // The rewarded video was watched: reward earned, no closed event.
    void OnSuccessButtonPressed();
    // The rewarded video failed to play.
    void OnFailureButtonPressed();

    // True unless a uniform draw from 0 to 19 is 10: one time in twenty.
    static bool RandomSuccess();

private:
    enum class LoadKind { RewardedVideo, Interstitial, FullscreenVideo };

    engine::Routine FakeLoad(LoadKind kind, std::string adId);
    void ShowPopup(PopupAd kind);
    void LayOutPopup(PopupAd kind);
    void HidePopup();
    void CreatePopup();
    void CreateBanner();
    void Record(const char* type, const char* event, const std::string& adId);

    static engine::Ref<DummyNativeAds> s_instance;
    static std::mt19937 s_random;

    AdSlots _adSlots;
    std::string _providerName;
    PopupAd _showingPopupAd = PopupAd::None;
    std::string _showingRewardAdId;
    engine::Ref<engine::Node> _popupAdPanel;
    engine::Ref<engine::Text> _popupMessage;
    engine::Ref<engine::Node> _okButton, _successButton, _failureButton;
    engine::Ref<engine::Node> _bannerPanel;
    engine::Wait _loadWait{LOAD_DELAY};
};

}  // namespace Tovel::Mob::Internal::Ads
