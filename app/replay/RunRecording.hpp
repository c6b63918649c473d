#pragma once
// Records every run of the play scene the engine plays, through its frame watcher, and
// keeps each finished run's replay on the shelf of the data folder.
#include "app/replay/ReplayShelf.hpp"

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
    const std::optional<std::string>& lastKept() const { return lastKept_; }

  private:
    engine::Engine& engine_;
    std::string contentDir_;
    std::string contentHash_; // read when the first run ends, not at start-up
    ReplayShelf shelf_;
    engine::RunRecorder recorder_;
    std::optional<std::string> lastKept_;
};

} // namespace app
