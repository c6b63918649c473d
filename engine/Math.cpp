/*
 * Compares doubled centre distances with full sizes, so boxes that only touch do not overlap, yet
 * a point on an edge is contained.
 */
#include "engine/Math.hpp"

#include <cmath>

namespace engine {

bool Box::overlaps(const Box& other) const {
    return std::fabs(center.x - other.center.x) * 2 < size.x + other.size.x &&
           std::fabs(center.y - other.center.y) * 2 < size.y + other.size.y;
}

bool Box::contains(Vec2 point) const {
    return std::fabs(point.x - center.x) * 2 <= size.x &&
           std::fabs(point.y - center.y) * 2 <= size.y;
}

} // namespace engine
