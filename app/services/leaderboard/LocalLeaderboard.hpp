#pragma once
// The leaderboard service of the desktop game: the local player signs in, and scores are
// kept per board in SQLite. Answers come back on the game thread a frame later.
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "engine/Services.hpp"

#include <ctime>
#include <functional>
#include <string>

namespace engine {
class Log;
}

namespace app {

class LocalLeaderboard : public engine::LeaderboardService {
  public:
    using Clock = std::function<std::int64_t()>; // seconds since the epoch
    // Takes each score once it is kept locally, e.g. to queue it for a board server.
    using Forward = std::function<void(const std::string& boardId, std::int64_t score)>;

    LocalLeaderboard(
        engine::ServiceQueue& queue, engine::Log& log, LeaderboardDatabase& scores,
        LeaderboardScreen& screen, std::string playerName,
        Clock clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); });

    std::string serviceName() const override { return "Local Leaderboards"; }
    void initialize() override;
    void setDiagnosticLogging(bool on) override { diagnostics_ = on; }
    void activate() override;
    void signIn(std::function<void(bool success)> answer) override;
    void reportScore(std::int64_t score, const std::string& boardId,
                     std::function<void(bool success)> answer) override;
    void showLeaderboardScreen() override;

    void forwardTo(Forward forward) { forward_ = std::move(forward); }
    const std::string& playerName() const { return playerName_; }
    bool signedIn() const { return signedIn_; }

  private:
    void answer(std::function<void(bool)> callback, bool success);
    void diagnose(const std::string& line) const;

    engine::ServiceQueue& queue_;
    engine::Log& log_;
    LeaderboardDatabase& scores_;
    LeaderboardScreen& screen_;
    std::string playerName_;
    Clock clock_;
    Forward forward_;
    bool diagnostics_ = false;
    bool initialized_ = false;
    bool signedIn_ = false;
};

} // namespace app
