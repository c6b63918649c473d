#pragma once
// Which boxes overlap, without testing every pair: the boxes are swept in order along the
// axis their centres spread most on, and only boxes whose extents meet on that axis are
// tested. Cost grows with the number of boxes and of near pairs, not with its square.
#include "Math.hpp"

#include <utility>
#include <vector>

namespace engine {

class BroadPhase {
  public:
    // Index pairs (first < second) of the boxes that overlap, by Box::overlaps, sorted.
    // The buffers are kept between calls so that a warm call allocates nothing.
    const std::vector<std::pair<int, int>>& overlapping(const std::vector<Box>& boxes);

  private:
    struct Extent {
        double low;
        double high;
        int index;
    };
    std::vector<Extent> extents_;
    std::vector<Extent> open_;
    std::vector<std::pair<int, int>> pairs_;
};

} // namespace engine
