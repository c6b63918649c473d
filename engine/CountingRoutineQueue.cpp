/*
 * Counts routine instances that share one period, by due time, without keeping each instance. Due
 * times are held either in a sorted list or, when they share a binade (the doubles between two
 * neighbouring powers of two), on a circle of places, each a due time modulo the period. On the
 * circle a step only moves the cursor and counts the places it passed, as a due time keeps its
 * place when one period is added. stepDue moves to the circle when tryCircle allows it; whatever
 * does not fit goes back to the list through leaveCircle.
 */
#include "engine/CountingRoutineQueue.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace engine {

// Doubles in one binade are evenly spaced, so adding the period there moves a due time by a fixed
// whole number of spacings. For due 5.0 and period 0.5 the exponent is 2, the spacing 2^-50 and
// periodSteps 2^49.
std::optional<CountingRoutineQueue::Binade> CountingRoutineQueue::binadeOf(double due) const {
    if (!(due > 0) || !std::isfinite(due) || !(period_ > 0)) {
        return std::nullopt;
    }
    Binade binade;
    binade.exponent = std::ilogb(due);
    if (!(period_ < std::ldexp(1.0, binade.exponent))) {
        return std::nullopt; // adding the period would leave the binade at once
    }
    binade.spacing = std::ldexp(1.0, binade.exponent - 52);
    const double rest = std::fmod(period_, binade.spacing);
    if (rest * 2 == binade.spacing) {
        return std::nullopt; // a tie: the rounding would depend on each due time's last bit
    }
    // Rounds the period to the nearest whole spacing, as the floating-point addition in stepListed
    // would, so both forms give the same due times.
    binade.periodSteps = static_cast<std::int64_t>((period_ - rest) / binade.spacing) +
                         (rest * 2 > binade.spacing ? 1 : 0);
    if (binade.periodSteps < 2) {
        return std::nullopt;
    }
    return binade;
}

// Exact for times inside the binade, where the result lies between 2^52 and 2^53; timeOf turns it
// back without loss.
std::int64_t CountingRoutineQueue::spacingsOf(double time) const {
    return static_cast<std::int64_t>(std::ldexp(time, 52 - binade_.exponent));
}

double CountingRoutineQueue::timeOf(std::int64_t spacings) const {
    return std::ldexp(static_cast<double>(spacings), binade_.exponent - 52);
}

std::int64_t CountingRoutineQueue::placeOf(std::int64_t spacings) const {
    return spacings % binade_.periodSteps;
}

bool CountingRoutineQueue::fitsCircle(double due) const {
    if (!(due >= std::ldexp(1.0, binade_.exponent) &&
          due < std::ldexp(1.0, binade_.exponent + 1))) {
        return false;
    }
    const std::int64_t spacings = spacingsOf(due);
    // The window is exactly one period long, so each place stands for a single due time. With 10
    // steps and the cursor at 23 it holds 24 to 33.
    return spacings > cursor_ && spacings <= cursor_ + binade_.periodSteps;
}

// Nearly always at the back; a start can fall just before the last steps' new due times.
void CountingRoutineQueue::list(double due, std::int64_t count) {
    auto position = listed_.end();
    while (position != listed_.begin() && std::prev(position)->due > due) {
        --position;
    }
    // Equal due times share one entry, which keeps the list short and its times distinct.
    if (position != listed_.begin() && std::prev(position)->due == due) {
        std::prev(position)->count += count;
    } else {
        listed_.insert(position, Listed{due, count});
    }
    listedCount_ += count;
}

void CountingRoutineQueue::tryCircle() {
    if (listed_.empty()) {
        return;
    }
    const double first = listed_.front().due;
    const double last = listed_.back().due;
    const std::optional<Binade> binade = binadeOf(first);
    // The list is sorted, so checking its first and last times covers those between. Any failed
    // condition leaves the list as it is.
    if (!binade || !(last > 0) || std::ilogb(last) != binade->exponent ||
        !(lastLimit_ >= std::ldexp(1.0, binade->exponent)) || !(lastLimit_ < first)) {
        return;
    }
    // The last limit must lie in this binade or above, so that it is a whole number of
    // spacings; every due time must then lie less than one period above it.
    binade_ = *binade;
    const std::int64_t cursor = spacingsOf(lastLimit_);
    if (!(spacingsOf(first) > cursor && spacingsOf(last) <= cursor + binade_.periodSteps)) {
        return;
    }
    cursor_ = cursor;
    places_.clear();
    for (const Listed& entry : listed_) {
        places_.add(placeOf(spacingsOf(entry.due)), entry.count);
    }
    std::deque<Listed>().swap(listed_);
    listedCount_ = 0;
    onCircle_ = true;
}

// With 10 steps and the cursor at 23 (place 3), places 1, 3 and 7 are due at 31, 33 and 27. The
// first two are not past the cursor's place, so rotating by two gives 27, 31, 33.
void CountingRoutineQueue::leaveCircle() {
    const std::int64_t cursorPlace = placeOf(cursor_);
    // In the order of places; the places past the cursor's come due first.
    std::vector<Listed> dues;
    dues.reserve(places_.keys());
    std::size_t firstPast = 0;
    places_.forEach([&](std::int64_t place, std::int64_t count) {
        std::int64_t ahead = place - cursorPlace;
        if (ahead <= 0) {
            ahead += binade_.periodSteps;
            ++firstPast;
        }
        dues.push_back(Listed{timeOf(cursor_ + ahead), count});
    });
    places_.clear();
    std::rotate(dues.begin(), dues.begin() + static_cast<std::ptrdiff_t>(firstPast), dues.end());
    listed_.assign(dues.begin(), dues.end());
    listedCount_ = 0;
    for (const Listed& entry : listed_) {
        listedCount_ += entry.count;
    }
    onCircle_ = false;
}

void CountingRoutineQueue::start(double due, std::int64_t count) {
    if (onCircle_) {
        if (fitsCircle(due)) {
            places_.add(placeOf(spacingsOf(due)), count);
            return;
        }
        leaveCircle();
    }
    list(due, count);
}

// Moves the limit on without stepping anything, and only when nothing is due by then. A limit that
// goes back is ignored.
void CountingRoutineQueue::advanceTo(double limit) {
    if (stepped_ && !(limit >= lastLimit_)) {
        return;
    }
    if (onCircle_) {
        // The circle cannot express a limit beyond its binade or a full period ahead, so the list
        // code below handles it.
        if (!(limit < std::ldexp(1.0, binade_.exponent + 1)) ||
            spacingsOf(limit) - cursor_ >= binade_.periodSteps) {
            leaveCircle();
        } else if (!nextDue() || *nextDue() > limit) {
            cursor_ = spacingsOf(limit);
            lastLimit_ = limit;
            return;
        } else {
            return; // something was due by then and has not stepped: leave it be
        }
    }
    if (listed_.empty() || listed_.front().due > limit) {
        lastLimit_ = limit;
        stepped_ = true;
    }
}

std::int64_t CountingRoutineQueue::stepListed(double limit) {
    static thread_local std::vector<Listed> stepping;
    stepping.clear();
    std::int64_t steps = 0;
    // All due entries are taken off before any goes back. With period 1 and limit 5, an entry due
    // at 3 returns at 4 and is not stepped again in this call.
    while (!listed_.empty() && listed_.front().due <= limit) {
        stepping.push_back(listed_.front());
        steps += listed_.front().count;
        listedCount_ -= listed_.front().count;
        listed_.pop_front();
    }
    for (const Listed& entry : stepping) {
        list(entry.due + period_, entry.count);
    }
    lastLimit_ = limit;
    stepped_ = true;
    return steps;
}

std::int64_t CountingRoutineQueue::stepDue(double limit) {
    // lastLimit_ means something only after a first step or advance, and the circle's cursor is
    // set from it.
    if (!onCircle_ && stepped_) {
        tryCircle();
    }
    if (onCircle_) {
        const double top = std::ldexp(1.0, binade_.exponent + 1);
        // Every instance stepped now is due by `limit`, so its next due time stays in the
        // binade when `limit` plus the period does.
        const bool stays = limit >= lastLimit_ && limit + period_ < top;
        // Converted only when the limit is known to lie in the binade, which keeps it within the
        // integer's range.
        const std::int64_t limitSpacings = stays ? spacingsOf(limit) : 0;
        const std::int64_t arc = limitSpacings - cursor_;
        if (stays && arc < binade_.periodSteps) {
            const std::int64_t from = placeOf(cursor_);
            const std::int64_t to = from + arc;
            std::int64_t steps = 0;
            // With 10 steps and the cursor at 23, a limit of 28 counts places 4 to 8. A limit of
            // 31 passes the end of the circle, so it counts 4 to 9 and then 0 to 1.
            if (to < binade_.periodSteps) {
                steps = places_.countUpTo(to) - places_.countUpTo(from);
            } else {
                steps = places_.total() - places_.countUpTo(from) +
                        places_.countUpTo(to - binade_.periodSteps);
            }
            cursor_ = limitSpacings;
            lastLimit_ = limit;
            return steps; // each moved one period on, which leaves its place as it was
        }
        leaveCircle();
    }
    return stepListed(limit);
}

std::optional<double> CountingRoutineQueue::nextDue() const {
    if (!onCircle_) {
        if (listed_.empty()) {
            return std::nullopt;
        }
        return listed_.front().due;
    }
    if (places_.empty()) {
        return std::nullopt;
    }
    const std::int64_t cursorPlace = placeOf(cursor_);
    const std::optional<std::int64_t> next = places_.firstAbove(cursorPlace);
    // With no place past the cursor's, the next one is the lowest, a turn later. A place equal to
    // the cursor's is a full period ahead: cursor 23 and place 3 give 33.
    const std::int64_t place = next ? *next : *places_.first();
    std::int64_t ahead = place - cursorPlace;
    if (ahead <= 0) {
        ahead += binade_.periodSteps;
    }
    return timeOf(cursor_ + ahead);
}

// Drops every instance in either form; lastLimit_ and stepped_ keep their values.
void CountingRoutineQueue::clear() {
    std::deque<Listed>().swap(listed_);
    listedCount_ = 0;
    places_.clear();
    onCircle_ = false;
}

} // namespace engine
