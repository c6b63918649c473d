#include "engine/Animation.hpp"

#include "engine/Object.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Playheads are sums of frame steps; keys and events this close to the playhead count as reached.
constexpr double timeTolerance = 1e-7;
constexpr int mostWrapsPerAdvance = 8;

template <class Value> Value mix(const Value& a, const Value& b, double t);
template <> Vec2 mix(const Vec2& a, const Vec2& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
template <> Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Linear between the keys around `time`; the first or last key outside them.
template <class Value> Value sampleLinear(const std::vector<Keyframe<Value>>& keys, double time) {
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            double span = b.time - a.time;
            return mix(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0);
        }
    }
    return keys.back().value;
}

// The last key at or before `time`.
template <class Value>
const Value& sampleStep(const std::vector<Keyframe<Value>>& keys, double time) {
    const Value* value = &keys.front().value;
    for (const auto& key : keys) {
        if (key.time <= time + timeTolerance) {
            value = &key.value;
        }
    }
    return *value;
}

} // namespace

bool Animator::play(const std::string& stateName) {
    auto found = states.find(stateName);
    if (found == states.end()) {
        return false;
    }
    if (current_ == found->second && running()) {
        return true;
    }
    current_ = found->second;
    time_ = 0;
    fresh_ = true;
    return true;
}

bool Animator::running() const {
    return current_ && (current_->loop || time_ + timeTolerance < current_->length);
}

void Animator::apply(Object& owner) const {
    if (!current_) {
        return;
    }
    const AnimationState& state = *current_;
    if (!state.position.empty()) {
        owner.position = sampleLinear(state.position, time_);
    }
    if (!state.scale.empty()) {
        owner.scale = sampleLinear(state.scale, time_);
    }
    if (!state.color.empty()) {
        owner.color = sampleLinear(state.color, time_);
    }
    if (!state.sprite.empty()) {
        owner.sprite = sampleStep(state.sprite, time_);
    }
    if (!state.active.empty()) {
        owner.setActive(sampleStep(state.active, time_));
    }
}

void Animator::advance(Object& owner, double seconds,
                       std::vector<const AnimationEvent*>& eventsPassed) {
    if (!current_ || seconds <= 0 || speed <= 0) {
        return;
    }
    const AnimationState& state = *current_;
    double before = fresh_ ? -1.0 : time_;
    fresh_ = false;
    double after = time_ + seconds * speed;
    // Events strictly after the old playhead and up to the new one; a loop wraps around.
    auto collect = [&](double from, double to) {
        for (const AnimationEvent& event : state.events) {
            if (event.time > from + timeTolerance && event.time <= to + timeTolerance) {
                eventsPassed.push_back(&event);
            }
        }
    };
    if (state.loop && state.length > 0) {
        // A step passes a few whole loops at most (a fast speed); beyond that the events
        // would only repeat, so the playhead jumps to where it ends up.
        int wraps = 0;
        while (after + timeTolerance >= state.length) {
            if (++wraps > mostWrapsPerAdvance) {
                after = std::fmod(after, state.length);
                if (!(after + timeTolerance < state.length)) {
                    after = 0;
                }
                break;
            }
            collect(before, state.length);
            after = std::max(0.0, after - state.length);
            before = -1.0;
        }
        collect(before, after);
        time_ = after;
    } else {
        double end = std::min(after, state.length);
        collect(before, end);
        time_ = end;
    }
    apply(owner);
}

} // namespace engine
