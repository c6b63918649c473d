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
    bool plainScores = false;                          // also rank scores posted without a replay
    std::size_t maxBodyBytes = 4 * 1024 * 1024 + 8192; // the largest replay and its envelope
    int verifiers = 1;                                 // checking threads of this process
    int checkSeconds = 300;                            // CPU seconds for one check
    std::size_t checkMemoryBytes = std::size_t{1} << 30;
    int leaseSeconds = 600; // a claim not finished by then goes to another
    int mostAttempts = 3;   // checks that never finish: refused after these
};

struct BoardRules {
    std::string listen = "127.0.0.1";
    int port = 8088;
    int workers = 8;
    std::size_t maxBodyBytes = 2048;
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
};

// Throws std::runtime_error naming the file and what is wrong with it.
BoardRules loadBoardRules(const std::string& path);
BoardRules parseBoardRules(const std::string& text, const std::string& sourceName);

} // namespace boards
