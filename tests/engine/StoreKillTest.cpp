// The store killed at random moments, first start included: afterwards it opens as ours,
// holds at least what was saved (and shown) before the kill, both keys of one save or
// neither, and goes on saving. HOVERBOARD_KILL_ROUNDS sets the number of rounds (a few
// seconds' worth by default; `make soak` runs thousands).
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "engine/Log.hpp"
#include "engine/Store.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// atoi gives 0 for a text that isn't a number, so such a value, a zero or a negative count all
// lead to the fallback.
int rounds(int fallback) {
    const char* set = std::getenv("HOVERBOARD_KILL_ROUNDS");
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : fallback;
}

class QuietLog : public engine::Log {
  public:
    QuietLog() { setEcho(false); }
};

// The process id in the name keeps test programs running at once out of each other's files.
// Removing the folder first clears what an earlier run with the same id may have left. The forked
// children never get to the destructor, as they end by a kill, _exit or exec.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("store-kill-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// Saves a rising count (with a text that must always match it) and reports each value
// once it is saved, until killed.
[[noreturn]] void saveForEver(const std::string& path, int reportTo) {
    // Silences only the child, since descriptors are its own after the fork. If /dev/null can't be
    // opened it runs on with its output.
    if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
        ::dup2(quiet, STDERR_FILENO);
    }
    QuietLog log;
    auto* store = new engine::Store(path, log); // never destroyed: the process is killed
    // Carries on from the value held in the file, so rounds on the same file keep counting up.
    for (std::int32_t value = store->getInt("Crystals") + 1;; ++value) {
        store->setInt("Crystals", value);
        store->setString("Bought", "item " + std::to_string(value));
        store->save();
        // The order matters: the value goes into the pipe after save and only while the store is
        // saving, so whatever the parent reads had been saved. _exit leaves without running the
        // exit handlers copied from the test program.
        if (store->saving() && ::write(reportTo, &value, sizeof value) != sizeof value) {
            ::_exit(1);
        }
        // Now and then also forces the data to disk, at 50, 100 and so on, so a kill can land in
        // that step too.
        if (value % 50 == 0) {
            store->syncToDisk();
        }
    }
}

// lastShown stays 0 when the child was killed before it reported anything.
struct Round {
    std::int32_t lastShown = 0;
    bool killed = false;
};

// Runs saveForEver in a child, kills it after the delay and returns the last value it reported.
Round killAfter(const std::string& path, std::chrono::microseconds delay) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Does not return, so the child never goes on into the parent's code below.
        saveForEver(path, channel[1]);
    }
    ::close(channel[1]);
    ::usleep(static_cast<useconds_t>(delay.count()));
    ::kill(child, SIGKILL);
    // Waiting until the child is gone means it can no longer hold or write the file when the
    // caller opens it.
    int status = 0;
    ::waitpid(child, &status, 0);
    Round round;
    // False if the child ended by itself, for example through _exit(1); the caller then stops the
    // test.
    round.killed = WIFSIGNALED(status);
    // What was written stays in the pipe after the child's death. The loop ends because the parent
    // closed its own writing end before; with that still open, the last read would wait for ever.
    for (std::int32_t value = 0; ::read(channel[0], &value, sizeof value) == sizeof value;) {
        round.lastShown = value;
    }
    ::close(channel[0]);
    return round;
}

TEST(StoreKilled, AtRandomMomentsNeverLosesWhatWasShownAndKeepsSaving) {
    // A new seed for each run varies the moments of the kills. The trace shows it with a failure,
    // so the same delays can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Folder folder;
    const std::string path = (folder.path / "progress.db").string();
    const int total = rounds(40);
    std::int32_t floor = 0; // the least the store must hold
    for (int round = 0; round < total; ++round) {
        // Rounds 0, 4, 8 and so on start with no file; the three after each go on with the file
        // left by the kill.
        const bool firstStart = round % 4 == 0;
        if (firstStart) {
            fs::remove_all(folder.path);
            fs::create_directories(folder.path);
            floor = 0;
        }
        // A first start is killed within its first few milliseconds, where the file is made.
        std::uniform_int_distribution<int> micros(0, firstStart ? 6000 : 30000);
        const Round result = killAfter(path, std::chrono::microseconds(micros(random)));
        ASSERT_TRUE(result.killed);
        // A child killed before its first report gives 0. With a floor of 12 the store must still
        // hold 12, so the floor is never lowered.
        floor = std::max(floor, result.lastShown);

        QuietLog log;
        engine::Store store(path, log);
        ASSERT_FALSE(store.setAside()) << "round " << round << ": our own file was moved aside";
        ASSERT_TRUE(store.saving()) << "round " << round << ": " << store.notice();
        const std::int32_t held = store.getInt("Crystals");
        // More than the floor is allowed, as the kill can fall between a save and its report.
        ASSERT_GE(held, floor) << "round " << round << ": a saved value was lost";
        // With nothing saved yet there is no text to compare.
        if (held > 0) {
            ASSERT_EQ(store.getString("Bought"), "item " + std::to_string(held))
                << "round " << round << ": half a save";
        }
        store.setInt("Crystals", held + 1);
        store.setString("Bought", "item " + std::to_string(held + 1));
        store.save();
        // Two changed keys and one save must make exactly one write.
        ASSERT_EQ(store.writesMade(), 1) << "round " << round << ": it does not save";
        floor = held + 1;
    }
}

// The leaderboard's score file, killed while it is made and while scores are posted: it
// opens as ours, keeps every score posted before the kill and takes new ones.
TEST(LeaderboardKilled, AtRandomMomentsKeepsItsFileAndItsScores) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Folder folder;
    const std::string path = (folder.path / "leaderboard.db").string();
    // 20 rounds by default and never fewer than 8, which gives at least two fresh starts, in
    // rounds 0 and 4.
    const int total = std::max(8, rounds(40) / 2);
    std::int64_t floor = 0;
    for (int round = 0; round < total; ++round) {
        if (round % 4 == 0) {
            fs::remove_all(folder.path);
            fs::create_directories(folder.path);
            floor = 0;
        }
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            // Held by a bare pointer and never deleted, so no orderly close comes before the kill.
            auto* scores = new app::LeaderboardDatabase(path);
            for (std::int64_t score = scores->best("board", "Ada").value_or(0) + 1;; ++score) {
                // A score is reported only when record said it was taken. If it was not, the loop
                // goes on to the next score without a report.
                if (scores->record("board", app::PostedScore{"Ada", score, score}) &&
                    ::write(channel[1], &score, sizeof score) != sizeof score) {
                    ::_exit(1);
                }
            }
        }
        ::close(channel[1]);
        std::uniform_int_distribution<int> micros(0, round % 4 == 0 ? 6000 : 20000);
        ::usleep(static_cast<useconds_t>(micros(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Starts from the floor of earlier rounds, so a child that reported nothing doesn't lower
        // it.
        for (std::int64_t score = 0; ::read(channel[0], &score, sizeof score) == sizeof score;) {
            floor = std::max(floor, score);
        }
        ::close(channel[0]);

        app::LeaderboardDatabase scores(path);
        // An empty notice is how this class shows that the file was accepted; the store has
        // setAside for that.
        ASSERT_EQ(scores.notice(), "") << "round " << round << ": our own file was moved aside";
        ASSERT_TRUE(scores.usable()) << "round " << round << ": " << scores.error();
        const std::int64_t best = scores.best("board", "Ada").value_or(0);
        ASSERT_GE(best, floor) << "round " << round << ": a posted score was lost";
        // The file has to take a new score after the kill as well as give back the old ones.
        ASSERT_TRUE(scores.record("board", app::PostedScore{"Ada", best + 1, 0}));
        floor = best + 1;
    }
}

// The program itself, killed while it starts and plays: the store it leaves opens as ours
// and saves.
TEST(ProgramKilled, AtRandomMomentsLeavesAStoreThatOpensAndSaves) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Folder folder;
    // The program's data has a folder of its own, so emptying it between rounds leaves the script
    // in place.
    const fs::path data = folder.path / "data";
    const std::string script = (folder.path / "play.scn").string();
    { std::ofstream(script) << "frames 60\nclick PlayButton\nframes 5000000\n"; }
    const int total = std::max(4, rounds(40) / 4);
    for (int round = 0; round < total; ++round) {
        // Even rounds start the program without data, odd ones on what the kill and the check
        // before left.
        if (round % 2 == 0) {
            fs::remove_all(data);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
                ::dup2(quiet, STDOUT_FILENO);
                ::dup2(quiet, STDERR_FILENO);
            }
            ::execl(HOVERBOARD_PROGRAM, "hoverboard", "--script", script.c_str(), "--headless",
                    "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::uniform_int_distribution<int> micros(0, 150000);
        ::usleep(static_cast<useconds_t>(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // execl returns only when it fails, and the child then exits with 127. Without this check
        // a program that can't be started would pass, as the store would simply be made new.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "cannot start the program";

        QuietLog log;
        // The kill may come before the program has made its data folder, so the store must also
        // open when there is nothing there.
        engine::Store store((data / "progress.db").string(), log);
        ASSERT_FALSE(store.setAside()) << "round " << round << ": our own file was moved aside";
        ASSERT_TRUE(store.saving()) << "round " << round << ": " << store.notice();
        // In an odd round the file holds the number of the round before, so this is a changed
        // value and the save has something to write.
        store.setInt("KillRound", round + 1);
        store.save();
        ASSERT_EQ(store.writesMade(), 1) << "round " << round;
    }
}

} // namespace
