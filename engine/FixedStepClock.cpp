#include "engine/FixedStepClock.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double snapShare = 0.06; // of a step: about 1 ms at 60 updates a second
}

int FixedStepClock::advance(double realSeconds) {
    if (owedNow_) {
        owedNow_ = false;
        const int due = advance(realSeconds);
        if (due == 0) {
            owed_ = 0; // the owed update starts the count afresh
            return 1;
        }
        return due;
    }
    if (!(realSeconds > 0)) {
        return 0;
    }
    // Only the time of this turn is snapped, and only near a whole number of steps: a
    // display that runs faster than the updates is left exactly as it is.
    double whole = std::round(realSeconds / step_);
    if (whole >= 1 && std::abs(realSeconds - whole * step_) < snapShare * step_) {
        realSeconds = whole * step_;
    }
    double total = owed_ + realSeconds;
    int due = static_cast<int>(std::floor(total / step_ + 1e-9));
    if (due > mostCatchUp_) {
        ++stallsDropped_;
        owed_ = 0;
        return 1;
    }
    owed_ = std::max(0.0, total - due * step_);
    return due;
}

} // namespace engine
