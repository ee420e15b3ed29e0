#pragma once
// MapScreen: the app's simulated map screen, the Android activity that
// com.quirna.maputils.Map2D opens for GPS area measurement. The user (a scenario's map-*
// commands, later the desktop simulator) taps points on it while it is open; the app reads
// them back through Map2D. Opening, points, clearing and closing are recorded under the
// kind "map" (see Records).
//
// One screen for the process, like Records, so map objects the app keeps in static fields
// stay valid from one host to the next. Thread-safe; in practice the main thread drives it.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::android::app {

struct MapPoint {
    double lat = 0;  // degrees north
    double lng = 0;  // degrees east
};

class MapScreen {
public:
    static MapScreen& Get();

    // Closed, without points: the screen of a freshly started phone. The host calls it
    // (through Map2D::Register) before the first frame.
    void Reset();

    // Brings the screen up (again, when it is already up); its points stay.
    void Open();
    // The user leaves the screen; the points stay for the app to read.
    void Close();
    bool isOpen() const;

    // The user taps a point. False, and nothing changes, while the screen is closed or for
    // a point off the globe (latitude outside -90…90, longitude outside -180…180).
    bool AddPoint(double lat, double lng);
    // Removes every point (the user on the map, or the app through Map2D).
    void Clear();

    std::vector<MapPoint> points() const;
    // The number of points and one of them, without copying the list; nothing for an
    // index out of range.
    std::size_t pointCount() const;
    std::optional<MapPoint> PointAt(std::size_t index) const;
    // Moves on by one with every change of the points (each point added, each clear or
    // reset); never goes back.
    std::int64_t changeCount() const;

private:
    MapScreen() = default;

    mutable std::mutex mutex_;
    std::vector<MapPoint> points_;
    std::int64_t changes_ = 0;
    bool open_ = false;
};

}  // namespace platform::android::app
