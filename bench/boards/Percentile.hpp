#pragma once
// The benches' p50 and p99: the value a share of the way up latencies already sorted,
// 0 when there are none.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

inline double percentileOfSorted(const std::vector<double>& sorted, double share) {
    return sorted.empty() ? 0.0
                          : sorted[std::min(sorted.size() - 1,
                                            static_cast<std::size_t>(share * sorted.size()))];
}

} // namespace bench
