#pragma once
// An object's audio source: its own clip (play, pause, stop) and overlapping one-shots.
// The sound itself is made by the engine's audio output; the source only asks for it.
#include <string>

namespace engine {

class SoundBoard;

// A clip loaded by name. An empty name is a clip that failed to load; playing it does nothing.
struct AudioClip {
    std::string name;
    bool valid() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

class AudioSource {
  public:
    AudioClip clip; // the source's own clip
    bool loop = false;
    double volume = 1;

    void attach(SoundBoard* board, int sourceId, std::string ownerName);
    void playOneShot(const AudioClip& clip);
    void play();
    void pause();
    void stop();
    bool isPaused() const { return paused_; }

  private:
    SoundBoard* board_ = nullptr;
    int sourceId_ = 0;
    std::string ownerName_;
    bool paused_ = false;
};

} // namespace engine
