/*
 * Turns uneven frame times into whole fixed steps, carrying the remainder over in `owed_`.
 */
#include "engine/desktop/FixedStepClock.hpp"

#include <cmath>

namespace engine::desktop {

namespace {
constexpr double snapShare = 0.06; // of a step: about 1 ms at 60 updates a second
}

int FixedStepClock::advance(double realSeconds) {
    if (!(realSeconds > 0)) {
        return 0;
    }
    double whole = std::round((owed_ + realSeconds) / step_);
    double total = owed_ + realSeconds;
    // With 60 steps a second, 16.1 ms counts as one full step (16.67 ms) and leaves nothing owed.
    if (whole >= 1 && std::abs(total - whole * step_) < snapShare * step_) {
        total = whole * step_;
    }
    int due = static_cast<int>(std::floor(total / step_ + 1e-9));
    // After a long stall one step runs and the backlog is forgotten.
    if (due > mostCatchUp_) {
        ++stallsDropped_;
        owed_ = 0;
        return 1;
    }
    owed_ = total - due * step_;
    if (owed_ < 0) {
        owed_ = 0;
    }
    return due;
}

} // namespace engine::desktop
