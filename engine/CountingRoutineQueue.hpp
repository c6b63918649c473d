#pragma once
// The live instances of one counting routine of one component (a routine whose steps
// only add to a count and never end it), stepped a frame at a time: every instance due
// by the frame's limit steps once, and its next step falls due one period later, the
// period added to its due time in double precision exactly as for any other routine.
//
// A routine started every frame has as many instances as frames played, each due at its
// own time, and a run's steps then grow with the square of its length. This queue costs
// a logarithm per frame instead. Within one binade of due times (the same exponent, no
// tie in rounding the period to that binade's spacing), adding the period moves every
// due time by the same whole number of spacings. Measured in spacings from the last
// limit, every instance then keeps its place on a circle one period round: a frame's
// due instances are the arc between the last limit and this one, counted in a tree of
// the places. Where that does not hold (the run's first seconds, near a power of two,
// a frame longer than the period), the instances are kept and stepped one by one.
#include "engine/CountTree.hpp"

#include <cstdint>
#include <deque>
#include <optional>

namespace engine {

class CountingRoutineQueue {
  public:
    explicit CountingRoutineQueue(double period) : period_(period) {}

    void start(double due, std::int64_t count);
    // Steps every instance due by `limit` once, and says how many stepped.
    std::int64_t stepDue(double limit);
    // Nothing was due by `limit` (a frame of the scene that stepped no instance of this
    // one): the instances started later are counted from there.
    void advanceTo(double limit);
    std::optional<double> nextDue() const;
    std::int64_t live() const { return onCircle_ ? places_.total() : listedCount_; }
    void clear();

    bool onCircle() const { return onCircle_; } // for tests: the cheap form is in use

  private:
    struct Binade {
        int exponent = 0;
        double spacing = 0;           // of doubles with that exponent
        std::int64_t periodSteps = 0; // the period, rounded to that spacing
    };
    std::optional<Binade> binadeOf(double due) const;
    bool fitsCircle(double due) const;
    std::int64_t spacingsOf(double time) const;
    double timeOf(std::int64_t spacings) const;
    std::int64_t placeOf(std::int64_t spacings) const;
    void tryCircle();
    void leaveCircle();
    std::int64_t stepListed(double limit);

    double period_;
    double lastLimit_ = -1; // of the last stepDue; -1 before the first
    bool stepped_ = false;

    // One by one, in due order: a due time and the instances due then.
    struct Listed {
        double due;
        std::int64_t count;
    };
    void list(double due, std::int64_t count);
    std::deque<Listed> listed_;
    std::int64_t listedCount_ = 0;

    // On the circle: every live instance is due at `cursor_ + d` spacings for some d in
    // (0, periodSteps], at the place (cursor_ + d) mod periodSteps.
    bool onCircle_ = false;
    Binade binade_;
    std::int64_t cursor_ = 0;
    CountTree places_;
};

} // namespace engine
