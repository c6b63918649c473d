#pragma once
// The game's side of the board server's protocol: registration, signed score posts and
// board reads, each with short timeouts. Used from one thread at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace app {

struct BoardIdentity {
    std::string player;
    std::string secret; // never sent: it only signs
    std::string name;
};

enum class SendStatus {
    accepted,   // stored now or before: done with it
    retryLater, // the server could not be reached, is busy or limits us
    refused,    // the server will never take this post
    reRegister, // the server does not know us (any more)
};

struct SendResult {
    SendStatus status = SendStatus::retryLater;
    std::string why;   // for the log: a status and the server's word, never a secret
    std::string runId; // a run the server took: its id there, to ask how its check went
};

// How the server's check of a run stands.
struct RunCheckState {
    std::string state; // "pending", "verified", "refused"
    std::string reason;
};

struct SharedEntry {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;
    bool isPlayer = false;
};

struct SharedBoardView {
    std::string board;
    std::vector<SharedEntry> top;
    std::vector<SharedEntry> around; // with the player's own, when on the board
    std::optional<SharedEntry> standing;
    std::optional<std::int64_t> checking; // the player's best run the server is checking
};

// "http://HOST:PORT" or "https://HOST:PORT", nothing after; empty when not one.
std::string boardServerAddress(const std::string& setting);

class BoardClient {
  public:
    using Clock = std::function<std::int64_t()>; // milliseconds since the epoch

    explicit BoardClient(const std::string& address, Clock clock = systemMilliseconds);
    ~BoardClient();
    BoardClient(const BoardClient&) = delete;
    BoardClient& operator=(const BoardClient&) = delete;

    std::optional<BoardIdentity> registerPlayer(const std::string& name, std::string& why);
    SendResult post(const BoardIdentity& identity, const std::string& board, std::int64_t score,
                    const std::string& key);
    // A run with its replay, to be checked before it ranks.
    SendResult postRun(const BoardIdentity& identity, const std::string& board, std::int64_t score,
                       const std::string& key, const std::string& replay);
    std::optional<RunCheckState> runState(const std::string& runId, std::string& why);
    // What the server takes: runs with their replays only, or plain scores (a server of
    // before the checks, or one set to take them). Nothing when it cannot be asked.
    enum class Takes { runs, plainScores };
    // The replay behind the first entry of a board, with its name and score.
    struct TopRun {
        std::string name;
        std::int64_t score = 0;
        std::string replay;
    };
    std::optional<TopRun> topRun(const std::string& board, std::string& why);
    std::optional<Takes> whatItTakes(std::string& why);
    std::optional<SharedBoardView> read(const std::string& board, const std::string& player,
                                        int top, int around, std::string& why);

    static std::int64_t systemMilliseconds();

  private:
    SendResult signedPost(const BoardIdentity& identity, const std::string& path,
                          const std::string& body);
    std::unique_ptr<httplib::Client> http_;
    Clock clock_;
    std::int64_t lastTime_ = 0;
};

} // namespace app
