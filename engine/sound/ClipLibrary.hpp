#pragma once
// Every clip of content/sounds/*.sound: parsed at once, rendered on background threads
// so that start-up does not wait for the long music track. Asking for a clip's samples
// waits for its rendering only if it is not done yet. Clips are rendered straight into
// the mixer's 16-bit samples, a block at a time: the twice larger float form of a clip
// never exists.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace engine::sound {

class ClipLibrary {
  public:
    // A definition with a fault is logged with its file and line and left out.
    ClipLibrary(const std::string& soundFolder, int sampleRate, Log& log);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    int sampleRate() const { return sampleRate_; }
    std::vector<std::string> names() const;
    bool has(const std::string& name) const { return clips_.count(name) != 0; }
    // The clip's samples, kept for the library's life: a mixer opened again on a new
    // device plays them as the first one did. Null for a clip it does not have.
    const std::vector<std::int16_t>* samples(const std::string& name);
    // Rendered samples (-1 to 1) as 16-bit ones, rounded, beyond full scale clipped.
    static std::vector<std::int16_t> toSixteenBit(const std::vector<float>& samples);

  private:
    using Rendered = std::map<std::string, std::vector<std::int16_t>>;
    struct Batch {
        std::future<Rendered> future;
        Rendered done;
        bool collected = false;
    };
    int sampleRate_;
    std::vector<std::unique_ptr<Batch>> batches_;
    std::map<std::string, Batch*> clips_; // which batch renders each clip
};

} // namespace engine::sound
