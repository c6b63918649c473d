#pragma once
// The game's side of the board server's protocol: registration, signed score posts and
// board reads. Whatever the server does, a request ends by its deadline (connection,
// first byte and whole answer together), an answer larger than a few kilobytes (before or
// after decompression) is refused, and every number read is checked. Used from one
// thread at a time; `abandon` may be called from any.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    std::string why; // for the log: a status and the server's word, never a secret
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
    std::optional<std::int64_t> checking = {}; // the player's best run the server is checking
};

// A run sent with its replay: how the post went, and the run's id on the server, to ask
// how its check went.
struct RunSendResult {
    SendResult sent;
    std::string runId;
};

// How the server's check of a run stands.
struct RunCheckState {
    std::string state; // "pending", "verified", "refused"
    std::string reason;
};

// "http://HOST:PORT" or "https://HOST:PORT", nothing after; empty when not one.
std::string boardServerAddress(const std::string& setting);

// Why the game does not use this address (as boardServerAddress gives it), or empty when
// it may: plain http:// is taken only to this machine, since anyone on the way could
// read and change what goes over it.
std::string boardServerRefusal(const std::string& address);

struct BoardClientLimits {
    std::chrono::milliseconds connect{2000};
    std::chrono::milliseconds deadline{5000}; // the whole of one request
    std::size_t answerBytes = 64 * 1024;      // before and after decompression
    std::string certificateFile;              // for https: trusted instead of the system's
};

// The longest secret a registration may hand out; a larger one is refused.
constexpr std::size_t longestSecret = 256;
// The highest rank and the widest score an answer may carry.
constexpr std::int64_t highestRank = 1'000'000'000;
constexpr std::int64_t widestScore = 1'000'000'000;

class BoardClient {
  public:
    using Clock = std::function<std::int64_t()>; // milliseconds since the epoch

    explicit BoardClient(const std::string& address, BoardClientLimits limits = {},
                         Clock clock = systemMilliseconds);
    ~BoardClient();
    BoardClient(const BoardClient&) = delete;
    BoardClient& operator=(const BoardClient&) = delete;

    std::optional<BoardIdentity> registerPlayer(const std::string& name, std::string& why);
    SendResult post(const BoardIdentity& identity, const std::string& board, std::int64_t score,
                    const std::string& key);
    // A run with its replay, to be checked before it ranks.
    RunSendResult postRun(const BoardIdentity& identity, const std::string& board,
                          std::int64_t score, const std::string& key, const std::string& replay);
    std::optional<RunCheckState> runState(const std::string& runId, std::string& why);
    // What the server takes: runs with their replays only, or plain scores (a server of
    // before the checks, or one set to take them). Nothing when it cannot be asked.
    enum class Takes { runs, plainScores };
    std::optional<Takes> whatItTakes(std::string& why);
    // The replay behind the first entry of a board, with its name and score. Its answer
    // may be as large as the largest replay, beyond the usual bound of an answer.
    struct TopRun {
        std::string name;
        std::int64_t score = 0;
        std::string replay;
    };
    std::optional<TopRun> topRun(const std::string& board, std::string& why);
    std::optional<SharedBoardView> read(const std::string& board, const std::string& player,
                                        int top, int around, std::string& why);

    // Ends the request under way at once and refuses later ones (the game is leaving).
    void abandon();

    static std::int64_t systemMilliseconds();

  private:
    struct Answer;
    // A signed POST and what its answer means for the post.
    SendResult signedPost(const BoardIdentity& identity, const std::string& path,
                          const std::string& body, Answer* answered = nullptr);
    struct Answer {
        bool arrived = false;
        int status = 0;
        std::string body;
        std::string location; // of a redirect
        std::string why;      // when it did not arrive
    };
    Answer exchange(const std::string& method, const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& headers,
                    const std::string& body);
    // Follows redirects to the same scheme, host and port, a few at most; `resign` makes
    // the headers for a path (a post signs its path).
    Answer send(const std::string& method, std::string path, const std::string& body,
                const std::function<std::vector<std::pair<std::string, std::string>>(
                    const std::string& path)>& headersFor);

    std::string address_;
    BoardClientLimits limits_;
    std::unique_ptr<httplib::Client> http_;
    Clock clock_;
    std::int64_t lastTime_ = 0;
    std::atomic<bool> abandoned_ = false;
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
};

} // namespace app
