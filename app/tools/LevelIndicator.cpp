/*
 * Draws a bubble level and steers it from the gyroscope. Build creates the frame, the bubble and
 * both pictures but leaves the reticle to the caller, who must set it before the first Update.
 * Start switches the sensor on and measures the travel range. Update then picks the picture and
 * hands a position to SetPosition, which scales it by that range and tints the bubble.
 */
#include "app/tools/LevelIndicator.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "app/measure/AimPanel.h"
#include "app/shell/UiBuilder.h"
#include "engine/device/Input.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"

namespace Halvex {

using engine::Node;

namespace {

constexpr float kGyroInterval = 0.1f;
constexpr float kRimMargin = 15;
constexpr int kBallPixels = 64;

// A white ellipse filling `width` x `height` pixels; the image's colour tints it.
std::shared_ptr<engine::Sprite> Ellipse(int width, int height, std::string name) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0);
    const float a = width / 2.0f;
    const float b = height / 2.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measured from the pixel's centre in half-axes, which keeps the shape symmetric: at
            // 64 x 64 the corner pixel gives dx = dy = (0.5 - 32) / 32, about -0.98, a sum of
            // 1.94, and stays transparent.
            const float dx = (x + 0.5f - a) / a;
            const float dy = (y + 0.5f - b) / b;
            if (dx * dx + dy * dy > 1) continue;
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    return std::make_shared<engine::Sprite>(width, height, std::move(pixels), std::move(name));
}

}  // namespace

// --- Building ---

Node* LevelIndicator::Build(Node* parent, float side) {
    Node* root = MakeRect(parent, "LevelIndicator", {0.5f, 0.5f}, {0, 0}, {side, side});
    auto* level = root->AddComponent<LevelIndicator>();
    MakeImage(root, {1, 1, 1, 0.25f})->setRaycastTarget(false);
    level->ballIcons = {Ellipse(kBallPixels, kBallPixels, "LevelBall"),
                        Ellipse(kBallPixels, kBallPixels / 2, "LevelBallTilted")};
    const float ballSide = side * 0.12f;
    Node* ball = MakeRect(root, "Ball", {0.5f, 0.5f}, {0, 0}, {ballSide, ballSide});
    auto* image = MakeImage(ball);
    image->setSprite(level->ballIcons[0]);
    // The second picture is half as high as it is wide; without this the square rect would stretch
    // it back into a circle.
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    level->ball = ball;
    return root;
}

// --- Lifecycle ---

void LevelIndicator::Start() {
    engine::Gyroscope& gyro = engine::Input::gyro();
    gyro.setEnabled(true);
    gyro.setUpdateInterval(kGyroInterval);
    const engine::Rect r = node()->rect();
    // Taken once, so resizing the node later does not change the travel: a side of 500 gives 250 -
    // 15 = 235 each way.
    offsetSize = {r.width / 2 - kRimMargin, r.height / 2 - kRimMargin};
}

void LevelIndicator::Update() {
    assert(aimPanel && ball && "LevelIndicator needs its reticle and bubble");
    const engine::Ref<Node>& aim = aimPanel->aim;
    const bool onSurface = aim && aim->activeSelf();
    // The frame goes with the bubble: a level with nothing to read is not shown at all.
    if (auto* frame = GetComponent<engine::Image>()) frame->setEnabled(onSurface);
    ball->SetActive(onSurface);
    if (!onSurface) return;
    auto* image = ball->GetComponent<engine::Image>();
    const engine::Quaternion q = engine::Input::gyro().attitude();
    // The cast drops the fraction, so a reticle turned by 0.9 degrees still counts as flat.
    const int tilt = static_cast<int>(aim->eulerAngles().x);
    if (tilt != 0) {
        // On a wall only the phone's pitch means anything.
        image->setSprite(ballIcons[1]);
        // Shifts 0..1 to -0.5..0.5: a q.x of 0.7 lands 0.2 of the range above the centre, and
        // negative values rest at the lower end.
        SetPosition(0, engine::Mathf::Clamp(q.x, 0.0f, 1.0f) - 0.5f);
    } else {
        image->setSprite(ballIcons[0]);
        SetPosition(q.x, q.y);
    }
}

// --- Bubble ---

void LevelIndicator::SetPosition(float x, float y) {
    const float r = engine::Mathf::Sqrt(x * x + y * y);
    float blue = r;
    // Dividing by the length keeps the direction: (1.2, 1.6) has r = 2 and becomes (0.6, 0.8). A
    // length of 0 never gets here.
    if (r > 1) {
        x /= r;
        y /= r;
        blue = 1;
    }
    ball->GetComponent<engine::Image>()->setColor({1, 1, blue, 1});
    ball->rectData().anchoredPosition = {x * offsetSize.x, y * offsetSize.y};
}

}  // namespace Halvex
