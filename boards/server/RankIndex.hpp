#pragma once
// How a board's ranks are counted without reading the board: the table `rank_counts`
// holds, for each board, a tree of counts over the scores. At level L a bucket is
// `score >> 4L` and counts the players whose best falls in it; sixteen buckets of level L
// make one of level L + 1. The number of players above a score is then the sum, at each
// level, of the sibling buckets to the right of the score's own bucket: at most fifteen
// rows per level, whatever the size of the board. The top level is not bounded above,
// so any 64-bit score is counted right; scores below 2^28 use one top bucket.
#include "boards/server/Sql.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace boards {

constexpr int rankLevels = 8;
constexpr int rankBitsPerLevel = 4;

// Changes to `rank_counts`, gathered over one transaction so each row is written once and
// in one order (concurrent transactions then never wait for each other in a cycle).
class RankChanges {
  public:
    // A player's best went from `before` (none: new on the board) to `after` (none: taken off).
    void move(const std::string& board, std::optional<std::int64_t> before,
              std::optional<std::int64_t> after);
    bool empty() const;
    // Writes every non-zero change, a few rows per statement.
    void apply(SqlSession& session) const;
    // The same writes as statements, to send with others.
    std::vector<SqlStatement> statements() const;

  private:
    std::map<std::tuple<std::string, std::int64_t, std::int64_t>, std::int64_t> changes_;
};

// 1 + the number of players above `score` on the board: equal scores share a rank.
std::int64_t rankOfScore(SqlSession& session, const std::string& board, std::int64_t score);
// The same as a statement to send with others, and the rank read from its answer.
SqlStatement rankStatement(const std::string& board, std::int64_t score);
std::int64_t rankFrom(const SqlResult& answer);

// The statements that build the counts from `best_scores` (for the migration that adds
// the table to a board that already has players).
std::vector<std::string> rankCountStatements();

} // namespace boards
