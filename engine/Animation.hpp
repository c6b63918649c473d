#pragma once
// Animation controller: named states made of keyframe tracks on game time.
#include "Math.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

template <class Value> struct Keyframe {
    double time = 0;
    Value value{};
};

// An operation called on the object's components when the playhead passes `time`.
struct AnimationEvent {
    double time = 0;
    std::string className;
    std::string operation;
};

struct AnimationState {
    std::string name;
    double length = 1;
    bool loop = false;
    std::vector<Keyframe<Vec2>> position;      // linear between keys
    std::vector<Keyframe<Vec2>> scale;         // linear between keys
    std::vector<Keyframe<Color>> color;        // linear between keys
    std::vector<Keyframe<std::string>> sprite; // stepped
    std::vector<Keyframe<bool>> active;        // stepped
    std::vector<AnimationEvent> events;
};

class Animator {
  public:
    std::map<std::string, std::shared_ptr<const AnimationState>> states;
    double speed = 1;

    // Starts a state from its beginning, unless it is the state already running: that one
    // goes on, so a caller that asks every frame (a held key) does not pin it at its start.
    // A state that has reached its end starts afresh. An unknown name changes nothing.
    bool play(const std::string& stateName);
    bool running() const;
    const std::string& currentState() const { return current_ ? current_->name : empty_; }
    double stateTime() const { return time_; }

    // Moves the playhead by game-time seconds (times `speed`) and applies the tracks;
    // the events passed are appended to `eventsPassed` for the caller to dispatch.
    void advance(Object& owner, double seconds, std::vector<const AnimationEvent*>& eventsPassed);
    void apply(Object& owner) const;

  private:
    std::shared_ptr<const AnimationState> current_;
    double time_ = 0;
    bool fresh_ = false; // events at time 0 fire on the first advance after play
    static inline const std::string empty_;
};

} // namespace engine
