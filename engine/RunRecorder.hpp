#pragma once
// Records every run of the chosen scenes as a replay, from the moment its scene starts
// until the next scene starts (or the recording is finished early), through the engine's
// frame watcher: the keys as each frame begins, each button press and operation call
// between frames. The outcome is asked of the caller at the run's end, at the same point
// a replay's playback asks it (ReplayPlayer), so the two can be compared.
#include "engine/FrameWatcher.hpp"
#include "engine/Replay.hpp"

#include <functional>
#include <optional>
#include <set>

namespace engine {

// The outcome of a run as the game judges it, asked when the scene `reached` is about to
// start (the run's scene, when it is finished early); the engine adds its own "frames" and
// "state".
using OutcomeReader = std::function<Json(Engine& engine, int reached)>;
// `reached` for a run recorded until the program left it, still in its scene.
inline constexpr int unfinishedRun = -1;

// A hash of every static and stored value and the frame: two runs that end with the same
// one ended in the same state.
std::string stateFingerprint(const Engine& engine);
Json completeOutcome(Engine& engine, int reached, long frames, const OutcomeReader& reader);

// Every registered static, as a replay keeps them.
std::map<std::string, StaticValue> readAllStatics();

class RunRecorder : public FrameWatcher {
  public:
    struct Options {
        std::set<int> runScenes;
        std::string gameVersion;
        std::string contentHash;
        OutcomeReader outcome;
        std::function<void(Replay&&)> finished;
        // A run longer than this is let go, not kept (two days of frames).
        long mostFrames = mostReplayFramesRead;
    };
    explicit RunRecorder(Options options) : options_(std::move(options)) {}

    void sceneStarting(Engine& engine, int index) override;
    void frameStarting(Engine& engine) override;
    void frameEnded(Engine&) override {}
    void buttonPressed(Engine& engine, const Object& button) override;
    void operationCalled(Engine& engine, std::string_view className,
                         std::string_view operation) override;

    // Ends a run still going (the program leaves): its outcome is where it stands.
    void loadRequested(Engine& engine, int index) override;
    void finishNow(Engine& engine);
    bool recording() const { return current_.has_value(); }

  private:
    void finish(Engine& engine, int reached);

    Options options_;
    std::optional<Replay> current_;
    std::uint64_t riggedAtStart_ = 0;
};

} // namespace engine
