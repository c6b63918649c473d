#include "engine/BroadPhase.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Past this many open at once, the list's cost per box outgrows the tree's.
constexpr std::size_t mostOpenInList = 128;

bool finite(const Box& box) {
    return !std::isnan(box.center.x) && !std::isnan(box.center.y) && !std::isnan(box.size.x) &&
           !std::isnan(box.size.y);
}

// The axis along which the centres spread more: fewer boxes are open at once.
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
        const double centre = alongX ? box.center.x : box.center.y;
        const double half = std::fabs(alongX ? box.size.x : box.size.y) / 2;
        const double crossCentre = alongX ? box.center.y : box.center.x;
        const double crossSize = std::fabs(alongX ? box.size.y : box.size.x);
        // A box at infinity as wide as infinity has no defined ends: it is open throughout.
        auto orLowest = [](double value) { return std::isnan(value) ? -INFINITY : value; };
        auto orHighest = [](double value) { return std::isnan(value) ? INFINITY : value; };
        extents_.push_back({orLowest(centre - half), orHighest(centre + half),
                            orLowest(crossCentre - crossSize / 2), crossSize, static_cast<int>(i)});
    }
    std::sort(extents_.begin(), extents_.end(), [](const Extent& a, const Extent& b) {
        return a.low < b.low || (a.low == b.low && a.index < b.index);
    });
    if (!sweepOpenList(boxes)) {
        pairs_.clear();
        sweepOpenTree(boxes);
    }
    std::sort(pairs_.begin(), pairs_.end());
    return pairs_;
}

bool BroadPhase::sweepOpenList(const std::vector<Box>& boxes) {
    openList_.clear();
    for (const Extent& next : extents_) {
        // Boxes that end before this one starts can meet no later box either. The test
        // is inclusive, so the exact overlap test below has the last word.
        std::erase_if(openList_, [&](const Extent& open) { return open.high < next.low; });
        if (openList_.size() >= mostOpenInList) {
            return false;
        }
        for (const Extent& open : openList_) {
            if (boxes[open.index].overlaps(boxes[next.index])) {
                pairs_.emplace_back(std::min(open.index, next.index),
                                    std::max(open.index, next.index));
            }
        }
        openList_.push_back(next);
    }
    return true;
}

void BroadPhase::sweepOpenTree(const std::vector<Box>& boxes) {
    open_.clear();
    openSizes_.clear();
    closing_.clear();
    openAt_.resize(extents_.size());
    sizeAt_.resize(extents_.size());
    const auto later = std::greater<std::pair<double, int>>();
    for (std::size_t slot = 0; slot < extents_.size(); ++slot) {
        const Extent& next = extents_[slot];
        while (!closing_.empty() && closing_.front().first < next.low) {
            const int closed = closing_.front().second;
            std::pop_heap(closing_.begin(), closing_.end(), later);
            closing_.pop_back();
            open_.erase(openAt_[closed]);
            openSizes_.erase(sizeAt_[closed]);
        }
        if (!open_.empty()) {
            // An open box meets this one on the second axis only if it starts at most the
            // tallest open size before it (twice that, against rounding).
            const double tallest = *openSizes_.rbegin();
            const double from = next.crossLow - 2 * tallest;
            auto candidate = std::isnan(from) ? open_.begin() : open_.lower_bound(from);
            const double crossHigh = next.crossLow + next.crossSize;
            for (; candidate != open_.end() && !(candidate->first > crossHigh); ++candidate) {
                const int other = extents_[candidate->second].index;
                if (boxes[other].overlaps(boxes[next.index])) {
                    pairs_.emplace_back(std::min(other, next.index), std::max(other, next.index));
                }
            }
        }
        openAt_[slot] = open_.emplace(next.crossLow, static_cast<int>(slot));
        sizeAt_[slot] = openSizes_.insert(next.crossSize);
        closing_.emplace_back(next.high, static_cast<int>(slot));
        std::push_heap(closing_.begin(), closing_.end(), later);
    }
}

} // namespace engine
