#include "engine/BroadPhase.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool finite(const Box& box) {
    return !std::isnan(box.center.x) && !std::isnan(box.center.y) && !std::isnan(box.size.x) &&
           !std::isnan(box.size.y);
}

// The axis along which the centres spread more: sweeping along it leaves fewer boxes
// open at once, whether the scene is laid out in a row or a column.
bool sweepAlongX(const std::vector<Box>& boxes) {
    double lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
    for (const Box& box : boxes) {
        if (!finite(box)) {
            continue;
        }
        lowX = std::min(lowX, box.center.x);
        highX = std::max(highX, box.center.x);
        lowY = std::min(lowY, box.center.y);
        highY = std::max(highY, box.center.y);
    }
    return !(highY - lowY > highX - lowX);
}

} // namespace

const std::vector<std::pair<int, int>>& BroadPhase::overlapping(const std::vector<Box>& boxes) {
    pairs_.clear();
    extents_.clear();
    const bool alongX = sweepAlongX(boxes);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        if (!finite(box)) {
            continue; // a box with no place overlaps nothing
        }
        double centre = alongX ? box.center.x : box.center.y;
        double half = std::fabs(alongX ? box.size.x : box.size.y) / 2;
        extents_.push_back({centre - half, centre + half, static_cast<int>(i)});
    }
    std::sort(extents_.begin(), extents_.end(), [](const Extent& a, const Extent& b) {
        return a.low < b.low || (a.low == b.low && a.index < b.index);
    });
    open_.clear();
    for (const Extent& next : extents_) {
        // Boxes that end before this one starts can meet no later box either. The test
        // is inclusive, so the exact overlap test below has the last word.
        std::erase_if(open_, [&](const Extent& open) { return open.high < next.low; });
        for (const Extent& open : open_) {
            if (boxes[open.index].overlaps(boxes[next.index])) {
                pairs_.emplace_back(std::min(open.index, next.index),
                                    std::max(open.index, next.index));
            }
        }
        open_.push_back(next);
    }
    std::sort(pairs_.begin(), pairs_.end());
    return pairs_;
}

} // namespace engine
