/*
 * Lets Java callers open the map screen and read back the tapped points. Calls are forwarded to
 * the single MapScreen, so separate Map2D objects share the same points and change count. The two
 * coordinate getters go through PointAt(), which turns a missing point into a Java exception.
 */
#include "platform/android/app/Map2D.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/android/JavaException.h"
#include "platform/android/JavaRegistry.h"

namespace platform::android::app {

void Map2D::Register() {
    JavaRegistry::RegisterClass(javaClass());
}

JavaClassDef Map2D::javaClass() {
    JavaClassDef def(kClassName);
    // The strings are the names Java callers use; renaming a C++ method must leave them as they
    // are.
    def.Constructor([] { return std::make_shared<Map2D>(); })
        .Method("OpenMapActivity", &Map2D::OpenMapActivity)
        .Method("GetChangeCount", &Map2D::GetChangeCount)
        .Method("GetPointCount", &Map2D::GetPointCount)
        .Method("GetLatitude", &Map2D::GetLatitude)
        .Method("GetLongitude", &Map2D::GetLongitude)
        .Method("ClearPoints", &Map2D::ClearPoints);
    return def;
}

void Map2D::OpenMapActivity() {
    screen_.Open();
}

std::int64_t Map2D::GetChangeCount() const {
    return screen_.changeCount();
}

int Map2D::GetPointCount() const {
    return static_cast<int>(screen_.pointCount());
}

double Map2D::GetLatitude(int index) const {
    return PointAt(index, "GetLatitude").lat;
}

double Map2D::GetLongitude(int index) const {
    return PointAt(index, "GetLongitude").lng;
}

void Map2D::ClearPoints() {
    screen_.Clear();
}

MapPoint Map2D::PointAt(int index, const char* method) const {
    // Negative indexes are refused before the cast to an unsigned type. The upper bound is checked
    // by the screen under its own lock, together with the read. With 2 points, GetLatitude(2)
    // throws with a message ending in "index 2, size 2".
    const std::optional<MapPoint> point =
        index < 0 ? std::nullopt : screen_.PointAt(static_cast<std::size_t>(index));
    if (!point) {
        throw JavaException("java.lang.IndexOutOfBoundsException",
                            std::string(kClassName) + "." + method + ": index " +
                                std::to_string(index) + ", size " +
                                std::to_string(screen_.pointCount()));
    }
    return *point;
}

}  // namespace platform::android::app
