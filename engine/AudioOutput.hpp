#pragma once
// Where sounds go: the desktop mixer, or nothing. Every request is also recorded so that
// scripted runs can see what was played.
#include <string>
#include <vector>

namespace engine {

struct SoundRecord {
    long frame;
    std::string source;
    std::string clip;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual bool hasClip(const std::string& name) const = 0;
    virtual void playOneShot(int sourceId, const std::string& clip, double volume) = 0;
    virtual void play(int sourceId, const std::string& clip, double volume, bool loop) = 0;
    virtual void pause(int sourceId) = 0; // reaches the one-shots the source started
    virtual void resume(int sourceId) = 0;
    virtual void stop(int sourceId) = 0; // reaches the one-shots the source started
    virtual void stopAll() {}
    // Once a frame: a mixer brings its levels up to date (sounds that ended).
    virtual void update() {}
};

// Silent output that knows the clip names; used headless and when no device opens.
class SilentAudio : public AudioOutput {
  public:
    explicit SilentAudio(std::vector<std::string> clipNames) : clips_(std::move(clipNames)) {}
    bool hasClip(const std::string& name) const override;
    void playOneShot(int, const std::string&, double) override {}
    void play(int, const std::string&, double, bool) override {}
    void pause(int) override {}
    void resume(int) override {}
    void stop(int) override {}

  private:
    std::vector<std::string> clips_;
};

// The engine's side of sound: records every request with its frame (the latest ones, see
// BoundedRecords) and passes it on.
class SoundBoard {
  public:
    explicit SoundBoard(AudioOutput& output) : output_(&output) {}
    void setOutput(AudioOutput& output) { output_ = &output; }
    AudioOutput& output() const { return *output_; }
    void setFrame(long frame) { frame_ = frame; }
    bool hasClip(const std::string& name) const { return output_->hasClip(name); }

    void playOneShot(int sourceId, const std::string& owner, const std::string& clip,
                     double volume);
    void play(int sourceId, const std::string& owner, const std::string& clip, double volume,
              bool loop);
    void pause(int sourceId) { output_->pause(sourceId); }
    void resume(int sourceId) { output_->resume(sourceId); }
    void stop(int sourceId) { output_->stop(sourceId); }
    void update() { output_->update(); }

    const std::vector<SoundRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

  private:
    AudioOutput* output_;
    long frame_ = 0;
    std::vector<SoundRecord> records_;
};

} // namespace engine
