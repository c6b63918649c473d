#pragma once
// Sends the queued posts to the board server from a thread of its own and fetches the
// shared boards for the leaderboard screen. Registers the player on first use. A post
// that could not be sent is tried again later, waiting longer each time (up to a minute);
// one the server refuses is never sent again. The game thread only queues, asks and
// reads snapshots: nothing here touches the game.
#include "app/services/leaderboard/BoardClient.hpp"
#include "app/services/leaderboard/BoardIdentityFile.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardOutbox.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace app {

struct SharedBoards {
    enum class State { loading, shown, unreachable };
    State state = State::loading;
    std::vector<SharedBoardView> boards; // in the order of the game's boards
};

// A board's top run, downloaded to watch: the file it was written to, or why not.
struct FetchedRun {
    std::string board;
    std::string path;
    std::string error;
};

struct BoardSenderSettings {
    std::string server;    // as boardServerAddress gives it
    std::string scoreFile; // leaderboard.db
    std::string identityFile;
    std::string playerName;
    std::vector<LeaderboardBoard> boards;
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{60000};
    // On the way out, how long to wait for the queue to empty while the server answers.
    std::chrono::milliseconds flushOnExit{1500};
    int topShown = 5;
    int aroundShown = 2;
};

class BoardSender {
  public:
    explicit BoardSender(BoardSenderSettings settings);
    // Sends what it can in `flushOnExit` while the server answers, then stops the thread.
    ~BoardSender();
    BoardSender(const BoardSender&) = delete;
    BoardSender& operator=(const BoardSender&) = delete;

    // Called on the game thread.
    void queue(const std::string& board, std::int64_t score);
    // A run with its replay: the server ranks it once its check has played it again.
    void queueRun(const std::string& board, std::int64_t score, const std::string& replay,
                  bool countsEach);
    void refreshBoards();
    // Downloads the replay of a board's first entry into `folder`; takeFetchedRun then
    // gives it, once.
    void fetchTopRun(const std::string& board, const std::string& folder);
    std::optional<FetchedRun> takeFetchedRun();
    SharedBoards boards() const;
    std::vector<std::string> takeLogLines(); // for the game's log, written on its thread
    const std::string& server() const { return settings_.server; }
    int waitingPosts() { return outbox_.waiting(settings_.server); }

  private:
    void run();
    bool ensureIdentity(BoardClient& client);
    void fetchBoards(BoardClient& client);
    void fetchTopRun(BoardClient& client, const std::string& board, const std::string& folder);
    void sendOne(BoardClient& client);
    // Asks how the checks of the runs sent stand; true when one ended.
    bool followChecks(BoardClient& client);
    void note(std::string line);
    void backOff();

    BoardSenderSettings settings_;
    LeaderboardOutbox outbox_;
    BoardIdentityFile identities_;
    std::optional<BoardIdentity> identity_;   // the sending thread's alone
    std::optional<BoardClient::Takes> takes_; // asked once, by the sending thread

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool refreshWanted_ = false;
    std::optional<std::pair<std::string, std::string>> topRunWanted_; // board, folder
    std::optional<FetchedRun> fetched_;
    bool queued_ = true; // look at the outbox once on start: posts from earlier runs
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::steady_clock::time_point nextCheckLook_{};
    std::chrono::milliseconds retryDelay_;
    std::atomic<bool> reachable_ = true;
    SharedBoards boards_;
    std::vector<std::string> logLines_;
    std::thread thread_;
};

} // namespace app
