// The leaderboard's score file in trouble: each damaged, foreign or odd file is moved
// aside (or kept, or recovered) and scores are kept again, never written into someone
// else's database.
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "support/TempPath.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using app::LeaderboardDatabase;
using app::PostedScore;
using testing::HasSubstr;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// reader sees all the bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes to SQLite directly, past LeaderboardDatabase, to make files the class did not write. The
// file is created if it does not exist, and an SQL error fails the test without stopping it.
void execute(const std::string& path, const std::string& sql) {
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    char* error = nullptr;
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
    }
    sqlite3_free(error);
    sqlite3_close(database);
}

// Opens read-only so that the check cannot change or create the file it looks at. A file without
// the mark gives SQLite's default of 0, and one that cannot be read gives -1.
std::int64_t applicationIdOf(const std::string& path) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA application_id", -1, &statement, nullptr);
    const std::int64_t id =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return id;
}

// Sets neither application_id nor user_version, so a file made from this alone carries no marks.
// It ends with a semicolon because the cases append more statements.
const std::string firstLayout =
    "CREATE TABLE scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL,"
    " score INTEGER NOT NULL, posted_at INTEGER NOT NULL);"
    "CREATE INDEX scores_by_board ON scores (board, player, score);";

// Scores rise with i and go round seven boards, so board-3 receives 3, 10, 17 and so on. With a
// count of 4 or 10 its best is therefore 3, which the cases rely on. The database is closed on
// return, before a case damages or copies the file.
void makeScores(const std::string& path, int count) {
    LeaderboardDatabase scores(path);
    for (int i = 0; i < count; ++i) {
        scores.record("board-" + std::to_string(i % 7), PostedScore{"Ada", i, 1000 + i});
    }
}

// What a file turns into: moved aside and a fresh one started, kept where it is, or
// used as it stands.
enum class Outcome { MovedAside, KeptUnused, Used };

// The name also becomes part of the folder and the test's own name, so it may hold only letters
// and digits. For a used file the message is not looked at, since its notice has to be empty.
struct FileCase {
    std::string name;
    std::function<void(const std::string& path)> make;
    Outcome outcome;
    std::string message;                             // in notice() or error()
    std::optional<std::int64_t> best = std::nullopt; // board-3's best read back, when used
};

std::ostream& operator<<(std::ostream& out, const FileCase& fileCase) {
    return out << fileCase.name;
}

class LeaderboardFile : public testing::TestWithParam<FileCase> {};

TEST_P(LeaderboardFile, IsMovedAsideKeptOrRecoveredAndScoresAreKeptAgain) {
    const FileCase& fileCase = GetParam();
    const std::string folder = support::tempPath("leaderboard-file-" + fileCase.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = folder + "/leaderboard.db";
    fileCase.make(path);
    // symlink_status looks at the link itself, so a link counts as not regular even when its
    // target is. Links and folders have no bytes to compare and are only checked for being moved.
    const bool regular = fs::is_regular_file(fs::symlink_status(path));
    const std::string original = regular ? readBytes(path) : std::string();
    {
        // The inner block closes this database before the file is read back and opened again
        // below.
        LeaderboardDatabase scores(path);
        switch (fileCase.outcome) {
        case Outcome::MovedAside: {
            EXPECT_THAT(scores.notice(), HasSubstr(fileCase.message));
            EXPECT_THAT(scores.notice(), HasSubstr(".damaged-"));
            EXPECT_TRUE(scores.usable()) << scores.error();
            bool keptAside = false;
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                // SQLite's side files may be moved along under the same prefix. Comparing one of
                // them with the original would overwrite the result found for the main file.
                const bool companion = name.find("-wal") != std::string::npos ||
                                       name.find("-shm") != std::string::npos ||
                                       name.find("-journal") != std::string::npos;
                if (name.rfind("leaderboard.db.damaged-", 0) == 0 && !companion) {
                    keptAside = !regular || readBytes(entry.path().string()) == original;
                }
            }
            EXPECT_TRUE(keptAside) << "the file is kept aside as it was";
            break;
        }
        case Outcome::KeptUnused:
            EXPECT_FALSE(scores.usable());
            EXPECT_THAT(scores.error(), HasSubstr(fileCase.message));
            EXPECT_FALSE(scores.record("board-3", PostedScore{"Ada", 99, 5}));
            break;
        case Outcome::Used:
            EXPECT_TRUE(scores.usable()) << scores.error();
            EXPECT_EQ(scores.notice(), "");
            EXPECT_EQ(scores.best("board-3", "Ada"), fileCase.best);
            break;
        }
        if (fileCase.outcome != Outcome::KeptUnused) {
            // Also gives board-3 a score in a file that was just started, which the reopening
            // below looks for.
            EXPECT_TRUE(scores.record("board-3", PostedScore{"Ada", 1, 5})) << scores.error();
        }
    }
    if (fileCase.outcome == Outcome::KeptUnused) {
        EXPECT_TRUE(readBytes(path) == original) << "never written";
    } else {
        // Holds for files used as they stand too: an empty one and one in the first layout without
        // marks have gained the mark by now.
        EXPECT_EQ(applicationIdOf(path), 1215264332) << "the file in place is marked as ours";
        // A second opening has to be quiet, which shows that the trouble was settled once and is
        // not reported or moved aside at every start.
        LeaderboardDatabase next(path);
        EXPECT_EQ(next.notice(), "");
        EXPECT_TRUE(next.best("board-3", "Ada").has_value());
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderboardFile,
    testing::Values(
        FileCase{"Garbage",
                 [](const std::string& path) { writeBytes(path, std::string(3000, '\x5a')); },
                 Outcome::MovedAside, "not a database"},
        FileCase{"Truncated",
                 [](const std::string& path) {
                     // Enough rows to fill many pages. Cutting the file in half keeps the header,
                     // so it still looks like a database but lacks pages, unlike the garbage case.
                     makeScores(path, 3000);
                     fs::resize_file(path, fs::file_size(path) / 2);
                 },
                 Outcome::MovedAside, "damaged"},
        FileCase{"ZeroBytes", [](const std::string& path) { writeBytes(path, ""); }, Outcome::Used,
                 "", std::nullopt},
        FileCase{"Folder", [](const std::string& path) { fs::create_directory(path); },
                 Outcome::MovedAside, "folder"},
        FileCase{"Link",
                 [](const std::string& path) {
                     // The target is a good score file, so it is the link alone that gets it moved
                     // aside.
                     makeScores(path + ".target", 4);
                     fs::create_symlink(path + ".target", path);
                 },
                 Outcome::MovedAside, "symbolic link"},
        FileCase{"Foreign",
                 [](const std::string& path) {
                     execute(path,
                             "CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('x')");
                 },
                 Outcome::MovedAside, "another program"},
        FileCase{
            "ForeignWithATableOfTheSameName",
            [](const std::string& path) { execute(path, firstLayout + "CREATE TABLE other (x);"); },
            Outcome::MovedAside, "another program"},
        FileCase{"Newer",
                 [](const std::string& path) {
                     // The mark says the file is ours and the higher user_version that this code
                     // does not know its layout. It must stay in place, since moving it would take
                     // the scores from the newer program.
                     execute(path, "PRAGMA application_id = 1215264332; PRAGMA user_version = 2;" +
                                       firstLayout);
                 },
                 Outcome::KeptUnused, "newer version"},
        FileCase{"FirstLayoutWithoutMarks",
                 [](const std::string& path) {
                     // The exact layout is enough to recognise an unmarked file; with one extra
                     // table, as in the case above, it counts as foreign.
                     execute(path, firstLayout +
                                       "INSERT INTO scores VALUES (1, 'board-3', 'Ada', 12, 1);");
                 },
                 Outcome::Used, "", 12},
        FileCase{"HotJournal",
                 [](const std::string& path) {
                     makeScores(path, 10);
                     // The child opens its own connection after the fork, because an SQLite
                     // connection must not be carried across one.
                     const pid_t child = fork();
                     if (child == 0) {
                         sqlite3* database = nullptr;
                         sqlite3_open(path.c_str(), &database);
                         // A cache of one page forces changed pages into the database file before
                         // any commit, so the file is left half rewritten and only the journal can
                         // restore it. Rolling back brings back the ten scores, with 3 as
                         // board-3's best.
                         sqlite3_exec(
                             database,
                             "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                             "DELETE FROM scores;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 4000) INSERT INTO scores (board, player, score, "
                             "posted_at) SELECT 'b', hex(randomblob(40)), i, i FROM n;",
                             nullptr, nullptr, nullptr);
                         // SIGKILL cannot be caught, so nothing closes the connection or rolls
                         // back, and the journal stays behind.
                         raise(SIGKILL);
                     }
                     int status = 0;
                     waitpid(child, &status, 0);
                     // Without a journal the case would pass without having tested any recovery.
                     ASSERT_TRUE(fs::exists(path + "-journal"));
                 },
                 Outcome::Used, "", 3}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(LeaderboardFileLocked, AnswersAsAFailureWhileLockedAndKeepsScoresOnceTheLockEnds) {
    const std::string folder = support::tempPath("leaderboard-locked");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = folder + "/leaderboard.db";
    makeScores(path, 4);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // Held until the connection closes: nobody else can read or write the file meanwhile.
    sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; DELETE FROM scores WHERE score = 1",
                 nullptr, nullptr, nullptr);
    LeaderboardDatabase scores(path);
    EXPECT_FALSE(scores.usable());
    EXPECT_THAT(scores.error(), HasSubstr("locked"));
    sqlite3_close(other);
    // The same object is used again without being reopened, so a failed opening must not be final:
    // the post has to try the file once more. The row deleted by the other connection was on
    // board-1, so board-3 still holds 3 and 50 becomes its best.
    EXPECT_TRUE(scores.record("board-3", PostedScore{"Ada", 50, 5})) << scores.error();
    EXPECT_EQ(scores.best("board-3", "Ada"), 50);
    fs::remove_all(folder);
}

// File permissions do not bind root, so the check runs in a child that gives up root.
TEST(LeaderboardFileReadOnly, IsReadAndNeverReplaced) {
    const std::string folder = support::tempPath("leaderboard-read-only");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = folder + "/leaderboard.db";
    makeScores(path, 4);
    const std::string original = readBytes(path);
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0);
        }
        // The folder goes to the new user as well, so the child would be able to rename the file
        // or create another. That it does not is then a decision of the class and not a lack of
        // rights.
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const pid_t child = fork();
    if (child == 0) {
        // Groups go first, then the group id and the user id last, because after setuid the
        // process may no longer change the others.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(3);
        }
        LeaderboardDatabase scores(path);
        // A failed expectation in the child would not reach the parent's test run, so the result
        // travels as the exit code: 0 for kept, 1 for not, 3 when root could not be given up.
        // _exit also skips the exit handlers and buffers inherited from the parent.
        const bool kept = scores.notice().empty() && scores.best("board-3", "Ada") == 3 &&
                          !scores.record("board-3", PostedScore{"Ada", 50, 5});
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so a crash has to fail here before the code is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "cannot give up root here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "read, nothing moved aside, every post refused";
    EXPECT_TRUE(readBytes(path) == original);
    fs::remove_all(folder);
}

} // namespace
