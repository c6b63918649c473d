#pragma once
// The scores of the local leaderboards, in an SQLite file of their own beside the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace app {

struct PostedScore {
    std::string player;
    std::int64_t score = 0;
    std::int64_t postedAt = 0; // seconds since the epoch
};

class LeaderboardDatabase {
  public:
    // Opens or creates the file; ":memory:" keeps the scores in memory. The file carries
    // the marks application_id 1215264332 ("HovL") and user_version 1; a file of the
    // first layout (the same table, no marks) is given them. A damaged or foreign file is
    // moved aside (`notice()` says where) and a fresh one started; one of a newer version
    // is left as it is. When the file cannot be used, `error()` says why, every call
    // answers as a failure, and the next record tries to open it again.
    explicit LeaderboardDatabase(const std::string& path);
    ~LeaderboardDatabase();
    LeaderboardDatabase(const LeaderboardDatabase&) = delete;
    LeaderboardDatabase& operator=(const LeaderboardDatabase&) = delete;

    bool usable() const { return database_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& notice() const { return notice_; } // what was done to a bad file

    bool record(const std::string& board, const PostedScore& posted);
    std::optional<std::int64_t> best(const std::string& board, const std::string& player) const;
    // Newest first.
    std::vector<PostedScore> recent(const std::string& board, const std::string& player,
                                    int limit) const;

  private:
    void open();
    bool openExisting(bool addMarks);
    bool create();

    std::string path_;
    sqlite3* database_ = nullptr;
    std::string error_;
    std::string notice_;
    bool newer_ = false; // a newer version's file: never opened for writing
};

} // namespace app
