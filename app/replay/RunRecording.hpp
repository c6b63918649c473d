#pragma once
// Records every run of the play scene the engine plays, through its frame watcher, and
// keeps each finished run's replay on the shelf of the data folder.
#include "app/replay/ReplayShelf.hpp"
#include "app/replay/RunOutcome.hpp"

#include "engine/RunRecorder.hpp"

#include <functional>
#include <optional>
#include <string>

namespace app {

class RunRecording {
  public:
    RunRecording(engine::Engine& engine, std::string contentDir, const std::string& dataFolder,
                 const engine::Settings& settings, engine::Log& log);
    ~RunRecording(); // a run still going is kept as it stands
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    const ReplayShelf& shelf() const { return shelf_; }
    // Told of each kept run that counts for a board: its board, score and replay text.
    using Counted = std::function<void(const BoardScore&, const std::string& replay)>;
    void onCounted(Counted counted) { counted_ = std::move(counted); }
    const std::optional<std::string>& lastKept() const { return lastKept_; }

  private:
    engine::Engine& engine_;
    std::string contentDir_;
    const engine::Settings& settings_;
    std::string contentHash_; // read when the first run ends, not at start-up
    ReplayShelf shelf_;
    engine::RunRecorder recorder_;
    std::optional<std::string> lastKept_;
    Counted counted_;
};

} // namespace app
