#pragma once
// Map2D: the stand-in of the app's Java class com.quirna.maputils.Map2D, made with its
// no-argument constructor. Every map object talks to the one MapScreen of the process.
// Main thread, synchronous, as the app calls it:
//
// - OpenMapActivity(): brings up the map screen and returns at once.
// - GetChangeCount() (long): moves on by one with each point added and each clear, so a
//   caller can poll it cheaply, read the points only then, and read only the new ones when
//   it moved on by as many as there are new points.
// - GetPointCount() (int), GetLatitude(int), GetLongitude(int) (double, degrees): the
//   points the user set on the map, in tapping order; an index out of range throws
//   java.lang.IndexOutOfBoundsException.
// - ClearPoints(): removes the points, as the map's own clear does.

#include <cstdint>

#include "platform/android/JavaClassDef.h"
#include "platform/android/app/MapScreen.h"

namespace platform::android::app {

class Map2D {
public:
    static constexpr const char* kClassName = "com.quirna.maputils.Map2D";

    // Registers the class with the Java bridge (ResetForLaunch empties the map screen). The
    // host calls it on the main thread after making the AndroidRuntime, before the first
    // frame.
    static void Register();
    static JavaClassDef javaClass();

    void OpenMapActivity();
    std::int64_t GetChangeCount() const;
    int GetPointCount() const;
    double GetLatitude(int index) const;
    double GetLongitude(int index) const;
    void ClearPoints();

private:
    MapPoint PointAt(int index, const char* method) const;

    MapScreen& screen_ = MapScreen::Get();
};

}  // namespace platform::android::app
