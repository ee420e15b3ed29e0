/*
 * Turns the phone's toast records into a timed queue and draws its front entry as a rounded box of
 * wrapped, centred lines. Advance reads records through the recordsSeen_ cursor and drops what has
 * expired. Draw takes the front entry unchecked, so it must be called only while shown() is true.
 */
#include "hosts/overlays/ToastOverlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/text/LineBreakRule.h"
#include "engine/ui/TextMetrics.h"
#include "hosts/overlays/OverlayPainter.h"
#include "platform/android/Records.h"

namespace hosts {
namespace {

const engine::Color kBack{0.2f, 0.2f, 0.2f, 0.92f};
const engine::Color kWhite{1, 1, 1};
constexpr float kTextSize = 40;

}  // namespace

void ToastOverlay::SkipShown() {
    // The returned records are dropped; the call is made for recordsSeen_, from which the next
    // Advance reads on.
    platform::android::Records::Get().Since(UINT64_MAX, recordsSeen_);
    toasts_.clear();
}

// As on the phone, toasts queue: the next comes up when the one before has gone.
void ToastOverlay::Advance() {
    for (const platform::android::Record& r :
         platform::android::Records::Get().Since(recordsSeen_, recordsSeen_)) {
        if (r.kind != "toast") continue;
        toasts_.push_back(
            {r.Field("text"), r.Field("duration") == "long" ? kLongSeconds : kShortSeconds});
    }
    const double now = engine::Time::timeAsDouble();
    while (!toasts_.empty()) {
        Toast& t = toasts_.front();
        if (t.since < 0) t.since = now;
        if (now < t.since + t.seconds) return;
        // The next toast starts when this one ended, not at this frame, so late frames do not
        // stretch the queue. With two short toasts, the first up at 10.0 and the next frame at
        // 12.5, the second counts from 12.0 and goes at 14.0.
        const double ended = t.since + t.seconds;
        toasts_.pop_front();
        if (!toasts_.empty()) toasts_.front().since = ended;
    }
}

void ToastOverlay::Draw(engine::DrawList& list) {
    OverlayPainter paint(list);
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    const int size = static_cast<int>(std::lround(kTextSize * Unit(list.width, list.height)));
    const float s = static_cast<float>(size);
    const std::vector<std::string> lines = Lines(toasts_.front().text, list.width, list.height);
    const float lineHeight = engine::TextMetrics::LineHeight(size, 1);
    const float boxW = engine::TextMetrics::WidestLine(lines, size) + 2.4f * s;
    const float boxH = lineHeight * static_cast<float>(lines.size()) + 1.2f * s;
    const float cy = h * kFromBottom;
    paint.RoundedRect({(w - boxW) / 2, cy - boxH / 2, boxW, boxH}, std::min(boxH / 2, 1.2f * s),
                      kBack);
    float y = cy + lineHeight * (static_cast<float>(lines.size()) - 1) / 2;
    for (const std::string& line : lines) {
        paint.TextCentred(line, {w / 2, y}, s, kWhite);
        y -= lineHeight;
    }
}

// The phone's own text breaks as CJK typesetting has it, unlike the app's UI.
std::vector<std::string> ToastOverlay::Lines(std::string_view text, int width, int height) {
    const int size = static_cast<int>(std::lround(kTextSize * Unit(width, height)));
    const float s = static_cast<float>(size);
    // The 2.4 text sizes taken off are the side padding Draw adds back, so wrapped lines keep the
    // box within 0.8 of the width. At 1080 pixels and a text size of 40, lines get 864 - 96 = 768.
    return engine::TextMetrics::Wrap(text, size, static_cast<float>(width) * 0.8f - 2.4f * s,
                                     &engine::LineBreakRule::MayBreak);
}

}  // namespace hosts
