/*
 * Lets UI code run without a window or a real phone. UiTest installs a ScreenDevice with canned
 * answers, and its builders stack up from canvas to rect to image to button, each taking the
 * parent node made before. Nodes are placed by their lower-left corner, so a test can work out
 * touch points by simple addition and the canvas scale.
 */
#pragma once
// Shared set-up of the UI tests: an engine, a phone screen of a chosen size and helpers
// that build the usual widgets under an overlay canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace uitest {

// A phone that only knows its screen size.
class ScreenDevice : public engine::DeviceServices {
public:
    // Taller than the 1080 x 1920 reference of MakeCanvas: match 0 follows the width and gives
    // scale 1, match 1 follows the height and gives 2340 / 1920 = 1.21875.
    int width = 1080;
    int height = 2340;

    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    void setSleepTimeout(int) override {}
    std::string identifier() const override { return "test"; }
    std::string version() const override { return "1.0"; }
    std::string productName() const override { return "test"; }
    engine::NetworkReachability internetReachability() const override {
        return engine::NetworkReachability::NotReachable;
    }
    void quit() override {}
    // A constant time, so results do not depend on the clock of the machine.
    engine::DateTime now() const override { return {}; }
    void setGyroEnabled(bool) override {}
    bool gyroEnabled() const override { return false; }
    void setGyroUpdateInterval(float) override {}
    engine::Quaternion gyroAttitude() const override { return engine::Quaternion::identity; }
    engine::Vector3 gyroGravity() const override { return {0, -1, 0}; }
    engine::Vector3 gyroRotationRate() const override { return {0, 0, 0}; }
    bool locationEnabledByUser() const override { return false; }
    void startLocation(float, float) override {}
    void stopLocation() override {}
    engine::LocationServiceStatus locationStatus() const override {
        return engine::LocationServiceStatus::Stopped;
    }
    engine::LocationInfo lastLocation() const override { return {}; }
    bool hasPermission(const std::string&) const override { return false; }
    // The answer callback is dropped without being called, so code under test gets neither a grant
    // nor a refusal.
    void requestPermissions(const std::vector<std::string>&, engine::PermissionAnswer) override {}
};

// Length of one frame in seconds at 60 frames per second.
inline constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
protected:
    // Installing in the constructor rather than in SetUp lets derived fixtures build canvases in
    // their own constructors.
    UiTest() { engine::Device::Install(&device); }
    ~UiTest() override { engine::Device::Install(nullptr); }

    // A root canvas scaled with the screen from a 1080 x 1920 reference.
    engine::Node* MakeCanvas(const std::string& name, float match = 0, int sortingOrder = 0) {
        engine::Node* n = engine::Node::CreateUI(name);
        auto* canvas = n->AddComponent<engine::Canvas>();
        canvas->setSortingOrder(sortingOrder);
        auto* scaler = n->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(match);
        return n;
    }

    // A node of `size` whose lower-left corner sits at `corner` in canvas units.
    static engine::Node* MakeRect(const std::string& name, engine::Node* parent,
                                  engine::Vector2 corner, engine::Vector2 size) {
        // Both anchors sit on the parent's lower-left corner, so sizeDelta is the full size and
        // anchoredPosition the plain offset from that corner. With anchors apart, sizeDelta would
        // be added to the span between them.
        engine::Node* n = engine::Node::CreateUI(name, parent);
        engine::RectData& r = n->rectData();
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = corner;
        r.sizeDelta = size;
        return n;
    }

    static engine::Image* MakeImage(const std::string& name, engine::Node* parent,
                                    engine::Vector2 corner, engine::Vector2 size) {
        return MakeRect(name, parent, corner, size)->AddComponent<engine::Image>();
    }

    // An image with a button that counts its clicks.
    engine::Button* MakeButton(const std::string& name, engine::Node* parent,
                               engine::Vector2 corner, engine::Vector2 size, int* clicks) {
        engine::Image* image = MakeImage(name, parent, corner, size);
        auto* button = image->node()->AddComponent<engine::Button>();
        // The listener keeps the pointer, so the counter must live as long as the button can be
        // clicked. Null gives a button without a listener.
        if (clicks) button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }

    // Declared before the engine so that it is destroyed after it. The destructor body has
    // uninstalled the device by then.
    ScreenDevice device;
    engine::Engine e;
};

}  // namespace uitest
