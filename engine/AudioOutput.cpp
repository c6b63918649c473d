#include "engine/AudioOutput.hpp"

#include <algorithm>

namespace engine {

bool SilentAudio::hasClip(const std::string& name) const {
    return std::find(clips_.begin(), clips_.end(), name) != clips_.end();
}

void SoundBoard::playOneShot(int sourceId, const std::string& owner, const std::string& clip,
                             double volume) {
    records_.push_back({frame_, owner, clip});
    output_->playOneShot(sourceId, clip, volume);
}

void SoundBoard::play(int sourceId, const std::string& owner, const std::string& clip,
                      double volume, bool loop) {
    records_.push_back({frame_, owner, clip});
    output_->play(sourceId, clip, volume, loop);
}

} // namespace engine
