// The log file: a time on every line, a fresh file each run with the previous one kept
// beside it, a bounded size, user-only rights, and no following of a planted link.
#include "engine/Log.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test programs running at the same time out of each other's
// folder. The file member is built from path, so path has to be declared first.
struct LogFolder {
    fs::path path = fs::temp_directory_path() / ("hoverboard-log-" + std::to_string(::getpid()));
    fs::path file = path / "hoverboard.log";
    LogFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~LogFolder() { fs::remove_all(path); }
};

// A file that cannot be opened gives an empty list, so the callers check the number of lines
// before they index into it.
std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LogFile, EveryLineStartsWithItsTimeAndTheMemoryKeepsTheBareLine) {
    LogFolder folder;
    engine::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(folder.file.string()));
    log.write("Sound is off");
    log.note("only in the file");
    auto lines = linesOf(folder.file);
    ASSERT_EQ(lines.size(), 2u);
    // The whole line has to match, so nothing may stand before the time or after the text.
    std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z Sound is off)");
    EXPECT_TRUE(std::regex_match(lines[0], stamped)) << lines[0];
    EXPECT_NE(lines[1].find(" only in the file"), std::string::npos);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Sound is off"});
}

TEST(LogFile, EachRunStartsAFreshFileAndKeepsThePreviousOneBesideIt) {
    LogFolder folder;
    // Each turn's log is destroyed before the next one opens the file. Three runs are needed to
    // see the kept file replaced: after the second it holds the first run, after the third it must
    // hold the second.
    for (const char* run : {"first run", "second run", "third run"}) {
        engine::Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.openFile(folder.file.string()));
        log.write(run);
    }
    auto now = linesOf(folder.file);
    auto before = linesOf(folder.path / "hoverboard.log.old");
    ASSERT_EQ(now.size(), 1u);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NE(now[0].find("third run"), std::string::npos);
    EXPECT_NE(before[0].find("second run"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the log is the player's alone";
}

TEST(LogFile, StopsAtItsLimitWithALineThatSaysSo) {
    LogFolder folder;
    engine::Log log;
    log.setEcho(false);
    log.setFileLimit(200);
    ASSERT_TRUE(log.openFile(folder.file.string()));
    for (int i = 0; i < 100; ++i) {
        log.write("line " + std::to_string(i));
    }
    // The extra 100 bytes leave room for the closing line that says the file is full.
    EXPECT_LE(fs::file_size(folder.file), 200u + 100u);
    auto lines = linesOf(folder.file);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("The log file is full"), std::string::npos);
    EXPECT_EQ(log.lines().size(), 100u) << "the dump still sees every line";
}

TEST(LogFile, ALinkPlantedAtThePathIsNotWrittenThrough) {
    LogFolder folder;
    fs::path target = folder.path / "precious.txt";
    std::ofstream(target) << "keep me\n";
    fs::create_symlink(target, folder.file);
    engine::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(folder.file.string()));
    log.write("a line");
    EXPECT_EQ(linesOf(target), std::vector<std::string>{"keep me"});
    // Opening succeeded and the path is no longer a link, so the log took the link's place and
    // left its target alone.
    EXPECT_FALSE(fs::is_symlink(folder.file));
}

// A full disk for a while, made by a file size limit: writes beyond it fail with EFBIG.
TEST(LogFile, WritingWorksAgainAfterAFullDiskAndSaysHowManyLinesWereLost) {
    LogFolder folder;
    engine::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(folder.file.string()));
    log.write("before");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the log can handle.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = saved;
    // Only the soft limit is lowered, to the file's present size, so the next byte already fails
    // and the limit can be raised again afterwards.
    full.rlim_cur = fs::file_size(folder.file);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    for (int i = 0; i < 3; ++i) {
        log.write("lost " + std::to_string(i));
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit is raised first, so no write can meet it once the signal has its old action back.
    // Both belong to the whole process and would otherwise reach into later tests.
    std::signal(SIGXFSZ, oldSignal);
    log.write("after");
    log.write("later");
    const auto lines = linesOf(folder.file);
    // Four lines: "before", the count of lost lines, "after" and "later". The count comes ahead of
    // the first line that gets through, where the gap is, and appears once.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("before"), std::string::npos);
    EXPECT_NE(lines[1].find("3 lines were lost"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("after"), std::string::npos);
    EXPECT_NE(lines[3].find("later"), std::string::npos);
    // One before, three lost and two after make six; the line about the loss goes to the file
    // only.
    EXPECT_EQ(log.lines().size(), 6u) << "the memory kept every line";
}

TEST(LogFile, AFolderThatCannotHoldTheLogIsSaid) {
    engine::Log log;
    std::string error;
    // A failed opening is told by the return value and the error text, which must name the path
    // that was asked for.
    EXPECT_FALSE(log.openFile("/nonexistent/folder/hoverboard.log", &error));
    EXPECT_NE(error.find("/nonexistent/folder/hoverboard.log"), std::string::npos) << error;
}

} // namespace
