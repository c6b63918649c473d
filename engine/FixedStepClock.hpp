#pragma once
// The pacing of the windowed game: real time in, whole updates out, at a fixed rate
// whatever the display does. A turn that took nearly a whole number of updates is taken
// as exactly that (so a 60 Hz display gives one update per picture, not zero or two
// now and then), and after a stall of more than `mostCatchUp` updates the lost time is
// dropped: the game carries on with one update instead of fast-forwarding.
namespace engine {

class FixedStepClock {
  public:
    FixedStepClock(double stepSeconds, int mostCatchUp)
        : step_(stepSeconds), mostCatchUp_(mostCatchUp) {}

    // Real seconds since the last call; returns the updates to run now.
    int advance(double realSeconds);
    // The next turn runs an update even if no time has passed: a loop's first turn, so
    // that the first picture is drawn at once rather than a whole step later.
    void oweUpdateNow() { owedNow_ = true; }
    // Seconds until the next update falls due.
    double untilNext() const { return step_ - owed_; }
    long stallsDropped() const { return stallsDropped_; }

  private:
    double step_;
    int mostCatchUp_;
    double owed_ = 0; // real time not yet turned into updates, less than one step
    long stallsDropped_ = 0;
    bool owedNow_ = false;
};

} // namespace engine
