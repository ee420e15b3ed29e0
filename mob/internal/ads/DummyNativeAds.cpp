/*
 * Stands in for an ad network with panels drawn by the engine, raising the AdsEvents that ad units
 * listen to. A load waits, draws a random outcome and raises loaded or failed. A show opens one
 * shared popup and notes its kind, and the button pressed later uses that note to pick the event
 * to raise. The banner has its own panel and reports itself shown at once. Popup and banner panels
 * are built on first use and then only switched on and off. Init has to come before loads and
 * shows, because most of the ids raised come from the stored slots.
 */
#include "mob/internal/ads/DummyNativeAds.h"

#include <functional>
#include <utility>

#include "engine/core/Node.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/internal/ads/AdsEvents.h"
#include "platform/android/Records.h"

// Index: the screen furniture, set-up, fake loading, popup shows, buttons, banner.

namespace Tovel::Mob::Internal::Ads {

// --- The screen furniture ---

namespace {

using engine::Color;
using engine::Node;
using engine::Vector2;

constexpr const char* kFakeError = "Fake error";
const Color kGreen{0.0f, 215.0f / 255.0f, 113.0f / 255.0f, 0.8f};
const Color kRed{1.0f, 60.0f / 255.0f, 60.0f / 255.0f, 0.8f};

Node* Box(const char* name, Node* parent, Vector2 size, Vector2 position) {
    Node* node = Node::CreateUI(name, parent);
    node->rectData().sizeDelta = size;
    node->rectData().anchoredPosition = position;
    return node;
}

engine::Text* Label(Node* node, std::string text, int fontSize) {
    auto* label = node->AddComponent<engine::Text>();
    label->setText(std::move(text));
    label->setFontSize(fontSize);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

Node* MakeButton(const char* name, Node* parent, const char* text, float x, Color color,
                 std::function<void()> onClick) {
    Node* node = Box(name, parent, {200, 80}, {x, -80});
    node->AddComponent<engine::Image>()->setColor(color);
    node->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
    Node* caption = Node::CreateUI("Text", node);
    caption->StretchToParent();
    Label(caption, text, 28);
    return node;
}

// The switch has no default, so compilers can warn when a new kind lacks a label; the last return
// covers a value outside the enum.
const char* PopupLabel(DummyNativeAds::PopupAd kind) {
    using PopupAd = DummyNativeAds::PopupAd;
    switch (kind) {
        case PopupAd::None:
            return "None";
        case PopupAd::RewardedVideo:
            return "激励视频广告";
        case PopupAd::Interstitial:
            return "插屏广告";
        case PopupAd::FullscreenVideo:
            return "全屏视频广告";
        case PopupAd::Splash:
            return "开屏广告";
    }
    return "未处理的类型";
}

const char* RecordType(DummyNativeAds::PopupAd kind) {
    using PopupAd = DummyNativeAds::PopupAd;
    switch (kind) {
        case PopupAd::RewardedVideo:
            return "rewarded";
        case PopupAd::Interstitial:
            return "interstitial";
        case PopupAd::FullscreenVideo:
            return "fullscreen";
        case PopupAd::Splash:
            return "splash";
        case PopupAd::None:
            break;
    }
    return "none";
}

}  // namespace

// Builds the popup with all three buttons and an empty message; LayOutPopup later fills in the
// text and picks the buttons for the kind being shown.
void DummyNativeAds::CreatePopup() {
    Node* popup = Node::CreateUI("PopupAd", node());
    popup->StretchToParent();
    popup->AddComponent<engine::Image>()->setColor({0, 0, 0, 0.75f});
    Node* box = Box("Box", popup, {480, 360}, {0, 50});
    box->AddComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.2f, 1});
    Node* message = Box("Message", box, {400, 120}, {0, 60});
    engine::Text* text = Label(message, "", 32);
    text->setColor({0.95f, 0.95f, 0.95f, 1});
    _popupMessage = text;
    _okButton = MakeButton("OkButton", box, "确定", 0, kGreen, [this] { OnOkButtonPressed(); });
    // The two outcome buttons are 200 wide and sit at 110 and -110, which leaves a gap of 20
    // between them. The OK button at 0 would overlap both, so it is never shown together with
    // them.
    _successButton = MakeButton("SuccessButton", box, "看广告成功", 110, kGreen,
                                [this] { OnSuccessButtonPressed(); });
    _failureButton = MakeButton("FailureButton", box, "看广告失败", -110, kRed,
                                [this] { OnFailureButtonPressed(); });
    // Stays hidden until ShowPopup has laid it out, so the empty message is not seen.
    popup->SetActive(false);
    _popupAdPanel = popup;
}

void DummyNativeAds::CreateBanner() {
    Node* banner = Node::CreateUI("BannerAd", node());
    banner->AddComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.2f, 1});
    Node* caption = Node::CreateUI("Text", banner);
    caption->StretchToParent();
    Label(caption, "横幅广告", 40);
    banner->SetActive(false);
    _bannerPanel = banner;
}

// --- Set-up ---

engine::Ref<DummyNativeAds> DummyNativeAds::s_instance;
std::mt19937 DummyNativeAds::s_random;

// Only the call that creates the instance uses `seed`; later calls return the existing instance
// and leave the random sequence running. The same seed therefore repeats the same run of load
// outcomes, and the generator uses just its low 32 bits.
DummyNativeAds* DummyNativeAds::GetInstance(std::uint64_t seed) {
    if (!s_instance) {
        Node* node = Node::CreateUI("DummyNativeAds");
        auto* canvas = node->AddComponent<engine::Canvas>();
        canvas->setSortingOrder(10000);
        auto* scaler = node->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({720, 1280});
        s_instance = node->AddComponent<DummyNativeAds>();
        node->DontDestroyOnLoad();
        s_random.seed(static_cast<std::mt19937::result_type>(seed));
    }
    return s_instance.get();
}

// The interstitial, full-screen video and banner take the ids they report from this copy, not from
// their callers.
void DummyNativeAds::Init(const AdSlots& adSlots) {
    _adSlots = adSlots;
    _providerName = "Dummy-" + ProviderTypeName(adSlots.Provider);
}

bool DummyNativeAds::RandomSuccess() {
    // Draws one of 20 equally likely numbers, 0 to 19, and fails on a single one of them, so about
    // 5% of loads fail.
    return std::uniform_int_distribution<int>(0, 19)(s_random) != 10;
}

// --- Fake loading ---

engine::Routine DummyNativeAds::FakeLoad(LoadKind kind, std::string adId) {
    // Waiting first means the outcome is raised after the load request has returned, not from
    // inside it.
    co_await _loadWait;
    const bool success = RandomSuccess();
    switch (kind) {
        case LoadKind::RewardedVideo:
            if (success) {
                engine::Log::Info("[DummyNativeAds] 已加载[激励视频]广告");
                AdsEvents::RaiseRewardedVideoLoadedEvent(adId);
            } else {
                engine::Log::Warning("[DummyNativeAds] 加载[激励视频]广告假装出错");
                AdsEvents::RaiseRewardedVideoFailedToLoadEvent(adId, kFakeError);
            }
            break;
        case LoadKind::Interstitial:
            if (success) {
                engine::Log::Info("[DummyNativeAds] 已加载[插屏]广告");
                // The id is read after the wait, from the slots as they are then. Units ignore
                // events for other ids, so one made with an id that differs from the configured
                // one does not react to this.
                AdsEvents::RaiseInterstitialLoadedEvent(_adSlots.InterstitialAdId);
            } else {
                engine::Log::Warning("[DummyNativeAds] 加载[插屏]广告假装出错");
                AdsEvents::RaiseInterstitialFailedEvent(_adSlots.InterstitialAdId, kFakeError);
            }
            break;
        case LoadKind::FullscreenVideo:
            if (success) {
                engine::Log::Info("[DummyNativeAds] 已加载[全屏视频]广告");
                AdsEvents::RaiseFullscreenVideoLoadedEvent(_adSlots.FullscreenVideoAdId);
            } else {
                engine::Log::Warning("[DummyNativeAds] 加载[全屏视频]广告假装出错");
                AdsEvents::RaiseFullscreenVideoFailedToLoadEvent(_adSlots.FullscreenVideoAdId,
                                                                 kFakeError);
            }
            break;
    }
}

void DummyNativeAds::LoadRewardedVideoAd(const std::string& adId) {
    // FakeLoad takes the id by value because it resumes after this call has returned, when a
    // reference to the caller's string could dangle.
    StartCoroutine(FakeLoad(LoadKind::RewardedVideo, adId));
}

// The interstitial and full-screen loads answer for the configured slot, whatever id
// they are given.
void DummyNativeAds::LoadInterstitialAd(const std::string&) {
    StartCoroutine(FakeLoad(LoadKind::Interstitial, {}));
}

void DummyNativeAds::LoadFullscreenVideoAd(const std::string&) {
    StartCoroutine(FakeLoad(LoadKind::FullscreenVideo, {}));
}

// --- Popup shows ---

void DummyNativeAds::ShowPopup(PopupAd kind) {
    // The button handlers read this to learn which ad they are ending, so it is set before the
    // popup can be pressed. PopupAd::None builds the panel if needed but does not show it.
    _showingPopupAd = kind;
    if (!_popupAdPanel) CreatePopup();
    if (kind != PopupAd::None) {
        LayOutPopup(kind);
        // The banner panel has the same parent and may have been built later, so the popup is
        // moved last to be drawn over it.
        _popupAdPanel->SetAsLastSibling();
        _popupAdPanel->SetActive(true);
    }
    // The engine's pointer routing serves every canvas; there is no input module to add.
}

// A rewarded video offers success and failure, since its outcome matters to the caller; the other
// kinds only need to be dismissed.
void DummyNativeAds::LayOutPopup(PopupAd kind) {
    _popupMessage->setText(std::string("模拟弹出广告，广告类型: ") + "\n\n" + PopupLabel(kind));
    const bool rewarded = kind == PopupAd::RewardedVideo;
    _okButton->SetActive(!rewarded);
    _successButton->SetActive(rewarded);
    _failureButton->SetActive(rewarded);
}

void DummyNativeAds::HidePopup() {
    if (_popupAdPanel) _popupAdPanel->SetActive(false);
}

void DummyNativeAds::Record(const char* type, const char* event, const std::string& adId) {
    platform::android::Records::Get().Add(
        {"ad", {{"type", type}, {"event", event}, {"adId", adId}}});
}

void DummyNativeAds::ShowRewardedVideoAd(const std::string& adId) {
    ShowPopup(PopupAd::RewardedVideo);
    // Rewarded videos can have several ids, so the one on show is kept for the button handlers.
    // The other popups need no such note: their events use the configured id or, for the splash,
    // none.
    _showingRewardAdId = adId;
    Record(RecordType(PopupAd::RewardedVideo), "shown", adId);
}

void DummyNativeAds::ShowInterstitialAd() {
    ShowPopup(PopupAd::Interstitial);
    Record(RecordType(PopupAd::Interstitial), "shown", _adSlots.InterstitialAdId);
    AdsEvents::RaiseInterstitialShownEvent(_adSlots.InterstitialAdId);
}

void DummyNativeAds::ShowFullscreenVideoAd() {
    ShowPopup(PopupAd::FullscreenVideo);
    Record(RecordType(PopupAd::FullscreenVideo), "shown", _adSlots.FullscreenVideoAdId);
}

void DummyNativeAds::ShowSplashAd(const std::string& adId) {
    ShowPopup(PopupAd::Splash);
    // The id goes only into the record, as the splash events carry none.
    Record(RecordType(PopupAd::Splash), "shown", adId);
    // The popup waits for its OK button, however long that takes.
    AdsEvents::RaiseSplashShownEvent();
}

// --- Buttons ---

void DummyNativeAds::OnOkButtonPressed() {
    switch (_showingPopupAd) {
        case PopupAd::Splash:
            AdsEvents::RaiseSplashCompletedEvent();
            break;
        case PopupAd::FullscreenVideo:
            AdsEvents::RaiseFullscreenVideoClosedEvent(_adSlots.FullscreenVideoAdId);
            break;
        case PopupAd::Interstitial:
            AdsEvents::RaiseInterstitialClosedEvent(_adSlots.InterstitialAdId);
            break;
        // Nothing is raised here: LayOutPopup hides the OK button for a rewarded video, and None
        // never opens the popup.
        case PopupAd::None:
        case PopupAd::RewardedVideo:
            break;
    }
    HidePopup();
}

void DummyNativeAds::OnSuccessButtonPressed() {
    if (_showingPopupAd == PopupAd::RewardedVideo) {
        // The exchange empties the member before the handlers run and passes them the old id as a
        // temporary. A handler that shows another rewarded video can then store a new id without
        // changing the argument other handlers receive.
        AdsEvents::RaiseRewardedVideoGotRewardEvent(std::exchange(_showingRewardAdId, {}));
    }
    HidePopup();
}

void DummyNativeAds::OnFailureButtonPressed() {
    if (_showingPopupAd == PopupAd::RewardedVideo) {
        // A chosen failure is reported as a play failure, with the id handed over in the same way
        // as for success.
        AdsEvents::RaiseRewardedVideoFailedToPlayEvent(std::exchange(_showingRewardAdId, {}),
                                                       kFakeError);
    }
    HidePopup();
}

// --- Banner ---

void DummyNativeAds::DisplayBannerAd(const std::string&, BannerAdPosition adPosition) {
    if (!_bannerPanel) CreateBanner();
    // 640 x 100 at a 1280-pixel-high screen, kept to the same share of the height.
    const float factor = 1280.0f / static_cast<float>(engine::Screen::height());
    const Vector2 size{640.0f * factor, 100.0f * factor};
    // Places the banner's outer edge 640 units from the centre, half the reference height of 1280.
    // On a screen 1280 high the size is 640 x 100 and y is 590; at 2560 the factor is 0.5, the
    // size 320 x 50 and y 615.
    const float y = 640.0f - size.y / 2.0f;
    _bannerPanel->rectData().sizeDelta = size;
    _bannerPanel->rectData().anchoredPosition = {0,
                                                 adPosition == BannerAdPosition::Bottom ? -y : y};
    _bannerPanel->SetActive(true);
    platform::android::Records::Get().Add(
        {"ad",
         {{"type", "banner"},
          {"event", "shown"},
          {"adId", _adSlots.BannerAdId},
          {"position", adPosition == BannerAdPosition::Bottom ? "bottom" : "top"}}});
    // Raised on every call, including a repeat that only moves the visible banner, because
    // BannerAd waits for a shown event after each show.
    AdsEvents::RaiseBannerShownEvent(_adSlots.BannerAdId);
}

void DummyNativeAds::RemoveBannerAd() {
    if (!_bannerPanel) return;
    // Records the hiding only when the banner is visible, so removing it twice leaves one record.
    if (_bannerPanel->activeSelf()) {
        platform::android::Records::Get().Add({"ad", {{"type", "banner"}, {"event", "hidden"}}});
    }
    _bannerPanel->SetActive(false);
}

}  // namespace Tovel::Mob::Internal::Ads
