#pragma once
// Which boxes overlap, without testing every pair: the boxes are swept in order along the
// axis their centres spread most on, and each meets the boxes still open on that axis.
// While few are open at once (every scene today) that plain list is the fastest. When many
// are (lines of boxes side by side along the sweep, which share their extent on it), the
// open boxes are kept in order on the other axis instead, so each box meets only those near
// it on both: n log n plus the near pairs (the window searched on the second axis is as
// wide as the tallest box open at the time).
#include "Math.hpp"

#include <map>
#include <memory_resource>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class BroadPhase {
  public:
    // Index pairs (first < second) of the boxes that overlap, by Box::overlaps, sorted.
    // The buffers are kept between calls so that a warm call allocates nothing.
    const std::vector<std::pair<int, int>>& overlapping(const std::vector<Box>& boxes);

  private:
    bool sweepOpenList(const std::vector<Box>& boxes); // false when too many are open at once
    void sweepOpenTree(const std::vector<Box>& boxes);

    struct Extent {
        double low;
        double high;
        double crossLow;
        double crossSize;
        int index;
    };
    using OpenByCross = std::pmr::multimap<double, int>; // low on the second axis -> extent
    std::vector<Extent> extents_;
    std::vector<Extent> openList_;
    std::vector<std::pair<double, int>> closing_; // a heap of (high, extent): the next to close
    std::pmr::unsynchronized_pool_resource pool_;
    OpenByCross open_{&pool_};
    std::pmr::multiset<double> openSizes_{&pool_};
    std::vector<OpenByCross::iterator> openAt_;
    std::vector<std::pmr::multiset<double>::iterator> sizeAt_;
    std::vector<std::pair<int, int>> pairs_;
};

} // namespace engine
