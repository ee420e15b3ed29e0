#pragma once
// Shared set-up of the ad package's tests: a simulated phone with its Android side and
// ad network, an engine stepped frame by frame on game time, and helpers to write a
// settings asset, read the log and fake the provider.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "mob/TovelMob.h"
#include "mob/internal/ads/AdsServerConfig.h"
#include "mob/internal/ads/INativeAds.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaClassDef.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/Records.h"
#include "platform/android/toutiao/AdNetwork.h"
#include "platform/android/toutiao/AdNetworkSettings.h"
#include "platform/android/toutiao/SdkWrapper.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"
#include "tests/support/TempDir.h"

namespace mobtest {

inline constexpr float kFrame = 1.0f / 60.0f;

// The whole phone as the package sees it. With `registerSdk` false the ad SDK's wrapper
// class is left out, so a test can register a fake in its place.
class MobHarness {
public:
    explicit MobHarness(bool registerSdk = true) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::PlayerPrefs::Close();
        platform::android::Records::Get().Clear();
        platform::android::toutiao::AdNetworkSettings::Get().Reset();
        engine::Device::Install(&device);
        if (registerSdk) platform::android::toutiao::SdkWrapper::Register(network);
    }

    ~MobHarness() {
        TovelMob::Shutdown();
        Tovel::Mob::Internal::Ads::AdsServerConfig::SERVER_CONFIG_URL.clear();
        platform::android::toutiao::AdNetworkSettings::Get().Reset();
        engine::PlayerPrefs::Close();
        if (assets_) engine::Resources::SetRoot({});
        engine::Device::Install(nullptr);
    }

    MobHarness(const MobHarness&) = delete;
    MobHarness& operator=(const MobHarness&) = delete;

    // One frame of the app, then what the host does after it: the phone's clock and the
    // ad network move on, and the network's threads finish what came due.
    void Frame() {
        engine.Frame(kFrame);
        device.Advance(kFrame);
        network.Advance(kFrame);
        network.Flush();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Frames until `done` holds, at most `maxSeconds` of game time; the result of `done`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && !done(); ++i) Frame();
        return done();
    }

    // A phone or ad network setting, as `device KEY=VALUE` gives it.
    void Set(const std::string& key, const std::string& value) {
        std::string error;
        bool ok = key.rfind("ads.", 0) == 0
                      ? platform::android::toutiao::AdNetworkSettings::Get().Set(key, value, error)
                      : state.Set(key, value, error);
        ASSERT_TRUE(ok) << error;
    }

    // Makes a temporary assets folder holding `json` as the settings asset.
    void UseLoader(const std::string& json) {
        if (!assets_) {
            assets_.emplace("mob-assets");
            engine::Resources::SetRoot(assets_->path());
        }
        std::ofstream(assets_->path() / "TovelMobLoader.json") << json;
    }

    static int CountLog(std::string_view needle) {
        int n = 0;
        for (const auto& e : engine::Log::Entries()) {
            if (e.text.find(needle) != std::string::npos) ++n;
        }
        return n;
    }

    platform::device::DeviceState state;
    platform::device::SimDevice device{state};
    platform::device::CurrentDevice installed{device};
    platform::android::AndroidRuntime android{state};
    engine::Engine engine;
    platform::android::toutiao::AdNetwork network;

private:
    std::optional<testsupport::TempDir> assets_;
};

// A loader asset around one AdSlots object (JSON text), with analytics vendor None.
inline std::string LoaderWithSlots(const std::string& slots, const std::string& serverUrl = "") {
    return R"({"_settings": {"AndroidAdSlots": )" + slots +
           R"(, "iOSAdSlots": null, "AndroidAnalytics": {"vender": 0}, "iOSAnalytics": null},
               "SERVER_CONFIG_URL": ")" +
           serverUrl + "\"}";
}

// Every slot, on the TouTiao provider.
inline const char* kAllSlots = R"({"Provider": 2, "AdsAppId": "app-1",
    "RewardVideoAdIds": ["rv-0", "rv-1"], "InterstitialAdId": "int-1",
    "FullscreenVideoAdId": "fs-1", "BannerAdId": "ban-1", "SplashAdId": "spl-1",
    "DontDisplaySplashOnFirstLaunch": true})";

// A provider that only writes down what it was asked; tests raise the events themselves.
class FakeNativeAds final : public Tovel::Mob::Internal::Ads::INativeAds {
public:
    void Init(const Tovel::Mob::Internal::Ads::AdSlots&) override { calls.push_back("Init"); }
    std::string GetProviderName() const override { return "Fake"; }
    bool ShouldEnableAutoLoad() const override { return true; }
    void LoadRewardedVideoAd(const std::string& id) override {
        calls.push_back("LoadRewarded " + id);
    }
    void ShowRewardedVideoAd(const std::string& id) override {
        calls.push_back("ShowRewarded " + id);
    }
    void LoadInterstitialAd(const std::string& id) override {
        calls.push_back("LoadInterstitial " + id);
    }
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitial"); }
    void LoadFullscreenVideoAd(const std::string& id) override {
        calls.push_back("LoadFullscreen " + id);
    }
    void ShowFullscreenVideoAd() override { calls.push_back("ShowFullscreen"); }
    void DisplayBannerAd(const std::string& id,
                         Tovel::Mob::Internal::Ads::BannerAdPosition position) override {
        calls.push_back("DisplayBanner " + id + " " + std::to_string(static_cast<int>(position)));
    }
    void RemoveBannerAd() override { calls.push_back("RemoveBanner"); }
    void ShowSplashAd(const std::string& id) override { calls.push_back("ShowSplash " + id); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
};

// Stands in for the SDK wrapper class on the bridge: writes down every call with its
// arguments and keeps the callback receiver, so a test can answer as the SDK would.
class FakeWrapper {
public:
    struct Journal {
        std::mutex mutex;
        std::vector<std::string> calls;
        platform::android::JavaObject callbacks;
        int constructed = 0;
    };

    static std::shared_ptr<Journal> Register() {
        auto journal = std::make_shared<Journal>();
        platform::android::JavaClassDef def(platform::android::toutiao::SdkWrapper::kClassName);
        def.Constructor([journal]() {
               std::lock_guard lock(journal->mutex);
               ++journal->constructed;
               return std::make_shared<FakeWrapper>(journal);
           })
            .Method("Init", &FakeWrapper::Init)
            .Method("LoadRewardedVideoAd", &FakeWrapper::One<0>)
            .Method("ShowRewardedVideoAd", &FakeWrapper::One<1>)
            .Method("SetInterstitialSize", &FakeWrapper::Size<0>)
            .Method("LoadInterstitialAd", &FakeWrapper::One<2>)
            .Method("ShowInterstitialAd", &FakeWrapper::None<0>)
            .Method("LoadFullscreenVideoAd", &FakeWrapper::One<3>)
            .Method("ShowFullscreenVideoAd", &FakeWrapper::None<1>)
            .Method("DisplayBannerAd", &FakeWrapper::Banner)
            .Method("SetBannerPreferSize", &FakeWrapper::Size<1>)
            .Method("RemoveBannerAd", &FakeWrapper::None<2>)
            .Method("ShowSplashAd", &FakeWrapper::One<4>);
        platform::android::JavaRegistry::RegisterClass(std::move(def));
        return journal;
    }

    explicit FakeWrapper(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    void Init(std::string appId, std::string product, bool flag,
              platform::android::JavaObject callbacks) {
        std::lock_guard lock(journal_->mutex);
        journal_->calls.push_back("Init " + appId + " " + product + " " +
                                  (flag ? "true" : "false") + " " + callbacks.className());
        journal_->callbacks = callbacks;
    }
    template <int N>
    void One(std::string adId) {
        static constexpr const char* kNames[] = {"LoadRewardedVideoAd", "ShowRewardedVideoAd",
                                                 "LoadInterstitialAd", "LoadFullscreenVideoAd",
                                                 "ShowSplashAd"};
        Write(std::string(kNames[N]) + " " + adId);
    }
    template <int N>
    void None() {
        static constexpr const char* kNames[] = {"ShowInterstitialAd", "ShowFullscreenVideoAd",
                                                 "RemoveBannerAd"};
        Write(kNames[N]);
    }
    template <int N>
    void Size(float width, float height) {
        static constexpr const char* kNames[] = {"SetInterstitialSize", "SetBannerPreferSize"};
        Write(std::string(kNames[N]) + " " + std::to_string(static_cast<int>(width)) + "x" +
              std::to_string(static_cast<int>(height)));
    }
    void Banner(std::string adId, int position) {
        Write("DisplayBannerAd " + adId + " " + std::to_string(position));
    }

private:
    void Write(std::string call) {
        std::lock_guard lock(journal_->mutex);
        journal_->calls.push_back(std::move(call));
    }

    std::shared_ptr<Journal> journal_;
};

}  // namespace mobtest
