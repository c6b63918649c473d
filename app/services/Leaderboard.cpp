// The local leaderboards of the desktop game: scores in SQLite in the data folder, and
// the leaderboard screen drawn over the game.
#include "app/services/DesktopServices.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "app/services/leaderboard/LocalLeaderboard.hpp"

namespace app {
namespace {

std::string scoreFile(const std::string& dataDir) {
    return dataDir.empty() ? std::string(":memory:") : dataDir + "/leaderboard.db";
}

class DesktopLocalLeaderboard : public DesktopLeaderboard {
  public:
    explicit DesktopLocalLeaderboard(const ServiceContext& context)
        : scores_(scoreFile(context.dataDir)),
          screen_(scores_, leaderboardBoards(context.settings)),
          service_(context.queue, context.log, scores_, screen_,
                   leaderboardPlayerName(context.settings)) {}

    engine::LeaderboardService& leaderboard() override { return service_; }
    std::vector<engine::Overlay*> overlays() override { return {&screen_}; }

  private:
    LeaderboardDatabase scores_;
    LeaderboardScreen screen_;
    LocalLeaderboard service_;
};

} // namespace

std::unique_ptr<DesktopLeaderboard> makeDesktopLeaderboard(const ServiceContext& context) {
    return std::make_unique<DesktopLocalLeaderboard>(context);
}

} // namespace app
