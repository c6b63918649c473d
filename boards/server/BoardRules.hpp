#pragma once
// The server's configuration: where it listens, its limits and its boards with their
// score rules, read from a TOML file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace boards {

struct BoardRule {
    std::string id;
    std::string title;
    std::int64_t min = 0;
    std::int64_t max = 0;
    // "best": a player's best score (the survival seconds); "wins": each verified winning
    // run counts one.
    std::string counts = "best";
};

// How posted runs are checked: by the game itself, headless, in a child process with a
// time and memory limit.
struct RunRules {
    bool plainScores = false; // also rank scores posted without a replay
    int verifiers = 1;        // checking threads of this process
    int checkSeconds = 300;   // CPU seconds for one check
    std::size_t checkMemoryBytes = std::size_t{1} << 30;
    int leaseSeconds = 600; // a claim not finished by then goes to another
    int mostAttempts = 3;   // checks that never finish: refused after these
};

// The body limit of a run's post when the settings name none: the largest replay the game
// writes (4 MiB) and the post around it.
inline constexpr std::size_t defaultRunBodyBytes = 4 * 1024 * 1024 + 8192;
inline constexpr const char* runRoute = "/v1/boards/BOARD/runs"; // a path of that route

// A body limit of its own for one route, "METHOD /path" where a path segment "*" stands
// for any one segment ("POST /v1/boards/*/scores").
struct RouteBodyLimit {
    std::string method;
    std::string path;
    std::size_t bytes = 0;
};

// What one connection may take of the server, so that slow, idle or kept-open ones
// cannot starve the others.
struct ConnectionLimits {
    int total = 2048;         // open connections at once
    int perAddress = 32;      // from one client address
    int idleSeconds = 5;      // a connection that sends nothing for this long is closed
    int headerSeconds = 5;    // a request's line and headers, from the connection's start or
                              // the end of the previous answer
    int bodySeconds = 10;     // its body, from the end of its headers
    int memoryBytes = 16384;  // what one connection's buffers may hold (headers included)
    int shutdownSeconds = 10; // SIGTERM: how long requests in flight may still take
};

struct BoardRules {
    std::string listen = "127.0.0.1";
    int port = 8088;
    int workers = 8;
    std::size_t maxBodyBytes = 2048; // every route without a limit of its own
    std::vector<RouteBodyLimit> bodyLimits;
    // Proxies whose X-Real-IP names the client (numeric addresses, as they connect).
    std::vector<std::string> trustedProxies;
    ConnectionLimits connections;
    double readsPerMinute = 240; // board reads per client address
    double readBurst = 60;
    int maxRowsPerRead = 25; // top + 2 * around + 1: what one read may cost
    std::int64_t clockSkewMs = 300'000;
    double postsPerMinute = 120;
    double postBurst = 30;
    double registrationsPerMinute = 30;
    std::vector<BoardRule> boards;
    RunRules runs;

    const BoardRule* board(const std::string& id) const;
    // The longest run any board accepts, in frames of 1/60 s, with a quarter more for
    // pauses: a survival board's most seconds, or an hour when none counts seconds.
    long mostRunFrames() const;
    // The body limit of a request, known from its line alone (before its body is read).
    std::size_t bodyLimit(const std::string& method, const std::string& path) const;
};

// Throws std::runtime_error naming the file and what is wrong with it.
BoardRules loadBoardRules(const std::string& path);
BoardRules parseBoardRules(const std::string& text, const std::string& sourceName);

} // namespace boards
