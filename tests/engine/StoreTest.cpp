// The persistent store: values, types, durability across processes, writes only when
// something changed, and files that are not ours kept aside untouched.
#include "engine/Store.hpp"
#include "engine/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Store;
using engine::StoreValue;
using testing::HasSubstr;

// Serves as both the user id and the group id. handOver gives the test folder to this id and
// becomeUnprivileged switches the child to it, so the two must stay equal or the child would not
// own the files it is meant to work on.
constexpr uid_t unprivilegedId = 65534;

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        // mkdtemp replaces the six X characters inside this very string, so it needs a writable
        // buffer and not a literal. The path is stored only after success. If the constructor
        // throws, the destructor does not run and nothing is removed.
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        // The permission tests take the write bit off this folder, and without it an ordinary user
        // could not delete the entries inside. The owner's rights are therefore added back before
        // remove_all. Both calls take an error_code so that the destructor does not throw while a
        // failing test is being unwound.
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Only joins names, so nothing is created on disk. The name may contain slashes, as in
    // "nested/folder/progress.db", where the missing folders are part of what the test checks.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

    // Lets an unprivileged child process work here when the tests run as root.
    void handOver() const {
        // Without root the child keeps the parent's user, who already owns everything here. As
        // root, lchown changes a link itself and not its target, and the folder needs its own
        // chown because the iterator lists only what is inside it. Files made after this call
        // would still belong to root.
        if (geteuid() == 0) {
            for (const auto& entry : fs::recursive_directory_iterator(path_)) {
                EXPECT_EQ(lchown(entry.path().c_str(), unprivilegedId, unprivilegedId), 0);
            }
            EXPECT_EQ(chown(path_.c_str(), unprivilegedId, unprivilegedId), 0);
        }
    }

  private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string and not as an error. fileState relies on
// that when a store has no "-wal" file beside it.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation drops whatever the path held before, so the file ends up with exactly these bytes.
// Writing "" still creates a file, one of zero length.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares file contents without printing them: they may be megabytes of binary.
testing::AssertionResult sameBytes(const std::string& found, const std::string& expected) {
    if (found == expected) {
        return testing::AssertionSuccess();
    }
    // The scan stops at the first unequal byte or at the end of the shorter string. For "abc"
    // against "abcd" it reports 3 bytes instead of 4 with the first difference at byte 3, so a
    // file that was merely cut short shows its own length as the position.
    std::size_t at = 0;
    while (at < found.size() && at < expected.size() && found[at] == expected[at]) {
        ++at;
    }
    return testing::AssertionFailure() << found.size() << " bytes instead of " << expected.size()
                                       << ", first difference at byte " << at;
}

// One matching line is enough, wherever it stands in the log. Tests that care about how many lines
// there are compare log.lines().size() themselves.
bool loggedWith(const Log& log, const std::string& fragment) {
    for (const std::string& line : log.lines()) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Turns the echo off and leaves the rest of Log as it is, so tests can still inspect lines(). It
// is a Log, so it can be handed to a Store directly.
class QuietLog : public Log {
  public:
    QuietLog() { setEcho(false); }
};

// A second connection to a store file, the way another tool would see it.
class Observer {
  public:
    explicit Observer(const std::string& path) {
        // The create flag lets the same class build files that do not exist yet, which
        // writeStoreByHand and several damage cases need. A failed open is recorded as a test
        // failure and does not throw, so the test carries on.
        if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    // sqlite3_close refuses to close a connection that still has unfinished statements, which is
    // why integer and text finalize theirs on success and failure alike. A transaction left open
    // on this connection is rolled back by the close.
    ~Observer() { sqlite3_close(database_); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    void execute(const std::string& sql) {
        char* error = nullptr;
        // sqlite3_exec runs several statements separated by semicolons and stops at the first that
        // fails, so one string can set marks, create a table and fill it. The error text is
        // allocated by SQLite and must go back through sqlite3_free, which accepts null when there
        // was no error.
        if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        sqlite3_free(error);
    }
    std::int64_t integer(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        // Only the first column of the first row is read. When the query fails or yields no row,
        // the caller gets -1 and the test is marked as failed, so a -1 should be read together
        // with the failure message.
        std::int64_t value = -1;
        if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        } else {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database_);
        }
        sqlite3_finalize(statement);
        return value;
    }
    std::string text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The characters belong to the statement and vanish with sqlite3_finalize, so they are
            // copied into the string first.
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database_);
        }
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* database_ = nullptr;
};

// The layout a store file has, written by hand as another tool would.
void writeStoreByHand(const std::string& path, const std::string& rows,
                      const std::string& marks = "PRAGMA application_id = 1215264338; "
                                                 "PRAGMA user_version = 1;") {
    // The marks default to the ones ANewFileCarriesItsMarksBeforeAnythingIsSaved expects:
    // 1215264338 is 0x486F7652, the application id in the header, and the format version is 1.
    // Callers pass other marks to imitate a newer format or a file with no version. The connection
    // closes on return, before a Store opens the file.
    Observer file(path);
    file.execute(marks);
    // STRICT makes SQLite enforce each column's type, yet the type column accepts any text and
    // both value columns accept NULL. That leaves room for the unusable rows in StoreUnusableRows,
    // such as type 'float' or an 'integer' row without an integer.
    file.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                 "integer_value INTEGER, text_value TEXT) STRICT, WITHOUT ROWID");
    // INSERT with nothing after VALUES is a syntax error, so an empty table needs the statement
    // left out.
    if (!rows.empty()) {
        file.execute("INSERT INTO entries VALUES " + rows);
    }
}

// Exit lets the child leave by itself, so the body can destroy its store first. Killed keeps the
// child waiting until the parent sends SIGKILL, so no destructor or exit handler runs after the
// body.
enum class Ending { Exit, Killed };

// Runs `body` in a child process and returns what it reported. With Ending::Killed the
// child is killed with SIGKILL right after reporting, its store still open.
std::string runInChild(Ending ending, const std::function<std::string()>& body) {
    // The pipe is the only way results get back. An expectation that fails inside the child is
    // recorded in the child's copy of the test framework and is lost, so the body must put
    // everything worth checking into the string it returns.
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDERR_FILENO); // the parent checks what the child reports
        }
        std::string report;
        // An exception that escaped here would unwind through the child's copy of the test runner,
        // and the child would go on running tests. It is turned into report text, which the parent
        // then shows or fails to match.
        try {
            report = body();
        } catch (const std::exception& error) {
            report = std::string("exception: ") + error.what();
        }
        const ssize_t written = write(channel[1], report.data(), report.size());
        // Closing the write end gives the parent its end of input while a child that waits to be
        // killed is still alive. Without it the parent would block in read and never reach the
        // kill.
        close(channel[1]);
        if (ending == Ending::Killed) {
            // pause returns whenever a signal handler has run, so it sits in a loop. Only the
            // parent's SIGKILL ends this child.
            for (;;) {
                pause();
            }
        }
        // _exit skips static destructors, exit handlers and the flushing of buffered output, all
        // of which were copied from the parent and would otherwise take effect twice. A report
        // that was only partly written gives status 1, which the parent reports as a failure.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // The parent's own copy of the write end has to go first. As long as any copy is open, read
    // waits for more data and does not return 0.
    close(channel[1]);
    std::string report;
    char buffer[4096];
    // A report may arrive in several pieces, so they are appended until read gives 0 at the end of
    // input or a negative value on error.
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    if (ending == Ending::Killed) {
        // By now the pipe has reached its end, so the body has finished and its report is
        // complete. The kill therefore hits after the body's last store call and not in the middle
        // of it.
        kill(child, SIGKILL);
    }
    int status = 0;
    // Waiting collects the child, so no finished process is left behind, and it guarantees that
    // the child's file locks are gone before the test opens the same store. The status then shows
    // whether the child ended in the way the case asked for.
    waitpid(child, &status, 0);
    if (ending == Ending::Killed) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    }
    return report;
}

// File permissions only bind an unprivileged process, so as root the child gives up root.
bool becomeUnprivileged() {
    if (geteuid() != 0) {
        return true;
    }
    // The order matters. Dropping the extra groups and changing the group both need root, so
    // setuid comes last. The final check confirms the effective user, and a false result makes the
    // permission tests skip instead of running with root's rights.
    return setgroups(0, nullptr) == 0 && setgid(unprivilegedId) == 0 &&
           setuid(unprivilegedId) == 0 && geteuid() == unprivilegedId;
}

// Turns a store and its log into lines that can cross the pipe and be searched by fragment. An
// integer appears as "value Crystals=9" and a text in quotes as "value PlayerCustume='Cave1'", so
// a match also proves the type. Permission tests pick the "aside=" line out with a regular
// expression, so its form must stay.
std::string describe(const Store& store, const Log& log) {
    std::ostringstream out;
    out << "aside=" << store.setAside().value_or("none") << "\n";
    for (const auto& [key, value] : store.values()) {
        out << "value " << key << "=";
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            out << *integer << "\n";
        } else {
            out << "'" << std::get<std::string>(value) << "'\n";
        }
    }
    for (const std::string& line : log.lines()) {
        out << "log " << line << "\n";
    }
    return out.str();
}

// ---------------------------------------------------------------------------------------
// Values and their types

struct ValueCase {
    // One way of filling a store and what a single key must then give. The name becomes part of
    // the test's name, so it may contain only letters, digits and underscores.
    std::string name;
    std::function<void(Store&)> act;
    std::string key;
    std::optional<StoreValue> expected; // nullopt: the key is absent
};

// The test framework prints a parameter with this operator. Without it a failing case would be
// shown as a dump of the object's bytes.
std::ostream& operator<<(std::ostream& out, const ValueCase& valueCase) {
    return out << valueCase.name;
}

class StoreValues : public testing::TestWithParam<ValueCase> {};

// Checks what every read of the key gives, and that reading it as the other type logs.
void expectHolds(Store& store, QuietLog& log, const ValueCase& valueCase) {
    // Lines left by earlier steps are dropped, so the counts below cover only the reads made in
    // this function. That allows the same check to run twice with one log.
    log.clear();
    const std::string& key = valueCase.key;
    if (!valueCase.expected) {
        EXPECT_FALSE(store.has(key));
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_EQ(store.getString(key), "");
        EXPECT_TRUE(log.lines().empty()) << "an absent key is not a fault";
        return;
    }
    EXPECT_TRUE(store.has(key));
    // The matching read comes first and must log nothing. Only then is the key read as the other
    // type, so the single line found at the end can come from that read alone. No conversion takes
    // place: the text "1" under "MusicInt" gives 0 from getInt, not 1.
    if (const auto* integer = std::get_if<std::int32_t>(&*valueCase.expected)) {
        EXPECT_EQ(store.getInt(key), *integer);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(store.getString(key), "");
    } else {
        EXPECT_EQ(store.getString(key), std::get<std::string>(*valueCase.expected));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(store.getInt(key), 0);
    }
    ASSERT_EQ(log.lines().size(), 1u) << "a read as the other type is logged once";
    EXPECT_THAT(log.lines()[0], HasSubstr("\"" + key + "\""));
}

// The same expectations run before the save, on values held in memory, and again on a second
// store. The inner scope destroys the first store, so the second check can be met only from the
// file.
TEST_P(StoreValues, ReadBackAtOnceAndAfterSaveInANewStore) {
    const ValueCase& valueCase = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    {
        Store store(path, log);
        valueCase.act(store);
        expectHolds(store, log, valueCase);
        store.save();
    }
    Store reopened(path, log);
    expectHolds(reopened, log, valueCase);
}

// Both limits sit at namespace scope so that the lambdas below can use them without a capture.
// They prove that the full 32-bit range survives SQLite's 64-bit integer column.
const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
const std::int32_t highest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreValues,
    testing::Values(
        ValueCase{"AbsentKey", [](Store&) {}, "Crystals", std::nullopt},
        ValueCase{"AbsentKeyBesideOthers",
                  [](Store& s) {
                      // The neighbours differ from "Crystals" only by case and by a trailing
                      // space. Keys must match exactly, so neither of them may answer for it.
                      s.setInt("crystals", 1);
                      s.setString("Crystals ", "x");
                  },
                  "Crystals", std::nullopt},
        ValueCase{"Integer", [](Store& s) { s.setInt("Crystals", 650); }, "Crystals",
                  StoreValue(650)},
        ValueCase{"Zero", [](Store& s) { s.setInt("SNB", 0); }, "SNB", StoreValue(0)},
        ValueCase{"Negative", [](Store& s) { s.setInt("SaveSec", -7); }, "SaveSec", StoreValue(-7)},
        ValueCase{"LowestInteger", [](Store& s) { s.setInt("A", lowest); }, "A",
                  StoreValue(lowest)},
        ValueCase{"HighestInteger", [](Store& s) { s.setInt("A", highest); }, "A",
                  StoreValue(highest)},
        ValueCase{"Text", [](Store& s) { s.setString("PlayerCustume", "Rock"); }, "PlayerCustume",
                  StoreValue(std::string("Rock"))},
        ValueCase{"EmptyText", [](Store& s) { s.setString("PlayerCustume", ""); }, "PlayerCustume",
                  StoreValue(std::string())},
        ValueCase{"TextThatLooksLikeAnInteger", [](Store& s) { s.setString("MusicInt", "1"); },
                  "MusicInt", StoreValue(std::string("1"))},
        ValueCase{"LastIntegerWins",
                  [](Store& s) {
                      s.setInt("Crystals", 5);
                      s.setInt("Crystals", 10);
                  },
                  "Crystals", StoreValue(10)},
        ValueCase{"IntegerReplacedByText",
                  [](Store& s) {
                      // Replacing a value has to change its type as well. If the old integer
                      // stayed readable, getInt would return 1 here where 0 and a log line are
                      // expected.
                      s.setInt("SwitchInt", 1);
                      s.setString("SwitchInt", "Hood");
                  },
                  "SwitchInt", StoreValue(std::string("Hood"))},
        ValueCase{"TextReplacedByInteger",
                  [](Store& s) {
                      s.setString("PlayerCustume", "Hood");
                      s.setInt("PlayerCustume", 3);
                  },
                  "PlayerCustume", StoreValue(3)},
        ValueCase{"ReplacedAfterASave",
                  [](Store& s) {
                      // The save in the middle puts a text row into the file, so the next save has
                      // to overwrite an existing row with another type and not merely add one.
                      s.setString("K", "first");
                      s.save();
                      s.setInt("K", 2);
                  },
                  "K", StoreValue(2)}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(StoreValuesRoundTrip, AwkwardKeysAndValuesComeBackUnchanged) {
    // Quotes and SQL fragments appear both as keys and as values, so either would break a
    // statement glued together from strings. The others cover the empty key, line breaks, outer
    // spaces, placeholder characters, bytes that are not valid UTF-8, and a text of 3145745 bytes.
    const std::map<std::string, StoreValue> awkward{
        {"", StoreValue(std::string("the empty key"))},
        {"single'quote", StoreValue(std::string("it's"))},
        {"double\"quote", StoreValue(std::string("say \"hi\""))},
        {"injection", StoreValue(std::string("x'); DROP TABLE entries; --"))},
        {"'); DROP TABLE entries; --", StoreValue(7)},
        {"lines", StoreValue(std::string("one\ntwo\r\nthree\n"))},
        {"spaces", StoreValue(std::string("  leading and trailing  \t"))},
        {"percent", StoreValue(std::string("%s %d %n ?1 :name @x $y"))},
        {"Grüße 日本語", StoreValue(std::string("ünïcödé ✓ 🚀 ﷽"))},
        {"not UTF-8", StoreValue(std::string("\xff\xfe\x80 bytes"))},
        {"large", StoreValue(std::string(3 * 1024 * 1024 + 17, 'q'))},
        {"backslash", StoreValue(std::string("C:\\path\\to\\file"))},
    };
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    {
        Store store(path, log);
        for (const auto& [key, value] : awkward) {
            if (const auto* integer = std::get_if<std::int32_t>(&value)) {
                store.setInt(key, *integer);
            } else {
                store.setString(key, std::get<std::string>(value));
            }
        }
        // values() already shows what was set although nothing has been saved yet.
        EXPECT_EQ(store.values(), awkward);
        store.save();
        // Twelve new keys still count as one write, because the counter counts committed
        // transactions and not rows.
        EXPECT_EQ(store.writesMade(), 1);
    }
    Store reopened(path, log);
    EXPECT_EQ(reopened.values(), awkward);
    EXPECT_EQ(reopened.getString("large").size(), 3u * 1024 * 1024 + 17);
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(StoreInMemory, KeepsValuesAndCountsSavesWithoutAFile) {
    TemporaryFolder folder;
    const fs::path before = fs::current_path();
    // Working inside the empty folder makes a stray file visible: if ":memory:" were taken as a
    // file name, the file would appear here and fail the is_empty check below.
    fs::current_path(folder.path());
    QuietLog log;
    {
        Store store(":memory:", log);
        store.setInt("Crystals", 5);
        store.save();
        // Nothing changed since the first save, so the counter stays at 1 even without a file.
        // syncToDisk has nothing to sync in memory and must not log a complaint.
        store.save();
        store.syncToDisk();
        EXPECT_EQ(store.getInt("Crystals"), 5);
        EXPECT_EQ(store.writesMade(), 1);
    }
    // The old working folder is restored before the temporary one is deleted. Otherwise later
    // tests would run in a folder that no longer exists.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(folder.path())) << "no file named :memory: or anything else";
    EXPECT_TRUE(log.lines().empty());
}

// ---------------------------------------------------------------------------------------
// Only what changed is written

struct ChangeCase {
    std::string name;
    std::function<void(Store&)> act;
    long transactions; // what one save then commits
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& changeCase) {
    return out << changeCase.name;
}

class StoreChanges : public testing::TestWithParam<ChangeCase> {};

// Holds both files because a commit in write-ahead mode normally changes only the "-wal" file.
// Comparing the main file alone would miss it.
struct FileState {
    std::string database;
    std::string journal;
};

FileState fileState(const std::string& path) {
    return {readBytes(path), readBytes(path + "-wal")};
}

TEST_P(StoreChanges, SaveCommitsOnlyWhenAValueDiffersFromTheFile) {
    const ChangeCase& changeCase = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    {
        // Fills the file with fifteen values, one counter, one text and thirteen flags, and closes
        // it. The cases below start from these values in a newly opened store, whose write counter
        // starts at zero.
        Store first(path, log);
        first.setInt("Crystals", 100);
        first.setString("PlayerCustume", "Rock");
        for (int flag = 0; flag < 13; ++flag) {
            first.setInt("Flag" + std::to_string(flag), 0);
        }
        first.save();
    }
    Store store(path, log);
    Observer observer(path);
    // data_version changes when some other connection commits, and its value has meaning only
    // within one connection. The same observer must therefore be asked before and after. It gives
    // proof of a write that does not depend on the store's own counter.
    const std::int64_t versionBefore = observer.integer("PRAGMA data_version");
    // Taken after the store and the observer are open, so anything that opening does to the files
    // is already part of the baseline.
    const FileState before = fileState(path);

    changeCase.act(store);
    store.save();
    store.save(); // a second save has nothing left to write

    EXPECT_EQ(store.writesMade(), changeCase.transactions);
    const bool written = observer.integer("PRAGMA data_version") != versionBefore;
    EXPECT_EQ(written, changeCase.transactions > 0);
    // The bytes are compared only when no write is expected. For the other cases a difference is
    // the correct outcome.
    if (changeCase.transactions == 0) {
        EXPECT_TRUE(sameBytes(fileState(path).database, before.database));
        EXPECT_TRUE(sameBytes(fileState(path).journal, before.journal));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreChanges,
    testing::Values(
        ChangeCase{"NothingSet", [](Store&) {}, 0},
        ChangeCase{"SameIntegerSetAgain", [](Store& s) { s.setInt("Crystals", 100); }, 0},
        ChangeCase{"SameTextSetAgain", [](Store& s) { s.setString("PlayerCustume", "Rock"); }, 0},
        ChangeCase{"EveryValueSetAgainManyTimes",
                   [](Store& s) {
                       // Sixty rounds of setting all the numbers to what they already are, each
                       // with its own save, must add up to zero commits.
                       for (int step = 0; step < 60; ++step) {
                           s.setInt("Crystals", 100);
                           for (int flag = 0; flag < 13; ++flag) {
                               s.setInt("Flag" + std::to_string(flag), 0);
                           }
                           s.save();
                       }
                   },
                   0},
        ChangeCase{"ChangedAndChangedBack",
                   [](Store& s) {
                       // Marking a key as changed on every set would commit here. The test demands
                       // a comparison with the saved value: 100 became 105 and then 100 again, so
                       // nothing is left to write.
                       s.setInt("Crystals", 105);
                       s.setInt("Crystals", 100);
                   },
                   0},
        ChangeCase{"ReadsOnly",
                   [](Store& s) {
                       (void)s.getInt("Crystals");
                       (void)s.getString("Missing");
                       (void)s.has("Flag3");
                   },
                   0},
        ChangeCase{"OneIntegerChanged", [](Store& s) { s.setInt("Crystals", 105); }, 1},
        ChangeCase{"NewKey", [](Store& s) { s.setInt("SaveSec", 12); }, 1},
        ChangeCase{"SameDigitsOtherType", [](Store& s) { s.setString("Crystals", "100"); }, 1},
        ChangeCase{"FourteenIntegersInOneTransaction",
                   [](Store& s) {
                       // One counter and thirteen flags make fourteen changed keys, and a single
                       // save must commit them together. That way a crash cannot leave half of
                       // them stored.
                       s.setInt("Crystals", 105);
                       for (int flag = 0; flag < 13; ++flag) {
                           s.setInt("Flag" + std::to_string(flag), 1);
                       }
                   },
                   1}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Each commit appends the pages it changed to the journal, one frame per page; the few
// small keys here share one page, so one transaction adds exactly one frame.
TEST(StoreChangesWritten, FourteenChangedKeysGoIntoTheJournalAsOneTransaction) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    Store store(path, log);
    const auto setAll = [&](int value) {
        store.setInt("Crystals", value);
        for (int flag = 0; flag < 13; ++flag) {
            store.setInt("Flag" + std::to_string(flag), value);
        }
    };
    setAll(0);
    store.save();
    store.syncToDisk(); // the journal starts empty again
    Observer observer(path);
    const std::int64_t pageSize = observer.integer("PRAGMA page_size");
    const auto frames = [&] {
        // The journal has a header of 32 bytes, followed by frames made of a 24-byte header and
        // one page. With pages of 4096 bytes, one frame gives 32 + 4120 = 4152 bytes and (4152 -
        // 32) / 4120 = 1, and two frames give 8272 bytes and 2. An emptied journal has no header
        // at all, hence the separate zero case.
        const auto size = static_cast<std::int64_t>(fs::file_size(path + "-wal"));
        constexpr std::int64_t journalHeader = 32;
        constexpr std::int64_t frameHeader = 24;
        return size == 0 ? 0 : (size - journalHeader) / (frameHeader + pageSize);
    };
    // The later counts are absolute, so the test cannot go on unless the journal really is empty
    // here.
    ASSERT_EQ(frames(), 0);

    setAll(5);
    store.save();
    // Fourteen separate transactions would each have appended the shared page again and given
    // fourteen frames.
    EXPECT_EQ(frames(), 1);
    setAll(10);
    store.save();
    EXPECT_EQ(frames(), 2);
}

TEST(StoreChangesWritten, AKeyThatDidNotChangeIsNotRewritten) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    Store store(path, log);
    store.setInt("Crystals", 100);
    store.setInt("SNB", 0);
    store.save();
    {
        // Another tool changes a key behind the store's back; a save of other keys keeps it.
        Observer tool(path);
        // The store keeps its own 0 for this key, while the file now says 1. The difference
        // reveals whether the next save touches that row.
        tool.execute("UPDATE entries SET integer_value = 1 WHERE key = 'SNB'");
    }
    store.setInt("Crystals", 105);
    store.setInt("SNB", 0); // the value the store already holds: not a change
    store.save();
    // The first save and the one for "Crystals" make two. Had the save rewritten every value it
    // holds, the count would be the same, so the proof is the 1 that is read back for "SNB" below.
    EXPECT_EQ(store.writesMade(), 2);

    Store reopened(path, log);
    EXPECT_EQ(reopened.getInt("Crystals"), 105);
    EXPECT_EQ(reopened.getInt("SNB"), 1);
}

// ---------------------------------------------------------------------------------------
// Across processes

struct ProcessCase {
    std::string name;
    std::function<void(Store&)> act;
    Ending ending;
    // Lists only what differs from the common start. An empty map means that the next process
    // finds "Base" = 1 and nothing else.
    std::map<std::string, StoreValue> expected; // what the next process reads
};

std::ostream& operator<<(std::ostream& out, const ProcessCase& processCase) {
    return out << processCase.name;
}

class StoreAcrossProcesses : public testing::TestWithParam<ProcessCase> {};

TEST_P(StoreAcrossProcesses, TheNextProcessReadsWhatWasSaved) {
    const ProcessCase& processCase = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    {
        // Writes the starting value and closes the store before the fork. An SQLite connection
        // must not be carried into a child process, so parent and child each open their own.
        Store first(path, log);
        first.setInt("Base", 1);
        first.save();
    }
    const std::string report = runInChild(processCase.ending, [&] {
        QuietLog childLog;
        // A local object would be destroyed when this lambda returns, which is before runInChild
        // starts waiting for the kill. Allocating it keeps the database open at the moment of
        // death, and the Exit case deletes it explicitly.
        auto* store = new Store(path, childLog); // a killed process never destroys it
        processCase.act(*store);
        const std::string seen = describe(*store, childLog);
        if (processCase.ending == Ending::Exit) {
            delete store;
        }
        return seen;
    });
    // Shows that the child really opened the existing store. Without this, a child that failed
    // early could pass the cases that expect its change to be lost.
    EXPECT_THAT(report, HasSubstr("value Base=1"));

    Store next(path, log);
    auto expected = processCase.expected;
    // emplace leaves an existing key alone. The type change case lists "Base" as "one" and keeps
    // that, while the other cases receive the default 1.
    expected.emplace("Base", StoreValue(1));
    EXPECT_EQ(next.values(), expected) << "child saw:\n" << report;
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreAcrossProcesses,
    testing::Values(ProcessCase{"SetWithoutSaveIsLostAtExit",
                                [](Store& s) { s.setInt("Crystals", 5); },
                                Ending::Exit,
                                {}},
                    ProcessCase{"SetWithoutSaveIsLostWhenKilled",
                                [](Store& s) { s.setInt("Crystals", 5); },
                                Ending::Killed,
                                {}},
                    ProcessCase{"SetWithoutSaveIsLostEvenAfterAFullSync",
                                [](Store& s) {
                                    // A sync moves saved values into the main file, but it does
                                    // not save. The 5 was only set, so it must be gone in the next
                                    // process.
                                    s.setInt("Crystals", 5);
                                    s.syncToDisk();
                                },
                                Ending::Exit,
                                {}},
                    ProcessCase{"SavedValueKeptAtExit",
                                [](Store& s) {
                                    s.setInt("Crystals", 5);
                                    s.setString("PlayerCustume", "Hood");
                                    s.save();
                                },
                                Ending::Exit,
                                {{"Crystals", StoreValue(5)},
                                 {"PlayerCustume", StoreValue(std::string("Hood"))}}},
                    ProcessCase{"SavedValueKeptWhenKilled",
                                [](Store& s) {
                                    // No orderly close follows in the killed case, so both values
                                    // have to be on record in the files by the time save returns.
                                    s.setInt("Crystals", 5);
                                    s.setString("PlayerCustume", "Hood");
                                    s.save();
                                },
                                Ending::Killed,
                                {{"Crystals", StoreValue(5)},
                                 {"PlayerCustume", StoreValue(std::string("Hood"))}}},
                    ProcessCase{"KilledDuringPayoutLosesOnlyTheLastStep",
                                [](Store& s) {
                                    // Ten steps run from 5 to 50, each followed by a save. The 55
                                    // set afterwards is never saved, so the next process must find
                                    // 50: one step is lost and no more.
                                    for (int crystals = 5; crystals <= 50; crystals += 5) {
                                        s.setInt("Crystals", crystals);
                                        s.save();
                                    }
                                    s.setInt("Crystals", 55); // the step after the last save
                                },
                                Ending::Killed,
                                {{"Crystals", StoreValue(50)}}},
                    ProcessCase{"SyncedThenKilled",
                                [](Store& s) {
                                    // After the sync the main file holds 2, and the later save
                                    // leaves 1 in the journal. The next process must prefer the
                                    // journal's newer value, so "Base" comes back as 1.
                                    s.setInt("Base", 2);
                                    s.save();
                                    s.syncToDisk();
                                    s.setInt("Base", 1);
                                    s.save();
                                },
                                Ending::Killed,
                                {}},
                    ProcessCase{"TypeChangeKept",
                                [](Store& s) {
                                    // In memory the key ends as the integer 1, which is what the
                                    // child reports, but the last saved value is the text "one".
                                    // The file must show that text, so an unsaved set must not
                                    // alter or undo a saved one.
                                    s.setString("Base", "one");
                                    s.save();
                                    s.setInt("Base", 1); // back to the file's value and type before
                                },
                                Ending::Killed,
                                {{"Base", StoreValue(std::string("one"))}}}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Full sync

TEST(StoreSyncToDisk, PutsSavedValuesIntoTheMainFileAndEmptiesTheJournal) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    Store store(path, log);
    store.setInt("Crystals", 650);
    store.save();
    EXPECT_GT(fs::file_size(path + "-wal"), 0u) << "a save goes to the journal first";

    store.syncToDisk();
    // The journal file stays in place with length zero. file_size would throw if the file were
    // missing, so this also fixes that it is emptied and not deleted.
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
    // The main file alone, without its journal, now holds the value.
    fs::copy_file(path, folder.file("copy.db"));
    // The copy has another name and no journal beside it, so SQLite has only the main file to read
    // the 650 from.
    Store copy(folder.file("copy.db"), log);
    EXPECT_EQ(copy.getInt("Crystals"), 650);

    // The state is taken after the first sync. The second one has no newly saved values to move,
    // so neither file may change by a single byte.
    const FileState synced = fileState(path);
    store.syncToDisk(); // nothing saved since: nothing to do
    EXPECT_TRUE(sameBytes(fileState(path).database, synced.database));
    EXPECT_TRUE(sameBytes(fileState(path).journal, synced.journal));
    EXPECT_TRUE(log.lines().empty());
}

// ---------------------------------------------------------------------------------------
// The file's marks and layout

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each step shifts the bytes so far up by eight bits and adds the next, so 48 6F 76 52
        // becomes 0x486F7652. The cast to unsigned char stops a byte of 0x80 or more from being
        // sign-extended over the higher bits. at() throws if the header is too short.
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    }
    return value;
}

TEST(StoreFormat, ANewFileCarriesItsMarksBeforeAnythingIsSaved) {
    TemporaryFolder folder;
    // Neither "nested" nor "folder" exists yet, so opening the store has to create both.
    const std::string path = folder.file("nested/folder/progress.db");
    QuietLog log;
    Store store(path, log);
    const std::string header = readBytes(path);
    // An SQLite file header is 100 bytes long, and the offsets 60 and 68 read below lie inside it.
    ASSERT_GE(header.size(), 100u);
    // The signature is fifteen characters plus a zero byte. Giving the length 16 keeps that zero
    // in the string, where a plain literal would lose it.
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3", 16));
    EXPECT_EQ(bigEndianAt(header, 68), 0x486F7652u) << "application id";
    EXPECT_EQ(bigEndianAt(header, 60), 1u) << "format version";

    Observer observer(path);
    EXPECT_EQ(observer.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(observer.integer("SELECT count(*) FROM entries"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(StoreFormat, AFileWrittenByHandInTheSameLayoutIsRead) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    writeStoreByHand(path, "('Crystals', 'integer', 650, NULL), "
                           "('PlayerCustume', 'text', NULL, 'Snow2'), "
                           "('Empty', 'text', NULL, '')");
    QuietLog log;
    Store store(path, log);
    EXPECT_FALSE(store.setAside());
    EXPECT_EQ(store.values(), (std::map<std::string, StoreValue>{
                                  {"Crystals", StoreValue(650)},
                                  {"PlayerCustume", StoreValue(std::string("Snow2"))},
                                  {"Empty", StoreValue(std::string())}}));
    store.setInt("Crystals", 700);
    store.save();
    Observer observer(path);
    // The other connection sees the new number in the same row and column that the hand-written
    // file used, so the store updates the shared layout and does not keep a form of its own.
    EXPECT_EQ(observer.integer("SELECT integer_value FROM entries WHERE key = 'Crystals'"), 700);
}

TEST(StoreFormat, AKeyEditedToTheOtherTypeReadsAsZeroOrEmptyAndIsLogged) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    // In both rows the type and the filled column agree, so they are valid and get loaded. They
    // only hold the other type than the caller asks for, unlike the rows in StoreUnusableRows,
    // which are skipped.
    writeStoreByHand(path, "('Crystals', 'text', NULL, 'lots'), "
                           "('PlayerCustume', 'integer', 4, NULL)");
    QuietLog log;
    Store store(path, log);
    EXPECT_TRUE(store.has("Crystals"));
    EXPECT_EQ(store.getInt("Crystals"), 0);
    EXPECT_EQ(store.getString("PlayerCustume"), "");
    // has() and the loading itself log nothing. The two lines come from the two reads of the wrong
    // type, in the order in which they were made.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_THAT(log.lines()[0], HasSubstr("\"Crystals\""));
    EXPECT_THAT(log.lines()[1], HasSubstr("\"PlayerCustume\""));
    // The next set puts the key back to the type the game uses.
    store.setInt("Crystals", 5);
    store.save();
    Store reopened(path, log);
    EXPECT_EQ(reopened.getInt("Crystals"), 5);
}

struct RowCase {
    std::string name;
    // Inserted as it stands after VALUES, so it needs the brackets and all four columns: key,
    // type, integer and text.
    std::string row; // SQL values of one row of key "Bad"
    std::string logged;
};

std::ostream& operator<<(std::ostream& out, const RowCase& rowCase) {
    return out << rowCase.name;
}

class StoreUnusableRows : public testing::TestWithParam<RowCase> {};

TEST_P(StoreUnusableRows, AreSkippedWithALogLineAndTheRestIsRead) {
    const RowCase& rowCase = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    // The usable row is written first and must survive. It shows that loading goes on past the bad
    // row and does not give up on the file.
    writeStoreByHand(path, "('Good', 'integer', 3, NULL)");
    {
        Observer tool(path);
        tool.execute("INSERT INTO entries VALUES " + rowCase.row);
    }
    QuietLog log;
    Store store(path, log);
    EXPECT_FALSE(store.setAside()) << "one bad row does not make the file unusable";
    EXPECT_EQ(store.values(), (std::map<std::string, StoreValue>{{"Good", StoreValue(3)}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("\"Bad\""));
    EXPECT_THAT(log.lines()[0], HasSubstr(rowCase.logged));
    EXPECT_FALSE(store.has("Bad"));

    // The store says the key is absent, yet its bad row is still in the table. Saving must replace
    // that row, since a plain insert would fail on the primary key.
    store.setString("Bad", "fixed");
    store.save();
    Store reopened(path, log);
    EXPECT_EQ(reopened.getString("Bad"), "fixed");
}

// Each row breaks one rule. A value in the wrong column is no substitute, so an integer row with
// only the text '3' is still missing its integer. The two large numbers lie just outside 32 bits:
// cut down, 4294967296 would read as 0 and -2147483649 as 2147483647, so they must be rejected and
// not shortened.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreUnusableRows,
    testing::Values(
        RowCase{"UnknownType", "('Bad', 'float', 3, NULL)", "unknown"},
        RowCase{"IntegerMissing", "('Bad', 'integer', NULL, '3')", "no integer"},
        RowCase{"TextMissing", "('Bad', 'text', 3, NULL)", "no text"},
        RowCase{"IntegerTooLarge", "('Bad', 'integer', 4294967296, NULL)", "out of range"},
        RowCase{"IntegerTooSmall", "('Bad', 'integer', -2147483649, NULL)", "out of range"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Files that are not ours

struct DamageCase {
    // make leaves something at the given path that the store must refuse, and reason is a fragment
    // that must appear in what is printed on stderr.
    std::string name;
    std::function<void(const std::string& path)> make;
    std::string reason; // in the report
};

std::ostream& operator<<(std::ostream& out, const DamageCase& damageCase) {
    return out << damageCase.name;
}

class StoreDamagedFile : public testing::TestWithParam<DamageCase> {};

void makeStoreWithManyValues(const std::string& path) {
    QuietLog log;
    Store store(path, log);
    // Four hundred texts of forty characters come to 16000 bytes before any keys, so the table
    // spreads over several pages. The store is destroyed on return, which lets SQLite bring the
    // journal's content into the main file before a caller damages it.
    for (int i = 0; i < 400; ++i) {
        store.setString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    store.save();
}

TEST_P(StoreDamagedFile, IsMovedAsideWithItsBytesAndAnEmptyStoreTakesItsPlace) {
    const DamageCase& damageCase = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    damageCase.make(path);
    // Read before the store sees the file. Reading it later would compare the moved file with
    // whatever opening had made of it.
    const std::string original = readBytes(path);

    QuietLog log;
    // The capture has to begin before the constructor, because that is when the report is printed.
    // It ends straight afterwards so that later output of the test stays visible and the next
    // capture can start.
    testing::internal::CaptureStderr();
    std::optional<std::string> aside;
    {
        Store store(path, log);
        const std::string printed = testing::internal::GetCapturedStderr();
        // Stops the test when nothing was moved, since the lines below read the optional's value.
        ASSERT_TRUE(store.setAside()) << printed;
        aside = store.setAside();
        EXPECT_TRUE(store.values().empty());
        EXPECT_THAT(printed, HasSubstr(path));
        EXPECT_THAT(printed, HasSubstr(*aside));
        EXPECT_THAT(printed, HasSubstr(damageCase.reason));
        EXPECT_TRUE(loggedWith(log, *aside));
        store.setInt("Crystals", 5);
        store.save();
    }
    EXPECT_EQ(fs::path(*aside).parent_path(), folder.path()) << "kept beside the store";
    // The name is the store's own, then ".damaged-", eight digits, a dash and six digits. A
    // further number may follow, which leaves room for names that would otherwise be the same.
    EXPECT_TRUE(std::regex_match(fs::path(*aside).filename().string(),
                                 std::regex(R"(progress\.db\.damaged-\d{8}-\d{6}(-\d+)?)")))
        << *aside;
    EXPECT_TRUE(sameBytes(readBytes(*aside), original)) << "the damaged file is kept as it was";

    log.clear();
    // Opening the path once more proves that the replacement is a complete store with its marks
    // and table, and that the damage is reported only once.
    Store next(path, log);
    EXPECT_FALSE(next.setAside()) << "the new store is ours";
    EXPECT_EQ(next.getInt("Crystals"), 5);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDamagedFile,
    testing::Values(DamageCase{"GarbageBytes",
                               [](const std::string& path) {
                                   std::string bytes;
                                   for (int i = 0; i < 5000; ++i) {
                                       // A fixed formula gives the same bytes on every run,
                                       // starting with 0, 138, 25. They do not begin with the
                                       // SQLite signature, so the file cannot pass for a database.
                                       bytes.push_back(static_cast<char>((i * 7919) % 251));
                                   }
                                   writeBytes(path, bytes);
                               },
                               "not a database"},
                    DamageCase{"PlainText",
                               [](const std::string& path) { writeBytes(path, "Crystals=650\n"); },
                               "not a database"},
                    DamageCase{"HeaderOnly",
                               [](const std::string& path) {
                                   // The explicit length keeps the zero byte that ends the
                                   // signature. The file is 56 bytes long: it starts like a
                                   // database but stops short of the 100-byte header, so checking
                                   // the signature alone would accept it.
                                   writeBytes(path, std::string("SQLite format 3\0", 16) +
                                                        std::string(40, '\x01'));
                               },
                               "damaged"},
                    DamageCase{"AnotherProgramsDatabase",
                               [](const std::string& path) {
                                   Observer other(path);
                                   // SQLite's default application id is 0. This is a sound
                                   // database, and it is the missing mark that shows it belongs to
                                   // something else.
                                   other.execute("CREATE TABLE people (name TEXT); "
                                                 "INSERT INTO people VALUES ('Ada')");
                               },
                               "another program"},
                    DamageCase{"AnotherProgramsWalDatabase",
                               [](const std::string& path) {
                                   Observer other(path);
                                   // The observer is the only connection, so closing it puts the
                                   // row into the main file, while the header still records
                                   // write-ahead mode. The store has to recognise the file without
                                   // changing its bytes.
                                   other.execute("PRAGMA journal_mode = WAL; CREATE TABLE t (x); "
                                                 "INSERT INTO t VALUES (1)");
                               },
                               "another program"},
                    DamageCase{"NoFormatVersion",
                               [](const std::string& path) {
                                   writeStoreByHand(path, "",
                                                    "PRAGMA application_id = 1215264338;");
                               },
                               "format version 0"},
                    DamageCase{"OursWithoutItsTable",
                               [](const std::string& path) {
                                   Observer other(path);
                                   // Both marks are right, so only a look at the tables can show
                                   // that entries is missing.
                                   other.execute("PRAGMA application_id = 1215264338; "
                                                 "PRAGMA user_version = 1; CREATE TABLE other (x)");
                               },
                               "no table"},
                    DamageCase{"OursWithDamagedPages",
                               [](const std::string& path) {
                                   makeStoreWithManyValues(path);
                                   std::string bytes = readBytes(path);
                                   ASSERT_GT(bytes.size(), 3u * 4096);
                                   // Damage starts at byte 4104 and hits every third byte up to
                                   // 12288, which is the second and third block of 4096. The first
                                   // block keeps the header and marks, so the file still looks
                                   // like a store and the damage has to be found further in.
                                   for (std::size_t i = 4096 + 8; i < 3 * 4096; i += 3) {
                                       bytes[i] = static_cast<char>(0xA5);
                                   }
                                   writeBytes(path, bytes);
                               },
                               "damaged"},
                    DamageCase{"OursCutShort",
                               [](const std::string& path) {
                                   makeStoreWithManyValues(path);
                                   // The header goes on stating the full number of pages, while
                                   // only half of the bytes are left.
                                   fs::resize_file(path, fs::file_size(path) / 2);
                               },
                               "damaged"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(StoreDamagedFileAside, AFolderInThePlaceOfTheFileIsMovedAsideWhole) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    fs::create_directory(path);
    // The file inside shows that the folder is renamed with its content and not emptied or
    // replaced.
    writeBytes(path + "/inside.txt", "keep me");
    QuietLog log;
    testing::internal::CaptureStderr();
    Store store(path, log);
    // The text is not needed here. Ending the capture keeps the expected report out of the test
    // output and frees stderr for the next capture.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.setAside());
    EXPECT_EQ(readBytes(*store.setAside() + "/inside.txt"), "keep me");
    store.setInt("Crystals", 1);
    store.save();
    EXPECT_EQ(store.writesMade(), 1);
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(StoreDamagedFileAside, APipeInThePlaceOfTheFileIsMovedAsideWithoutBeingOpened) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    QuietLog log;
    testing::internal::CaptureStderr();
    Store store(path, log); // opening a pipe to read it would wait for a writer forever
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.setAside());
    // The thing moved aside is still a pipe, so it was renamed as it was and not copied into an
    // ordinary file.
    EXPECT_TRUE(fs::is_fifo(*store.setAside()));
    EXPECT_TRUE(loggedWith(log, "not a regular file"));
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(StoreDamagedFileAside, ItsJournalGoesWithItAndAnEarlierCopyIsNeverReplaced) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    std::vector<std::string> asides;
    // Three rounds follow each other quickly, so the time in the name can be the same for several
    // of them. The names must differ all the same, or a later move would overwrite an earlier
    // copy.
    for (int round = 0; round < 3; ++round) {
        const std::string bytes = "not a store, round " + std::to_string(round);
        // From the second round on this overwrites the new store that the round before had put in
        // place. That store was destroyed at the end of its round.
        writeBytes(path, bytes);
        writeBytes(path + "-wal", "journal of round " + std::to_string(round));
        testing::internal::CaptureStderr();
        Store store(path, log);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store.setAside());
        asides.push_back(*store.setAside());
    }
    // A set drops duplicates, so a size of 3 means that no name was used twice.
    std::set<std::string> distinct(asides.begin(), asides.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (int round = 0; round < 3; ++round) {
        const std::string& aside = asides[static_cast<std::size_t>(round)];
        EXPECT_EQ(readBytes(aside), "not a store, round " + std::to_string(round));
        // The journal takes the new name plus "-wal", so it still belongs to its file. Left
        // behind, it would lie beside the new store under the name SQLite expects for that store's
        // own journal.
        EXPECT_EQ(readBytes(aside + "-wal"), "journal of round " + std::to_string(round));
    }
}

// The parameter says whether the log echoes. The report must reach the user when it does not, and
// must not appear twice when it does.
class StoreDamageReport : public testing::TestWithParam<bool> {};

TEST_P(StoreDamageReport, ReachesStderrExactlyOnceWhetherOrNotTheLogEchoes) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    writeBytes(path, "garbage");
    Log log;
    log.setEcho(GetParam());
    testing::internal::CaptureStderr();
    Store store(path, log);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.setAside());
    const std::string& aside = *store.setAside();
    std::size_t count = 0;
    // Counts how often the new path occurs in the output. Each search begins one character after
    // the last hit, so the same hit is not found again and the loop ends at npos.
    for (std::size_t at = printed.find(aside); at != std::string::npos;
         at = printed.find(aside, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u) << printed;
}

INSTANTIATE_TEST_SUITE_P(Echo, StoreDamageReport, testing::Bool());

TEST(StoreEmptyFile, AFileThatWasNeverWrittenIsUsedAsANewStore) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    // SQLite treats a file of zero bytes as an empty database, and such a file holds nothing worth
    // keeping. It is therefore filled in place and not moved aside.
    writeBytes(path, "");
    QuietLog log;
    {
        Store store(path, log);
        EXPECT_FALSE(store.setAside());
        store.setInt("Crystals", 3);
        store.save();
    }
    Store reopened(path, log);
    EXPECT_EQ(reopened.getInt("Crystals"), 3);
    EXPECT_TRUE(log.lines().empty());
}

// ---------------------------------------------------------------------------------------
// Stores that cannot be written

TEST(StoreUnwritable, APathUnderAFileKeepsTheStoreInMemoryAndSaysWhy) {
    TemporaryFolder folder;
    writeBytes(folder.file("plain"), "a file, not a folder");
    // "plain" is a file, so no folder can be made there and nothing can be created below it. That
    // fails for root too, so no child process is needed.
    const std::string path = folder.file("plain/progress.db");
    QuietLog log;
    Store store(path, log);
    store.setInt("Crystals", 5);
    store.setString("PlayerCustume", "Rock");
    store.save();
    store.syncToDisk();
    EXPECT_EQ(store.getInt("Crystals"), 5);
    EXPECT_EQ(store.getString("PlayerCustume"), "Rock");
    EXPECT_EQ(store.writesMade(), 0);
    // The reason is given when the store opens. The save and the sync that follow have no file to
    // write to and must not repeat it.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot create " + path));
    EXPECT_THAT(log.lines()[0], HasSubstr("in memory"));
    EXPECT_EQ(readBytes(folder.file("plain")), "a file, not a folder");
}

// Each case runs in an unprivileged child process, since file permissions do not bind
// root; `prepare` runs first, as the test's own user.
struct PermissionCase {
    std::string name;
    // Receives the folder and the store's path. It creates the files first, then calls handOver,
    // so that the child owns them and only the permission bits stand in its way.
    std::function<void(const TemporaryFolder&, const std::string& path)> prepare;
    std::vector<std::string> reported; // fragments of the child's report
    std::vector<std::string> absent;   // fragments that must not be in it
};

std::ostream& operator<<(std::ostream& out, const PermissionCase& permissionCase) {
    return out << permissionCase.name;
}

class StorePermissions : public testing::TestWithParam<PermissionCase> {};

TEST_P(StorePermissions, NeverLoseOrReplaceTheFile) {
    const PermissionCase& permissionCase = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    permissionCase.prepare(folder, path);
    std::map<std::string, std::string> before;
    // Records every file that is there after prepare, so the comparison at the end also notices a
    // changed companion file.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        before[entry.path().string()] = readBytes(entry.path().string());
    }

    const std::string report = runInChild(Ending::Exit, [&]() -> std::string {
        if (!becomeUnprivileged()) {
            // Skipping from inside the child would have no effect on the parent's test, so the
            // wish travels back as an ordinary report.
            return "skip";
        }
        QuietLog log;
        Store store(path, log);
        store.setInt("Crystals", 9);
        store.save();
        store.syncToDisk();
        return describe(store, log) + "writes=" + std::to_string(store.writesMade()) + "\n";
    });
    if (report == "skip") {
        GTEST_SKIP() << "cannot give up root here";
    }
    for (const std::string& fragment : permissionCase.reported) {
        EXPECT_THAT(report, HasSubstr(fragment));
    }
    for (const std::string& fragment : permissionCase.absent) {
        EXPECT_THAT(report, testing::Not(HasSubstr(fragment)));
    }
    EXPECT_THAT(report, HasSubstr("value Crystals=9")) << "the game goes on in memory";
    const std::smatch aside = [&] {
        // The dot does not match a line break, so the group holds just the rest of the "aside="
        // line: a path, or "none". The match points into report, which therefore has to outlive
        // it.
        std::smatch match;
        std::regex_search(report, match, std::regex("aside=(.*)\n"));
        return match;
    }();
    const bool movedAside = !aside.empty() && aside[1] != "none";
    for (const auto& [file, bytes] : before) {
        // Only the store file can have moved, so it is looked up under its new name and the others
        // under their old ones. The bytes must be the same in both cases.
        const std::string now = movedAside && file == path ? aside[1].str() : file;
        EXPECT_TRUE(sameBytes(readBytes(now), bytes)) << now;
    }
}

void readOnly(const fs::path& path) {
    // Replaces all permission bits with read and execute for everyone. The execute bit is needed
    // to reach files inside a folder. The missing write bit on a folder stops files from being
    // created, renamed or deleted in it.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
}

void makeSavedStore(const std::string& path) {
    QuietLog log;
    Store store(path, log);
    store.setInt("Crystals", 4);
    store.setString("PlayerCustume", "Cave1");
    store.save();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorePermissions,
    testing::Values(PermissionCase{"ReadOnlyFolderWithoutAStore",
                                   [](const TemporaryFolder& folder, const std::string&) {
                                       folder.handOver();
                                       readOnly(folder.path());
                                   },
                                   {"cannot create", "in memory", "writes=0", "aside=none"},
                                   {}},
                    PermissionCase{"UnreadableStoreIsMovedAside",
                                   [](const TemporaryFolder& folder, const std::string& path) {
                                       makeSavedStore(path);
                                       folder.handOver();
                                       // The child owns the file but has no right to read it. Its
                                       // folder can still be written, and a rename needs only
                                       // that, so the file can be moved and a new store saved
                                       // once. The old "PlayerCustume" must not appear, because
                                       // the file was never read.
                                       fs::permissions(path, fs::perms::none);
                                   },
                                   {"cannot be read", ".damaged-", "writes=1"},
                                   {"PlayerCustume"}},
                    PermissionCase{"UnreadableStoreInAReadOnlyFolderIsLeftAlone",
                                   [](const TemporaryFolder& folder, const std::string& path) {
                                       makeSavedStore(path);
                                       folder.handOver();
                                       fs::permissions(path, fs::perms::none);
                                       // Now the folder refuses the rename as well. The store must
                                       // fall back to memory and leave the unread file under its
                                       // own name.
                                       readOnly(folder.path());
                                   },
                                   {"cannot be read", "could not be moved aside", "in memory",
                                    "writes=0", "aside=none"},
                                   {}},
                    PermissionCase{"ReadOnlyStoreIsReadAndLeftAlone",
                                   [](const TemporaryFolder& folder, const std::string& path) {
                                       makeSavedStore(path);
                                       folder.handOver();
                                       // Reading works and only writing fails, so the saved values
                                       // must be shown. A file that is merely read-only is no
                                       // reason to move it aside.
                                       readOnly(path);
                                   },
                                   {"cannot write", "value PlayerCustume='Cave1'", "in memory",
                                    "writes=0", "aside=none"},
                                   {}},
                    PermissionCase{
                        "StoreInAReadOnlyFolderIsReadAndLeftAlone",
                        [](const TemporaryFolder& folder, const std::string& path) {
                            makeSavedStore(path);
                            folder.handOver();
                            // The store file itself keeps its write bit, but SQLite cannot create
                            // the journal files it needs beside it. The values must still be read.
                            readOnly(folder.path());
                        },
                        {"value PlayerCustume='Cave1'", "in memory", "writes=0", "aside=none"},
                        {}}),
    [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// A save that fails

TEST(StoreSaveFailure, IsLoggedOnceKeepsTheChangesAndSucceedsLater) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    Store store(path, log);
    store.setInt("Crystals", 5);
    store.save();

    Observer other(path);
    other.execute("BEGIN EXCLUSIVE"); // another process holds the write lock
    store.setInt("Crystals", 10);
    // The first save meets the lock and fails, and the second adds another key. One log line
    // covers both, and both changes stay pending.
    store.save();
    store.setInt("SNB", 1);
    store.save();
    EXPECT_EQ(store.writesMade(), 1);
    ASSERT_EQ(log.lines().size(), 1u) << "one line, not one per save";
    EXPECT_THAT(log.lines()[0], HasSubstr("save failed"));

    other.execute("ROLLBACK");
    store.save();
    // The lock is already gone, but the store is still within its waiting time and does not even
    // try.
    EXPECT_EQ(store.writesMade(), 1)
        << "a failing save is tried every few seconds, not every frame";
    // Ends the waiting at once, so the test does not have to sleep through it.
    store.tryAgain();
    store.save();
    // The two changes left over from the failed saves go out in a single transaction.
    EXPECT_EQ(store.writesMade(), 2);
    EXPECT_TRUE(loggedWith(log, "works again"));

    QuietLog nextLog;
    Store next(path, nextLog);
    EXPECT_EQ(next.getInt("Crystals"), 10);
    EXPECT_EQ(next.getInt("SNB"), 1);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Stores kept through trouble: a newer version's file, a link, a journal left by a kill,
// a lock, a disk that cannot take SQLite's shared memory, a second copy of the program

TEST(StoreNewerVersion, IsKeptInPlaceUnreadAndNeverWritten) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    writeStoreByHand(path, "('Crystals', 'integer', 1, NULL)",
                     "PRAGMA application_id = 1215264338; PRAGMA user_version = 2;");
    // The file is sound and only its version is 2 where this store writes 1. Taking the bytes now
    // allows the last check to prove that nothing was added or converted.
    const std::string original = readBytes(path);
    QuietLog log;
    testing::internal::CaptureStderr();
    {
        Store store(path, log);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_THAT(printed, HasSubstr("newer version"));
        // A newer file is neither damaged nor foreign, so it keeps its name and stays usable for
        // the program that wrote it.
        EXPECT_FALSE(store.setAside());
        EXPECT_FALSE(store.saving());
        EXPECT_THAT(store.notice(), HasSubstr("newer version"));
        // Goes through each call that might write, including a save after tryAgain. Trying again
        // must not turn into permission to overwrite.
        store.setInt("Crystals", 7);
        store.save();
        store.tryAgain();
        store.save();
        store.syncToDisk();
        EXPECT_EQ(store.writesMade(), 0);
    }
    EXPECT_TRUE(sameBytes(readBytes(path), original));
}

TEST(StoreLink, ALinkInThePlaceOfTheFileIsMovedAsideAndItsTargetNeverWritten) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    writeBytes(folder.file("elsewhere"), "someone's file");
    fs::create_symlink(folder.file("elsewhere"), path);
    QuietLog log;
    testing::internal::CaptureStderr();
    Store store(path, log);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("symbolic link"));
    ASSERT_TRUE(store.setAside());
    // is_symlink looks at the name itself and does not follow it. The link was therefore renamed,
    // and its target stayed where it was.
    EXPECT_TRUE(fs::is_symlink(*store.setAside()));
    store.setInt("Crystals", 2);
    store.save();
    EXPECT_EQ(store.writesMade(), 1);
    EXPECT_FALSE(fs::is_symlink(path));
    // Opening the link as a store would have written through it into this file.
    EXPECT_EQ(readBytes(folder.file("elsewhere")), "someone's file");
}

// Leaves `path` as a process killed in the middle of a big write in rollback-journal mode
// leaves it: pages of the file already overwritten, the journal holding the old ones.
void killInsideARollbackWrite(const std::string& path, const std::string& sql) {
    // The database is left open on purpose, since closing it would roll the transaction back and
    // remove the journal. The child reports and is then killed inside the transaction, which is
    // never committed.
    runInChild(Ending::Killed, [&] {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        // Delete mode selects the older rollback journal instead of the write-ahead log. A cache
        // of one page leaves no room for the changed pages, so SQLite has to write them into the
        // file before any commit.
        sqlite3_exec(database,
                     "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN IMMEDIATE;",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
        return std::string("written");
    });
    // The tests that follow mean nothing without a leftover journal, so its presence is checked
    // here.
    ASSERT_TRUE(fs::exists(path + "-journal"));
}

// Inserts 3000 rows of 128 characters each, about 384000 in total. That is far more than the
// one-page cache holds, so pages are forced out to the file in the middle of the transaction.
const std::string manyRows =
    "CREATE TABLE IF NOT EXISTS filler (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
    "SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO filler SELECT hex(randomblob(64)) FROM n;";

TEST(StoreHotJournal, AStoreOfOursIsRolledBackAndUsed) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    writeStoreByHand(path, "('Crystals', 'integer', 5, NULL)");
    // The file may already contain the 6, while the journal keeps the page with the 5. Reading the
    // file without applying the journal would give the unfinished value.
    killInsideARollbackWrite(path, "UPDATE entries SET integer_value = 6; " + manyRows);

    QuietLog log;
    {
        Store store(path, log);
        EXPECT_EQ(store.getInt("Crystals"), 5) << "the unfinished write is undone";
        EXPECT_TRUE(store.saving()) << store.notice();
        store.setInt("Crystals", 8);
        store.save();
    }
    Store next(path, log);
    EXPECT_EQ(next.getInt("Crystals"), 8);
}

TEST(StoreHotJournal, AFirstStartKilledWhileCreatingLeavesAStoreThatSaves) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    // How an earlier version made the file: in place, marks and table in one transaction.
    killInsideARollbackWrite(path, "PRAGMA application_id = 1215264338; "
                                   "PRAGMA user_version = 1; " +
                                       manyRows);
    QuietLog log;
    testing::internal::CaptureStderr();
    {
        Store store(path, log);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.saving()) << store.notice();
        store.setInt("Crystals", 3);
        store.save();
        EXPECT_EQ(store.writesMade(), 1);
    }
    Store next(path, log);
    EXPECT_EQ(next.getInt("Crystals"), 3);
}

TEST(StoreLocked, WaitsThenReadsTheFileWhenTheLockEndsAndSavesAgain) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    writeStoreByHand(path,
                     "('Crystals', 'integer', 500, NULL)"); // rollback mode: a lock blocks reads
    Observer other(path);
    // The update writes the value that is already there, so the lock is the only thing that can
    // influence what the store reads later.
    other.execute("BEGIN EXCLUSIVE; UPDATE entries SET integer_value = 500");
    QuietLog log;
    Store store(path, log);
    EXPECT_FALSE(store.saving());
    // The file is in use but not damaged, so opening gives up after a while, tells the user
    // through the notice and runs in memory for the time being.
    EXPECT_THAT(store.notice(), HasSubstr("another program"));
    EXPECT_TRUE(loggedWith(log, "in memory"));
    store.setInt("Crystals", 10); // what the run did on top of nothing
    store.save();
    EXPECT_EQ(store.writesMade(), 0);

    other.execute("COMMIT");
    // With the lock gone the file is read for the first time. Its 500 replaces the 10 set
    // meanwhile, which had been made without knowing the saved value.
    store.tryAgain();
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.notice(), "");
    EXPECT_EQ(store.getInt("Crystals"), 500) << "the saved progress wins over a blind start";
    store.setInt("SNB", 1);
    store.save();
    // Only "SNB" is new. The 10 was dropped and does not count as a change still to be written.
    EXPECT_EQ(store.writesMade(), 1);
}

TEST(StoreWithoutSharedMemory, IsReadAsItStandsAndSavedOnceItCanBe) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    const std::string saved = folder.file("saved.db");
    {
        QuietLog log;
        Store store(saved, log);
        store.setInt("Crystals", 650);
        store.save(); // in the write-ahead log only, as after a kill
        // Both files are copied while the store is open. Closing it would move the journal's
        // content into the main file and remove the journal, and the 650 would no longer depend on
        // it.
        fs::copy_file(saved, path);
        fs::copy_file(saved + "-wal", path + "-wal");
    }
    fs::create_directory(path + "-shm"); // SQLite cannot make its shared memory, as on a full disk
    QuietLog log;
    Store store(path, log);
    EXPECT_EQ(store.getInt("Crystals"), 650) << "what can be read is read";
    // The value can be read but not safely written, so the store is in a state between working and
    // failing. The 651 set next is held back and no write is counted.
    EXPECT_FALSE(store.saving());
    store.setInt("Crystals", 651);
    store.save();
    EXPECT_EQ(store.writesMade(), 0);

    fs::remove(path + "-shm");
    store.tryAgain();
    EXPECT_TRUE(store.saving()) << store.notice();
    // The 651 set during the wait is still pending and is written now. Unlike in the locked case,
    // the file had been read before the change was made, so the change rests on real progress and
    // is kept.
    store.save();
    EXPECT_EQ(store.writesMade(), 1);
}

TEST(StoreWithoutSharedMemory, AFileGoneWhileWaitingIsMadeAgainWithEveryValueHeld) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    {
        QuietLog log;
        Store store(path, log);
        store.setInt("Crystals", 650);
        store.setString("PlayerCustume", "Hood");
        store.save();
        // Moves both values into the main file, so removing that file below takes the only stored
        // copy away.
        store.syncToDisk();
    }
    fs::create_directory(path + "-shm");
    QuietLog log;
    {
        Store store(path, log);
        ASSERT_FALSE(store.saving());
        // The file disappears between the failed opening and the new attempt. From here on the
        // values exist only in the store's memory.
        fs::remove(path);
        fs::remove(path + "-shm");
        store.tryAgain();
        EXPECT_TRUE(store.saving()) << store.notice();
        // No value was set in this run, so a save that looked only for changes would write an
        // empty store. Every value held has to count as unsaved once the file is new.
        store.save();
    }
    Store next(path, log);
    EXPECT_EQ(next.getInt("Crystals"), 650);
    EXPECT_EQ(next.getString("PlayerCustume"), "Hood");
}

TEST(StoreSecondCopy, ReadsTheProgressSaysSoAndNeverWritesIt) {
    TemporaryFolder folder;
    const std::string path = folder.file("progress.db");
    QuietLog log;
    Store first(path, log);
    first.setInt("Crystals", 40);
    first.save();

    QuietLog secondLog;
    testing::internal::CaptureStderr();
    // The first store is still open on the same path, and that is what makes this one the second
    // copy. It may read the progress but has to leave the writing to the first.
    Store second(path, secondLog);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("another copy"));
    EXPECT_EQ(second.getInt("Crystals"), 40);
    EXPECT_FALSE(second.saving());
    EXPECT_THAT(second.notice(), HasSubstr("Another copy"));
    second.setInt("Crystals", 1);
    second.save();
    // Trying again changes nothing while the first store is open, so the 1 set here must not
    // replace the 40 in the file.
    second.tryAgain();
    second.save();
    EXPECT_EQ(second.writesMade(), 0);

    first.setInt("Crystals", 45);
    first.save();
    // The writes of 40 and 45 make two. The second copy's presence and its attempts to save did
    // not lock the first one out.
    EXPECT_EQ(first.writesMade(), 2) << "the first copy goes on saving";
    EXPECT_TRUE(first.saving());
}

} // namespace
