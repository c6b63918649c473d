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

    const BoardRule* board(const std::string& id) const;
};

// Throws std::runtime_error naming the file and what is wrong with it.
BoardRules loadBoardRules(const std::string& path);
BoardRules parseBoardRules(const std::string& text, const std::string& sourceName);

} // namespace boards
