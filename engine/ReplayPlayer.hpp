#pragma once
// Plays a replay's run again on an engine of its own: the statics, the store, the clock
// and the draws set as the run started, then every frame's input as it was recorded. The
// engine's store must be one that may be thrown away (the run writes to it).
#include "engine/Replay.hpp"
#include "engine/RunRecorder.hpp"

namespace engine {

class ReplayPlayer : public FrameWatcher {
  public:
    ReplayPlayer(Engine& engine, const Replay& replay, OutcomeReader outcome);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Sets the start and creates the run's scene. Throws ReplayError for a start this game
    // cannot set (a static it does not have, a value of the wrong kind).
    void begin();
    // Plays one frame; false once the run is over (then `outcome()` is there). Throws
    // ReplayError when the input cannot be what a player did (a press of an object the
    // scene does not have or that is not that button, input after the run ended).
    bool step();
    bool finished() const { return outcome_.has_value(); }
    const Json& outcome() const { return *outcome_; }
    long framesPlayed() const { return played_; }

    void sceneStarting(Engine& engine, int index) override;
    void frameStarting(Engine&) override {}
    void frameEnded(Engine&) override {}
    void buttonPressed(Engine&, const Object&) override {}
    void operationCalled(Engine&, std::string_view, std::string_view) override {}
    void loadRequested(Engine&, int) override {}

  private:
    void applyEventsBefore(long frame);

    Engine& engine_;
    const Replay& replay_;
    OutcomeReader reader_;
    std::optional<Json> outcome_;
    long played_ = 0;
    std::size_t nextEvent_ = 0;
    bool begun_ = false;
};

} // namespace engine
