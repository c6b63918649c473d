/*
 * Fills a class's static clips and source pointer through the addresses given at construction.
 */
#include "engine/ClipSet.hpp"

#include "engine/Component.hpp"

namespace engine {

ClipSet::ClipSet(AudioSource** source, std::initializer_list<Clip> clips)
    : source_(source), clips_(clips) {}

void ClipSet::load(const Component& instance) const {
    for (const Clip& entry : clips_) {
        *entry.clip = instance.loadClip(entry.name);
    }
    *source_ = instance.audioSource();
}

void ClipSet::release(const Component& instance) const {
    // With a later instance loaded, the pointer is that instance's source and must stay.
    if (*source_ == instance.audioSource()) {
        *source_ = nullptr;
    }
}

} // namespace engine
