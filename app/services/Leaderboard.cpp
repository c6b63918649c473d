// The leaderboards of the desktop game: scores in SQLite in the data folder, the
// leaderboard screen drawn over the game, and, when the setting "leaderboard.server"
// names a board server, the same scores shared there from a background thread.
#include "app/services/DesktopServices.hpp"
#include "app/services/leaderboard/BoardSender.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "app/services/leaderboard/LocalLeaderboard.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace app {
namespace {

std::string scoreFile(const std::string& dataDir) {
    return dataDir.empty() ? std::string(":memory:") : dataDir + "/leaderboard.db";
}

// The sender when a usable server is set; otherwise the reason goes to the log, and to
// `refusal` when the player should read it on the board screen.
std::unique_ptr<BoardSender> boardSender(const ServiceContext& context, std::string& refusal) {
    const std::string setting = context.settings.get("leaderboard.server");
    if (setting.empty()) {
        return nullptr;
    }
    const std::string server = boardServerAddress(setting);
    if (const std::string why = boardServerRefusal(server); !why.empty()) {
        context.log.write("Leaderboards: " + why + "; the scores stay local");
        refusal = "Only local scores: " + server + " is plain http:// to another machine";
        return nullptr;
    }
    if (server.empty() || context.dataDir.empty()) {
        context.log.write("Leaderboards: \"" + setting +
                          (server.empty() ? "\" is not an http://HOST:PORT address"
                                          : "\" needs a data folder to queue posts in") +
                          "; the scores stay local");
        return nullptr;
    }
    BoardSenderSettings settings;
    settings.server = server;
    settings.scoreFile = scoreFile(context.dataDir);
    settings.identityFile = context.dataDir + "/leaderboard-identity.json";
    settings.playerName = leaderboardPlayerName(context.settings);
    // For a server whose certificate no public authority signed (a test's, a LAN's).
    settings.limits.certificateFile = context.settings.get("leaderboard.certificate_file");
    settings.boards = leaderboardBoards(context.settings);
    settings.topShown = static_cast<int>(LeaderboardScreen::sharedRowsShown);
    settings.aroundShown = 1;
    return std::make_unique<BoardSender>(std::move(settings));
}

class DesktopLocalLeaderboard : public DesktopLeaderboard {
  public:
    explicit DesktopLocalLeaderboard(const ServiceContext& context)
        : log_(context.log), scores_(scoreFile(context.dataDir)),
          // Posts queue in the score file: only one that the scores themselves can use.
          sender_(scores_.usable() ? boardSender(context, refusal_) : nullptr),
          screen_(scores_, leaderboardBoards(context.settings), sender_.get(), refusal_),
          service_(context.queue, context.log, scores_, screen_,
                   leaderboardPlayerName(context.settings)) {
        if (sender_) {
            service_.forwardTo(
                [sender = sender_.get()](const std::string& board, std::int64_t score) {
                    sender->queue(board, score);
                });
        }
    }

    engine::LeaderboardService& leaderboard() override { return service_; }
    void offerWatching(std::function<bool(const std::string& board)> ownBest) override {
        screen_.offerWatching(std::move(ownBest));
    }
    std::optional<WatchAsked> takeWatchRequest() override {
        if (auto asked = screen_.takeWatchRequest()) {
            return WatchAsked{asked->board, asked->top};
        }
        return std::nullopt;
    }
    void fetchTopRun(const std::string& board, const std::string& folder) override {
        if (sender_) {
            sender_->fetchTopRun(board, folder);
        }
    }
    std::optional<std::pair<std::string, std::string>> takeFetchedRun() override {
        if (!sender_) {
            return std::nullopt;
        }
        std::optional<FetchedRun> fetched = sender_->takeFetchedRun();
        if (!fetched) {
            return std::nullopt;
        }
        return std::pair{fetched->path, fetched->error};
    }
    void shareRun(const std::string& board, std::int64_t score, const std::string& replay,
                  bool countsEach) override {
        if (sender_) {
            sender_->queueRun(board, score, replay, countsEach);
        }
    }
    std::vector<engine::Overlay*> overlays() override { return {&screen_}; }
    void update(double /*realSeconds*/) override {
        if (sender_) {
            for (const std::string& line : sender_->takeLogLines()) {
                log_.write(line);
            }
        }
    }

  private:
    engine::Log& log_;
    LeaderboardDatabase scores_;
    std::string refusal_; // why the setting's server is not used, for the screen
    std::unique_ptr<BoardSender> sender_;
    LeaderboardScreen screen_;
    LocalLeaderboard service_;
};

} // namespace

std::unique_ptr<DesktopLeaderboard> makeDesktopLeaderboard(const ServiceContext& context) {
    return std::make_unique<DesktopLocalLeaderboard>(context);
}

} // namespace app
