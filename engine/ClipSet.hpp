#pragma once
// The sound clips a component class keeps in statics, listed once: each clip with the name
// it is loaded by, and the class's audio source. Loaded at each creation of an instance;
// registered with the class (ClassBuilder::clips) so that the reset between runs empties
// them again.
#include "AudioSource.hpp"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ClipSet {
  public:
    struct Clip {
        AudioClip* clip;
        std::string_view name; // a field's name may differ from its clip's
    };

    ClipSet(AudioSource** source, std::initializer_list<Clip> clips);

    // Loads every clip by name, in the listed order, and makes the instance's own audio
    // source the class's: the instance created last plays the class's sounds.
    void load(const Component& instance) const;
    // The instance's scene is ending: nothing may play on its source afterwards.
    void release(const Component& instance) const;

    const std::vector<Clip>& clips() const { return clips_; }
    AudioSource** source() const { return source_; }

  private:
    AudioSource** source_;
    std::vector<Clip> clips_;
};

} // namespace engine
