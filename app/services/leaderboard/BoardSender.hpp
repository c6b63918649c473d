#pragma once
// Sends the queued posts to the board server from a thread of its own and fetches the
// shared boards for the leaderboard screen. Registers the player on first use. A post
// that could not be sent is tried again later, waiting longer each time (up to a minute);
// one the server refuses is never sent again. The game thread only queues, asks and
// reads snapshots: nothing here touches the game.
#include "app/services/leaderboard/BoardClient.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"

#include <chrono>
#include <memory>
#include <optional>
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
    BoardClientLimits limits;
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{60000};
    // On the way out, how long to wait for the queue to empty while the server answers,
    // and then how long for the thread to end its request.
    std::chrono::milliseconds flushOnExit{1500};
    std::chrono::milliseconds stopOnExit{1000};
    int topShown = 5;
    int aroundShown = 2;
};

class BoardSender {
  public:
    explicit BoardSender(BoardSenderSettings settings);
    // Sends what it can in `flushOnExit` while the server answers, then ends the request
    // under way and waits `stopOnExit` for the thread. A thread still not done (stuck in a
    // name lookup, say) is left to end by itself: what it does not finish stays queued
    // in leaderboard.db for the next start.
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
    const std::string& server() const;
    int waitingPosts();

    class Worker; // what the sending thread shares with the game thread

  private:
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

} // namespace app
