#include "hosts/overlays/PhoneOverlays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/text/LineBreakRule.h"
#include "engine/ui/TextMetrics.h"
#include "hosts/overlays/MapView.h"
#include "hosts/overlays/OverlayPainter.h"
#include "hosts/overlays/WebPage.h"
#include "platform/android/Records.h"
#include "platform/android/app/MapScreen.h"
#include "platform/android/toutiao/AdNetwork.h"

namespace hosts {
namespace {

using engine::Color;
using engine::Vector2;

const Color kMapGround{0.93f, 0.91f, 0.86f};
const Color kMapStreet{1, 1, 1};
const Color kMapArea{0.2f, 0.45f, 0.9f, 0.3f};
const Color kMapEdge{0.2f, 0.45f, 0.9f};
const Color kMapPin{0.9f, 0.2f, 0.2f};
const Color kMapButtonText{0.25f, 0.25f, 0.25f};
const Color kMapButtonShade{0, 0, 0, 0.18f};
const Color kToastBack{0.2f, 0.2f, 0.2f, 0.92f};
const Color kWhite{1, 1, 1};

// Sizes are given for a 1080-pixel-wide screen.
float Unit(int width, int height) {
    return static_cast<float>(std::min(width, height)) / 1080.0f;
}

float Unit(const engine::DrawList& list) {
    return Unit(list.width, list.height);
}

constexpr float kCloseRadius = 40;
// Half of 48 dp, the smallest target a finger hits surely, at 3 pixels per dp.
constexpr float kCloseTouchRadius = 72;
constexpr float kToastTextSize = 40;
// The map's buttons: 200 x 120 at a 1080-wide screen, 40 from the side, level with the
// ad's close button.
constexpr float kMapButtonWidth = 200, kMapButtonHeight = 120, kMapButtonInset = 40;

}  // namespace

PhoneOverlays::PhoneOverlays(const platform::android::toutiao::AdNetwork& ads, WebPage& web)
    : ads_(ads), web_(web) {
    platform::android::Records::Get().since(UINT64_MAX, recordsSeen_);
}

void PhoneOverlays::AddTo(engine::DrawList& list) {
    TakeNewToasts();
    AdvanceToasts();
    web_.AddTo(list);
    OverlayPainter paint(list);
    if (platform::android::app::MapScreen::Get().isOpen()) DrawMap(paint, list);
    if (ads_.overlay()) DrawAd(paint, list);
    if (!toasts_.empty()) DrawToast(paint, list);
}

void PhoneOverlays::TakeNewToasts() {
    for (const platform::android::Record& r :
         platform::android::Records::Get().since(recordsSeen_, recordsSeen_)) {
        if (r.kind != "toast") continue;
        toasts_.push_back(
            {r.field("text"), r.field("duration") == "long" ? kLongSeconds : kShortSeconds});
    }
}

// As on the phone, toasts queue: the next comes up when the one before has gone.
void PhoneOverlays::AdvanceToasts() {
    const double now = engine::Time::timeAsDouble();
    while (!toasts_.empty()) {
        Toast& t = toasts_.front();
        if (t.since < 0) t.since = now;
        if (now < t.since + t.seconds) return;
        const double ended = t.since + t.seconds;
        toasts_.pop_front();
        if (!toasts_.empty()) toasts_.front().since = ended;
    }
}

void PhoneOverlays::DrawMap(OverlayPainter& paint, const engine::DrawList& list) const {
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    const float u = Unit(list);
    paint.Rect({0, 0, w, h}, kMapGround);
    for (float x = 135 * u; x < w; x += 270 * u) paint.Line({x, 0}, {x, h}, 10 * u, kMapStreet);
    for (float y = 135 * u; y < h; y += 270 * u) paint.Line({0, y}, {w, y}, 10 * u, kMapStreet);

    const auto points = platform::android::app::MapScreen::Get().points();
    const MapView view = MapView::OfMapScreen(list.width, list.height);
    std::vector<Vector2> at;
    for (const auto& p : points) at.push_back(view.ToScreen(p));
    if (at.size() >= 3) paint.Polygon(at, kMapArea);
    for (std::size_t i = 0; i + 1 < at.size(); ++i) paint.Line(at[i], at[i + 1], 8 * u, kMapEdge);
    if (at.size() >= 3) paint.Line(at.back(), at.front(), 8 * u, kMapEdge);
    for (Vector2 p : at) {
        paint.Disc(p, 30 * u, kWhite);
        paint.Disc(p, 22 * u, kMapPin);
    }
    DrawMapButton(paint, mapBackButton(list.width, list.height), "返回", u);
    DrawMapButton(paint, mapClearButton(list.width, list.height), "清除", u);
}

void PhoneOverlays::DrawMapButton(OverlayPainter& paint, const engine::Rect& r, const char* label,
                                  float unit) {
    paint.RoundedRect({r.x, r.y - 6 * unit, r.width, r.height}, 24 * unit, kMapButtonShade);
    paint.RoundedRect(r, 24 * unit, kWhite);
    paint.TextCentred(label, r.center(), 44 * unit, kMapButtonText);
}

engine::Rect PhoneOverlays::mapBackButton(int width, int height) {
    const float u = Unit(width, height);
    const Vector2 c = closeButton(width, height);
    return {kMapButtonInset * u, c.y - kMapButtonHeight * u / 2, kMapButtonWidth * u,
            kMapButtonHeight * u};
}

engine::Rect PhoneOverlays::mapClearButton(int width, int height) {
    const engine::Rect back = mapBackButton(width, height);
    return {static_cast<float>(width) - back.xMax(), back.y, back.width, back.height};
}

void PhoneOverlays::DrawAd(OverlayPainter& paint, const engine::DrawList& list) const {
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    const float u = Unit(list);
    const bool card = ads_.overlay()->type == "interstitial";
    if (card) {
        paint.Rect({0, 0, w, h}, {0, 0, 0, 0.6f});
        paint.RoundedRect({w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f}, 24 * u, {0.98f, 0.55f, 0.15f});
    } else {
        paint.Rect({0, 0, w, h}, kWhite);
        paint.Rect({0, h * 0.18f, w, h * 0.82f}, {0.98f, 0.55f, 0.15f});
        paint.Disc({w / 2, h * 0.6f}, w * 0.25f, {1, 0.85f, 0.3f});
    }
    // The "ad" mark in the lower-left corner of the picture.
    const float markY = card ? h * 0.3f + 40 * u : h * 0.18f + 40 * u;
    const float markX = card ? w * 0.1f + 70 * u : 70 * u;
    paint.RoundedRect({markX - 50 * u, markY - 24 * u, 100 * u, 48 * u}, 8 * u, {0, 0, 0, 0.45f});
    paint.TextCentred("广告", {markX, markY}, 30 * u, kWhite);
    // The close button, top right.
    const Vector2 c = closeButton(list);
    paint.Disc(c, kCloseRadius * u, {0, 0, 0, 0.55f});
    const float arm = 16 * u;
    paint.Line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, 6 * u, kWhite);
    paint.Line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, 6 * u, kWhite);
}

engine::Vector2 PhoneOverlays::closeButton(const engine::DrawList& list) {
    return closeButton(list.width, list.height);
}

engine::Vector2 PhoneOverlays::closeButton(int width, int height) {
    const float u = Unit(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {w - 90 * u, h - 150 * u};
}

float PhoneOverlays::closeTouchRadius(int width, int height) {
    return kCloseTouchRadius * Unit(width, height);
}

void PhoneOverlays::DrawToast(OverlayPainter& paint, const engine::DrawList& list) const {
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    const float u = Unit(list);
    const int size = static_cast<int>(std::lround(kToastTextSize * u));
    const float s = static_cast<float>(size);
    const std::vector<std::string> lines =
        toastLines(toasts_.front().text, list.width, list.height);
    const float lineHeight = engine::TextMetrics::LineHeight(size, 1);
    const float boxW = engine::TextMetrics::WidestLine(lines, size) + 2.4f * s;
    const float boxH = lineHeight * static_cast<float>(lines.size()) + 1.2f * s;
    const float cy = h * kToastFromBottom;
    paint.RoundedRect({(w - boxW) / 2, cy - boxH / 2, boxW, boxH}, std::min(boxH / 2, 1.2f * s),
                      kToastBack);
    float y = cy + lineHeight * (static_cast<float>(lines.size()) - 1) / 2;
    for (const std::string& line : lines) {
        paint.TextCentred(line, {w / 2, y}, s, kWhite);
        y -= lineHeight;
    }
}

// The phone's own text breaks as CJK typesetting has it, unlike the app's UI.
std::vector<std::string> PhoneOverlays::toastLines(std::string_view text, int width, int height) {
    const int size = static_cast<int>(std::lround(kToastTextSize * Unit(width, height)));
    const float s = static_cast<float>(size);
    return engine::TextMetrics::Wrap(text, size, static_cast<float>(width) * 0.8f - 2.4f * s,
                                     &engine::LineBreakRule::MayBreak);
}

}  // namespace hosts
