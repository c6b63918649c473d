/*
 * Turns an object's sound calls into requests to the attached board, which identifies the source
 * by its id. Until a board is attached, nothing is played.
 */
#include "engine/AudioSource.hpp"

#include "engine/AudioOutput.hpp"

namespace engine {

void AudioSource::attach(SoundBoard* board, int sourceId, std::string ownerName) {
    board_ = board;
    sourceId_ = sourceId;
    ownerName_ = std::move(ownerName);
}

void AudioSource::playOneShot(const AudioClip& oneShot) {
    if (board_ != nullptr && oneShot.valid()) {
        board_->playOneShot(sourceId_, ownerName_, oneShot.name, volume);
    }
}

// Play resumes a paused source; otherwise it starts the source's clip from the beginning.
void AudioSource::play() {
    if (board_ == nullptr) {
        return;
    }
    // A resume does not look at the clip, so a clip changed during the pause is not started by
    // this call.
    if (paused_) {
        paused_ = false;
        board_->resume(sourceId_);
        return;
    }
    if (clip.valid()) {
        board_->play(sourceId_, ownerName_, clip.name, volume, loop);
    }
}

void AudioSource::pause() {
    if (board_ != nullptr && !paused_) {
        paused_ = true;
        board_->pause(sourceId_);
    }
}

void AudioSource::stop() {
    // Cleared so that the next play() starts the clip instead of resuming.
    paused_ = false;
    if (board_ != nullptr) {
        board_->stop(sourceId_);
    }
}

} // namespace engine
