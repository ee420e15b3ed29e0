/*
 * Holds the simulated map's points, its open flag and a change counter, all guarded by one mutex.
 * Points are accepted only while the screen is open, but stay readable after it closes.
 * User-visible events are added to Records once the mutex is released, so the two locks are never
 * held together here.
 */
#include "platform/android/app/MapScreen.h"

#include <cmath>

#include "engine/text/Format.h"
#include "platform/android/Records.h"

namespace platform::android::app {
namespace {

void RecordEvent(const char* event) {
    Records::Get().Add({"map", {{"event", event}}});
}

}  // namespace

MapScreen& MapScreen::Get() {
    static MapScreen screen;
    return screen;
}

void MapScreen::Reset() {
    std::lock_guard lock(mutex_);
    points_.clear();
    // The counter goes on instead of restarting: after two added points it reads 2, and a reset
    // makes it 3, so a poller holding 2 notices that the points are gone. Nothing is recorded for
    // a reset.
    ++changes_;
    open_ = false;
}

void MapScreen::Open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    RecordEvent("open");
}

void MapScreen::Close() {
    {
        std::lock_guard lock(mutex_);
        // Closing a closed screen adds no record, whereas Open() records every call.
        if (!open_) return;
        open_ = false;
    }
    RecordEvent("close");
}

bool MapScreen::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool MapScreen::AddPoint(double lat, double lng) {
    // The negated form also refuses NaN.
    if (!(std::fabs(lat) <= 90 && std::fabs(lng) <= 180)) return false;
    {
        std::lock_guard lock(mutex_);
        if (!open_) return false;
        points_.push_back({lat, lng});
        // Counted under the same lock as the append, so the counter and the list move together.
        ++changes_;
    }
    Records::Get().Add(
        {"map",
         {{"event", "point"}, {"lat", engine::ToString(lat)}, {"lng", engine::ToString(lng)}}});
    return true;
}

void MapScreen::Clear() {
    {
        std::lock_guard lock(mutex_);
        points_.clear();
        // Moves on even when there were no points to remove.
        ++changes_;
    }
    RecordEvent("clear");
}

std::vector<MapPoint> MapScreen::points() const {
    std::lock_guard lock(mutex_);
    return points_;
}

std::size_t MapScreen::pointCount() const {
    std::lock_guard lock(mutex_);
    return points_.size();
}

std::optional<MapPoint> MapScreen::PointAt(std::size_t index) const {
    std::lock_guard lock(mutex_);
    if (index >= points_.size()) return std::nullopt;
    return points_[index];
}

std::int64_t MapScreen::changeCount() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

}  // namespace platform::android::app
