/*
 * Looks up clip names for the silent output, and records each play request before forwarding it to
 * the current output.
 */
#include "engine/AudioOutput.hpp"

#include "engine/BoundedRecords.hpp"

#include <algorithm>

namespace engine {

bool SilentAudio::hasClip(const std::string& name) const {
    return std::find(clips_.begin(), clips_.end(), name) != clips_.end();
}

void SoundBoard::playOneShot(int sourceId, const std::string& owner, const std::string& clip,
                             double volume) {
    // Recorded whatever the output does with it, stamped with the frame last given to setFrame.
    appendBounded(records_, SoundRecord{frame_, owner, clip});
    output_->playOneShot(sourceId, clip, volume);
}

void SoundBoard::play(int sourceId, const std::string& owner, const std::string& clip,
                      double volume, bool loop) {
    appendBounded(records_, SoundRecord{frame_, owner, clip});
    output_->play(sourceId, clip, volume, loop);
}

} // namespace engine
