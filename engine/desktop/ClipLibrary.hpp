#pragma once
// Every clip of content/sounds/*.sound: parsed at once, rendered on background threads
// so that start-up does not wait for the long music track. Asking for a clip's samples
// waits for its rendering only if it is not done yet.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace engine::desktop {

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
    // The clip's samples, handed over once: a second call gives an empty list.
    std::vector<float> take(const std::string& name);

  private:
    using Rendered = std::map<std::string, std::vector<float>>;
    struct Batch {
        std::future<Rendered> future;
        Rendered done;
        bool collected = false;
    };
    int sampleRate_;
    std::vector<std::unique_ptr<Batch>> batches_;
    std::map<std::string, Batch*> clips_; // which batch renders each clip
};

} // namespace engine::desktop
