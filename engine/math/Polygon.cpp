/*
 * Adds the cross product of each edge's end points and halves the total: an anticlockwise unit
 * square sums to 2, area 1.
 */
#include "engine/math/Polygon.h"

namespace engine {

double SignedArea(const std::vector<Vector2>& polygon) {
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum * 0.5;
}

}  // namespace engine
