#pragma once
// What the board tests share: a fresh database of either kind, a board server process,
// and signed requests.
#include "boards/server/BoardRules.hpp"
#include "boards/server/BoardService.hpp"
#include "boards/server/Sql.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace boards::testing {

// "sqlite" or "postgres": the PostgreSQL cases run when HOVERBOARD_TEST_POSTGRES is set
// (tests/boards/with-postgres sets it), and are skipped otherwise.
struct TestDatabase {
    explicit TestDatabase(const std::string& kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool available() const { return !address.empty(); }
    std::string address; // a file path or a postgresql:// address
    std::string folder;  // a temporary folder of the test's own

  private:
    std::string postgresName_;
};

std::string temporaryFolder(const std::string& stem);
BoardRules testRules(); // the shipped boards.toml

ServiceRequest signedPost(const std::string& player, const std::string& secret,
                          const std::string& board, const std::string& body, std::int64_t timeMs);
std::string postBody(std::int64_t score, const std::string& key);

// Waits for `done` to hold, looking every 20 ms, at most `limit`.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

// A hoverboard-boards process on 127.0.0.1 and a free port.
class ServerProcess {
  public:
    ServerProcess(std::string database, std::string config, int port = 0);
    ~ServerProcess(); // SIGTERM, then waits
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void kill(); // SIGKILL: no chance to tidy up

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string readyFile_;
};

// Runs a program with these arguments (no shell) and returns its exit status.
int runProgram(const std::vector<std::string>& arguments);

// A config file like the shipped one with the limits a test needs (registrations and
// reads are limited like posts; connections per address as for many players).
std::string writeConfig(const std::string& folder, double postsPerMinute, double burst);

} // namespace boards::testing
