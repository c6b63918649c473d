/*
 * Keeps each finished run's replay on the shelf, then reports it if it scores for a board. The
 * recorder watches the engine's frames and calls back here when a run ends; the callback fills in
 * the content hash before keeping the replay.
 */
#include "app/replay/RunRecording.hpp"

#include "app/replay/ContentHash.hpp"
#include "app/replay/RunOutcome.hpp"

#include "engine/Engine.hpp"

namespace app {

RunRecording::RunRecording(engine::Engine& engine, std::string contentDir,
                           const std::string& dataFolder, const engine::Settings& settings,
                           engine::Log& log)
    : engine_(engine), contentDir_(std::move(contentDir)), settings_(settings),
      shelf_(dataFolder, settings, log),
      recorder_({.runScenes = {runScene},
                 .gameVersion = HOVERBOARD_VERSION,
                 .contentHash = "",
                 .outcome = readRunOutcome,
                 .finished = [this](engine::Replay&& replay) {
                     if (contentHash_.empty()) {
                         contentHash_ = playContentHash(contentDir_);
                     }
                     replay.contentHash = contentHash_;
                     lastKept_ = shelf_.keep(replay);
                     // Calling an empty counted_ would throw. A run not played by controls stays
                     // on the shelf but is not reported.
                     if (!counted_ || !replay.playedByControls()) {
                         return;
                     }
                     if (std::optional<BoardScore> score =
                             boardScoreOf(replay.outcome, settings_)) {
                         counted_(*score, replay.write());
                     }
                 }}) {
    engine_.setWatcher(&recorder_);
}

RunRecording::~RunRecording() {
    // Finishing in the body lets the callback still use lastKept_ and counted_, which are
    // destroyed before recorder_.
    recorder_.finishNow(engine_);
    engine_.setWatcher(nullptr);
}

} // namespace app
