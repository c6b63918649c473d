#pragma once
// The board server's requests and answers, apart from HTTP itself, so that every rule can
// be tried without a socket. Versioned under /v1:
//   POST /v1/players                     {"name"}            -> 201 {"player","secret","name"}
//   POST /v1/boards/BOARD/scores         {"score","key"}     -> 201 stored, 200 duplicate
//        signed: X-Board-Player, X-Board-Time, X-Board-Signature; refused ("needs-replay")
//        unless [runs] plain_scores: a board ranks only runs it checked
//   POST /v1/boards/BOARD/runs           {"score","key","replay"} -> 202 pending, signed
//   GET  /v1/runs/ID                                         -> 200 its state and reason
//   GET  /v1/runs                                            -> 200 the versions checked
//   GET  /v1/boards/BOARD/top-run                            -> 200 the first entry's replay
//   GET  /v1/boards/BOARD?top=N&player=ID&around=N           -> 200 the board
//   GET  /v1/players/ID/best                                 -> 200 the best per board
//   GET  /v1/health                                          -> 200 (the process lives)
//   GET  /v1/ready                                           -> 200, 503 without a database
// Every refusal is a JSON {"error": text, "code": word} with its status; nothing of a
// refused request is stored.
#include "boards/server/BoardRules.hpp"
#include "boards/server/BoardStore.hpp"
#include "boards/server/RateLimiter.hpp"
#include "boards/server/RunChecks.hpp"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace boards {

struct ServiceRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string remoteAddress;
};

struct ServiceResponse {
    int status = 200;
    std::string body;
    std::string code; // the refusal's word, empty on success; for the request log
};

class BoardService {
  public:
    using Clock = std::function<std::int64_t()>; // milliseconds since the epoch

    BoardService(const BoardRules& rules, BoardStore& store, Clock clock = systemClock);

    ServiceResponse handle(const ServiceRequest& request);

    // Takes runs with their replay from now on: kept in `runs`, for the game versions the
    // verifiers can check; `queued` is told of each new one.
    void acceptRuns(RunCheckStore& runs, std::vector<std::string> versions,
                    std::function<void()> queued);

    static std::int64_t systemClock();

  private:
    ServiceResponse registerPlayer(const ServiceRequest& request);
    ServiceResponse postScore(const ServiceRequest& request, const BoardRule& board);
    ServiceResponse readBoard(const ServiceRequest& request, const BoardRule& board);
    ServiceResponse readBests(const std::string& player);
    ServiceResponse postRun(const ServiceRequest& request, const BoardRule& board);
    ServiceResponse readRun(const std::string& id);
    ServiceResponse readRunRules();
    ServiceResponse readTopRun(const BoardRule& board);
    // The signature checks of every signed post: the player id, or the refusal.
    std::variant<std::string, ServiceResponse> signedPlayer(const ServiceRequest& request,
                                                            std::int64_t& timeMs);

    const BoardRules& rules_;
    BoardStore& store_;
    Clock clock_;
    RateLimiter posts_;
    RateLimiter registrations_;
    RunCheckStore* runs_ = nullptr;
    std::vector<std::string> checkedVersions_;
    std::function<void()> queued_;
    RateLimiter reads_; // per address
};

} // namespace boards
