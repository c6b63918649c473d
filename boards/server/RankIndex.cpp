/*
 * Turns changes of a player's best into additions to the counts in `rank_counts`, and reads a rank
 * back as one plus a sum over those counts. RankChanges gathers the additions per row and yields
 * them as upserts; rankStatement and rankFrom are the two halves of a read, and rankOfScore runs
 * both. Writes, reads and the first fill all cut scores by the same shift, so a filled table fits
 * only the level and bit constants it was filled with.
 */
#include "boards/server/RankIndex.hpp"

namespace boards {

namespace {

constexpr std::size_t rowsPerStatement = 32;
constexpr std::int64_t siblingMask = (std::int64_t{1} << rankBitsPerLevel) - 1;

// At level 1, -1 falls in bucket -1 and -17 in bucket -2, both below bucket 0, which holds 0 to
// 15.
std::int64_t bucketOf(std::int64_t score, int level) {
    return score >> (rankBitsPerLevel * level); // arithmetic: negative scores stay in order
}

// "SELECT SUM(n) FROM (part UNION ALL part ...)": one range of sibling buckets per level.
std::string rankQuery() {
    std::string sql = "SELECT SUM(n) FROM (";
    // $1 is the board, shared by all parts. Each level but the top takes two parameters and the
    // top one, so they run to $16, in the order rankStatement fills them.
    int parameter = 2;
    for (int level = 0; level < rankLevels; ++level) {
        if (level > 0) {
            sql += " UNION ALL ";
        }
        sql +=
            "SELECT COALESCE(SUM(players), 0) AS n FROM rank_counts WHERE board = $1 AND level = ";
        sql += std::to_string(level);
        sql += " AND bucket >= $" + std::to_string(parameter++);
        if (level + 1 < rankLevels) {
            sql += " AND bucket <= $" + std::to_string(parameter++);
        }
    }
    sql += ") AS parts";
    return sql;
}

std::string upsertQuery(std::size_t rows) {
    std::string sql = "INSERT INTO rank_counts (board, level, bucket, players) VALUES ";
    int parameter = 1;
    for (std::size_t row = 0; row < rows; ++row) {
        if (row > 0) {
            sql += ", ";
        }
        sql += "($" + std::to_string(parameter) + ", $" + std::to_string(parameter + 1) + ", $" +
               std::to_string(parameter + 2) + ", $" + std::to_string(parameter + 3) + ")";
        parameter += 4;
    }
    // The number given is a change, possibly negative, so it is added to a row already there
    // instead of replacing it.
    sql += " ON CONFLICT (board, level, bucket) DO UPDATE"
           " SET players = rank_counts.players + excluded.players";
    return sql;
}

} // namespace

void RankChanges::move(const std::string& board, std::optional<std::int64_t> before,
                       std::optional<std::int64_t> after) {
    // A best going from 37 to 40 takes one from bucket 37 and adds one to bucket 40 at level 0.
    // From level 1 up both scores share a bucket, so the two changes cancel to a zero that
    // statements() skips.
    for (int level = 0; level < rankLevels; ++level) {
        if (before) {
            changes_[{board, level, bucketOf(*before, level)}] -= 1;
        }
        if (after) {
            changes_[{board, level, bucketOf(*after, level)}] += 1;
        }
    }
}

bool RankChanges::empty() const {
    for (const auto& [row, change] : changes_) {
        if (change != 0) {
            return false;
        }
    }
    return true;
}

void RankChanges::apply(SqlSession& session) const {
    session.runEach(statements());
}

std::vector<SqlStatement> RankChanges::statements() const {
    std::vector<SqlStatement> statements;
    std::vector<SqlValue> parameters;
    std::size_t rows = 0;
    auto flush = [&] {
        if (rows > 0) {
            statements.push_back({upsertQuery(rows), std::move(parameters)});
            parameters.clear();
            rows = 0;
        }
    };
    // The map's order (board, level, bucket) is the one order every transaction writes in.
    for (const auto& [row, change] : changes_) {
        if (change == 0) {
            continue;
        }
        const auto& [board, level, bucket] = row;
        parameters.insert(parameters.end(), {board, level, bucket, change});
        if (++rows == rowsPerStatement) {
            flush();
        }
    }
    flush();
    return statements;
}

// For score 37 the ranges are 38 to 47 at level 0, 3 to 15 at level 1, 1 to 15 at levels 2 to 6,
// and 1 upwards at the top.
SqlStatement rankStatement(const std::string& board, std::int64_t score) {
    static const std::string sql = rankQuery();
    std::vector<SqlValue> parameters{board};
    for (int level = 0; level < rankLevels; ++level) {
        const std::int64_t own = bucketOf(score, level);
        if (level + 1 < rankLevels) {
            // The siblings after this bucket, up to the end of its group of sixteen (empty
            // when the bucket is the group's last).
            parameters.emplace_back(own == (own | siblingMask) ? own : own + 1);
            // The empty range is written as own to own - 1, so own + 1 is not computed for a
            // group's last bucket; the largest 64-bit score is one, and would overflow at level 0.
            parameters.emplace_back(own == (own | siblingMask) ? own - 1 : (own | siblingMask));
        } else {
            parameters.emplace_back(own + 1); // the top bucket is at most 2^35: no overflow
        }
    }
    return {sql, std::move(parameters)};
}

std::int64_t rankFrom(const SqlResult& answer) {
    const auto& rows = answer.rows;
    return 1 + (rows.empty() || std::holds_alternative<std::nullptr_t>(rows[0][0])
                    ? 0
                    : sqlInteger(rows[0][0]));
}

std::int64_t rankOfScore(SqlSession& session, const std::string& board, std::int64_t score) {
    return rankFrom(session.runEach({rankStatement(board, score)})[0]);
}

std::vector<std::string> rankCountStatements() {
    std::vector<std::string> statements{"CREATE TABLE rank_counts ("
                                        " board TEXT NOT NULL,"
                                        " level BIGINT NOT NULL,"
                                        " bucket BIGINT NOT NULL,"
                                        " players BIGINT NOT NULL,"
                                        " PRIMARY KEY (board, level, bucket))"};
    // The table must exist before these run; each level is counted from the scores themselves, not
    // from the level below.
    for (int level = 0; level < rankLevels; ++level) {
        const std::string bucket = "(score >> " + std::to_string(rankBitsPerLevel * level) + ")";
        statements.push_back(
            "INSERT INTO rank_counts (board, level, bucket, players) SELECT board, " +
            std::to_string(level) + ", " + bucket + ", COUNT(*) FROM best_scores GROUP BY board, " +
            bucket);
    }
    return statements;
}

} // namespace boards
