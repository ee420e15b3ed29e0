#pragma once
// Shared set-up of the tool panels' tests: the simulated phone installed in the engine, the
// Android side with the app's map class, a canvas for the panels, and a player loop stepped
// as the host steps it (device, frame, UI thread).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/device/Device.h"
#include "engine/device/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/TovelAds.h"
#include "mob/TovelMob.h"
#include "mob/internal/ads/AdSlots.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/Records.h"
#include "platform/android/app/Map2D.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"

namespace paneltest {

inline constexpr float kFrame = 1.0f / 60.0f;

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        engine::MainThreadQueue::Clear();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        platform::android::Records::Get().Clear();
        engine::Device::Install(&device);
        platform::android::app::Map2D::Register();
        canvas = engine::Node::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~PanelTest() override {
        // The ads and the panels go before the phone they talk to.
        TovelMob::Shutdown();
        engine_.reset();
        engine::MainThreadQueue::Clear();
        engine::Device::Install(nullptr);
        platform::android::Records::Get().Clear();
        engine::Log::SetEcho(true);
    }

    void setDevice(const std::string& key, const std::string& value) {
        std::string error;
        ASSERT_TRUE(state.Set(key, value, error)) << key << ": " << error;
    }

    // A bottom banner becomes available, shown by the ad package's simulator, which
    // records each showing and hiding as "ad" records of type "banner".
    static void withBanner() {
        Tovel::Mob::Internal::Ads::AdSlots slots;
        slots.Provider = Tovel::Mob::Internal::Ads::ProviderType::TouTiao;
        slots.BannerAdId = "test-banner";
        Tovel::Mob::TovelAds::Init(&slots, {});
        ASSERT_TRUE(TovelMob::IsBannerAdAvailable());
    }
    // The banner's records, as "shown bottom" / "hidden", oldest first.
    std::vector<std::string> bannerEvents() const {
        std::vector<std::string> out;
        for (const auto& r : records("ad")) {
            if (r.Field("type") != "banner") continue;
            const std::string position = r.Field("position");
            out.push_back(r.Field("event") + (position.empty() ? "" : " " + position));
        }
        return out;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.Advance(kFrame);
            engine_->Frame(kFrame);
            android.uiThread().Flush();
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    std::vector<platform::android::Record> records(const std::string& kind) const {
        return platform::android::Records::Get().OfKind(kind);
    }
    std::vector<platform::android::Record> mapEvents(const std::string& event) const {
        std::vector<platform::android::Record> out;
        for (const auto& r : records("map")) {
            if (r.Field("event") == event) out.push_back(r);
        }
        return out;
    }

    static std::string textOf(const engine::Node* root, const std::string& path) {
        const engine::Node* node = root->Find(path);
        if (!node) return "<no node " + path + ">";
        const auto* text = node->GetComponent<engine::Text>();
        return text ? text->text() : "<no text on " + path + ">";
    }

    // --- The self-tests' shared screen (SelfTestLayout) under `root` ---
    static const engine::Text& resultOf(const engine::Node* root) {
        return *root->Find("ResultPanel/ResultText")->GetComponent<engine::Text>();
    }
    static bool resultShownOf(const engine::Node* root) {
        return root->Find("ResultPanel")->activeSelf();
    }
    static float barOf(const engine::Node* root) {
        return root->Find("BarBack/Bar")->GetComponent<engine::Image>()->fillAmount();
    }

    platform::device::DeviceState state;
    platform::device::SimDevice device{state};
    platform::device::CurrentDevice installed{device};
    platform::android::AndroidRuntime android{state};
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    engine::Node* canvas = nullptr;
};

}  // namespace paneltest
