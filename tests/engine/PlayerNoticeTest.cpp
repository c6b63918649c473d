// What a player is told when the start fails or the last run crashed: a failure, when
// the program was not started from a terminal, in a window (recorded here through
// HOVERBOARD_MESSAGE_WINDOW=record:FILE) with its cause and where the log is; a crash
// leaves a report beside the log, and the next start says where it is, once.
#include "support/TextFile.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Environment = std::vector<std::pair<std::string, std::string>>;

// A scratch folder for one test. The process id in its name keeps test programs that run side by
// side apart, and the counter does so for several folders within one process.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("hoverboard-notice-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++));
    Folder() {
        // Process ids come round again, so a run that was killed before its destructor could have
        // left a folder of this name, with an old log or crash report that a test would take for
        // its own.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    static inline int counter = 0;
};

// The program in a child of its own, its stderr in `errors`; with `terminal`, its input
// and errors are a terminal (a pseudo-terminal), as when a player starts it from one.
pid_t startProgram(std::vector<std::string> arguments, const Environment& environment,
                   const fs::path& errors, bool terminal = false, int* terminalSide = nullptr) {
    // Callers pass only the flags; by convention argv[0] is the name of the program.
    arguments.insert(arguments.begin(), "hoverboard");
    // Runs in the child alone and never comes back: either execv replaces the process or _exit
    // ends it. Returning would let a second copy of the test program go on with the remaining
    // tests.
    auto inChild = [&] {
        // Set after the fork, so the test process keeps its own environment and one case's
        // variables do not reach the next.
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        // With a terminal, forkpty has already made the pseudo-terminal the child's input, output
        // and errors. Redirecting them here would undo that, so `errors` is not opened in that
        // mode.
        if (!terminal) {
            // Output and errors share one open file and so one write position: neither overwrites
            // the other. O_TRUNC drops the text of an earlier run.
            int output = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int nothing = ::open("/dev/null", O_RDONLY);
            ::dup2(output, STDERR_FILENO);
            ::dup2(output, STDOUT_FILENO);
            ::dup2(nothing, STDIN_FILENO);
        }
        std::vector<char*> argv;
        // The pointers lead into `arguments`, which must not change from here until execv has
        // copied the texts.
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        // execv finds the end of the list by this null pointer. Should it fail, the child leaves
        // with 127, which no test here expects, and through _exit, so that it does not run the
        // exit handlers or flush the buffers it copied from the test program.
        argv.push_back(nullptr);
        ::execv(HOVERBOARD_PROGRAM, argv.data());
        ::_exit(127);
    };
    // Both calls return 0 in the child and its process id in the parent. Only forkpty fills
    // `terminalSide`, the parent's end of the terminal, which the caller has to close.
    pid_t child = terminal ? ::forkpty(terminalSide, nullptr, nullptr, nullptr) : ::fork();
    if (child == 0) {
        inChild();
    }
    return child;
}

// Blocks until the child ends and gives the raw wait status. That is not the exit status itself:
// on Linux an exit with 2 arrives as 512, so callers take it apart with WIFEXITED, WEXITSTATUS and
// their like.
int waitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Looks up to 200 times with 50 ms between looks, so it gives up after about ten seconds and then
// returns false. A condition that already holds costs no wait.
bool waitUntil(const std::function<bool()>& done) {
    for (int look = 0; look < 200; ++look) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A file that is not there reads as no text. So a poll may look before the program has made its
// log, and a test can tell that no message was recorded.
std::string readIfThere(const fs::path& file) {
    std::error_code missing;
    return fs::exists(file, missing) ? support::readTextFile(file) : std::string();
}

// SDL's offscreen and dummy drivers let the program open its window and its sound on a machine
// with neither a display nor a sound card.
const Environment offscreen{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

Environment recordingTo(const fs::path& record) {
    Environment environment = offscreen;
    environment.emplace_back("HOVERBOARD_MESSAGE_WINDOW", "record:" + record.string());
    return environment;
}

struct FailureCase {
    const char* what;
    // Makes the folder fail the start; gives the flags of the run.
    std::function<std::vector<std::string>(const fs::path&)> prepare;
    const char* cause; // part of the message
    // False also for the missing content folder, although the data folder of that case could be
    // made: the message is still expected to say that there is no log.
    bool logged;       // whether the message names the log of this start
};

TEST(PlayerNotice, AFailedStartIsExplainedInAWindowWithWhereTheLogIs) {
    const FailureCase cases[] = {
        {"a broken settings file of the content",
         [](const fs::path& folder) {
             fs::create_directories(folder / "content");
             // The table header is never closed, so reading fails on the first line, which is the
             // 1 in the expected cause.
             std::ofstream(folder / "content" / "settings.toml") << "[window\n";
             return std::vector<std::string>{"--data-dir", (folder / "data").string(),
                                             "--content-dir", (folder / "content").string()};
         },
         "content/settings.toml:1:", true},
        {"no content where it is looked for",
         [](const fs::path& folder) {
             return std::vector<std::string>{"--data-dir", (folder / "data").string(),
                                             "--content-dir", (folder / "nowhere").string()};
         },
         "nowhere", false},
        {"a data folder that cannot be made",
         [](const fs::path& folder) {
             // A plain file stands where a parent folder is needed. Making a folder below it fails
             // for every user, even one whom file permissions would not stop.
             std::ofstream(folder / "a-file") << "not a folder";
             return std::vector<std::string>{"--data-dir", (folder / "a-file" / "data").string()};
         },
         "a-file/data", false},
    };
    for (const FailureCase& c : cases) {
        Folder folder;
        const fs::path record = folder.path / "message.txt";
        std::vector<std::string> flags = c.prepare(folder.path);
        int status = waitFor(startProgram(flags, recordingTo(record), folder.path / "stderr"));
        // WEXITSTATUS means something only after a normal exit, hence WIFEXITED first; a child
        // ended by a signal fails here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.what;
        std::string message = readIfThere(record);
        EXPECT_TRUE(message.starts_with("error\nHover Rider could not start\n"))
            << c.what << ": " << message;
        EXPECT_TRUE(contains(message, c.cause)) << c.what << ": " << message;
        std::string log = (folder.path / "data" / "hoverboard.log").string();
        if (c.logged) {
            EXPECT_TRUE(contains(message, "The log of this start is in " + log)) << message;
        } else {
            EXPECT_TRUE(contains(message, "No log could be written.")) << c.what << ": " << message;
        }
        EXPECT_TRUE(contains(readIfThere(folder.path / "stderr"), c.cause))
            << c.what << ": stderr still says it";
    }
}

TEST(PlayerNotice, FromATerminalTheFailureIsOnlyPrinted) {
    Folder folder;
    // The recording is asked for here too, so a window shown by mistake would leave this file
    // behind.
    const fs::path record = folder.path / "message.txt";
    int terminal = -1;
    pid_t child = startProgram({"--data-dir", (folder.path / "data").string(), "--content-dir",
                                (folder.path / "nowhere").string()},
                               recordingTo(record), "", true, &terminal);
    // Without a child there is no terminal to read from, so the test must stop here.
    ASSERT_GT(child, 0);
    std::string printed;
    char buffer[512];
    // Read before waiting: a child that fills the terminal's buffer would block, and waitFor would
    // then never return. Once the child's side is closed, Linux ends the reading with an error
    // rather than with 0, so the loop stops on both.
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    int status = waitFor(child);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_TRUE(contains(printed, "nowhere")) << printed;
    EXPECT_EQ(readIfThere(record), "") << "a player at a terminal reads it there";
}

// A scripted run long enough to be stopped by a signal once its log has begun.
pid_t startLongRun(const fs::path& folder) {
    // At 60 frames to a second this is a day of game time (5184000 / 60 = 86400 s). The unnamed
    // stream closes at the end of the statement, so the whole script is on disk before the child
    // starts.
    std::ofstream(folder / "long.scn") << "frames 5184000\n";
    pid_t child = startProgram({"--script", (folder / "long.scn").string(), "--headless",
                                "--data-dir", (folder / "data").string()},
                               offscreen, folder / "crashed-stderr");
    // The report has to quote the log, so the signal must not be sent before the log holds its
    // first line.
    waitUntil([&] { return contains(readIfThere(folder / "data" / "hoverboard.log"), "started"); });
    return child;
}

TEST(PlayerNotice, ACrashLeavesAReportAndTheNextStartSaysWhereItIs) {
    std::vector<int> signals{SIGABRT, SIGILL};
#ifndef HOVERBOARD_SANITIZED // the sanitizers keep their own handlers for these
    signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE});
#endif
    for (int signal : signals) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        Folder folder;
        const fs::path data = folder.path / "data";
        pid_t child = startLongRun(folder.path);
        ::kill(child, signal);
        int status = waitFor(child);
        // The child must end by the signal itself. A handler that wrote the report and then exited
        // normally would fail this.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "the signal takes its course after the report";

        const fs::path reportFile = data / "crash-report.txt";
        std::string report = readIfThere(reportFile);
        EXPECT_TRUE(
            report.starts_with(std::string("hoverboard ") + HOVERBOARD_VERSION + " crashed.\n"))
            << report;
        EXPECT_TRUE(contains(report, "Stopped by signal " + std::to_string(signal) + " ("))
            << report;
        EXPECT_TRUE(
            contains(report, "The last lines of the log (" + (data / "hoverboard.log").string()))
            << report;
        // The two literals are joined by the compiler, so HOVERBOARD_VERSION has to be a string
        // literal and not a variable.
        EXPECT_TRUE(contains(report, HOVERBOARD_VERSION " started"))
            << "the log's tail: " << report;
        // Without the heading, find gives npos and substr would throw. The smaller of the two is
        // then the size of the report, which leaves an empty backtrace, and the next check fails
        // with the report printed.
        std::string backtrace =
            report.substr(std::min(report.size(), report.find("\nBacktrace:\n")));
        EXPECT_TRUE(contains(backtrace, "[0x")) << "frames with their addresses: " << report;

        // The next start says so, on stderr and in its log; the one after it no more.
        std::ofstream(folder.path / "short.scn") << "frames 2\n";
        // The data folder is the one of the crashed run, since the report that the next start has
        // to find lies there.
        std::vector<std::string> shortRun{"--script", (folder.path / "short.scn").string(),
                                          "--headless", "--data-dir", data.string()};
        const std::string notice =
            "The last run crashed; its crash report is " + reportFile.string();
        status = waitFor(startProgram(shortRun, offscreen, folder.path / "next-stderr"));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(contains(readIfThere(folder.path / "next-stderr"), notice))
            << readIfThere(folder.path / "next-stderr");
        EXPECT_TRUE(contains(readIfThere(data / "hoverboard.log"), notice));
        // Same flags and same folder as the run before, with the report still in place: only the
        // earlier telling can keep this run silent.
        status = waitFor(startProgram(shortRun, offscreen, folder.path / "third-stderr"));
        EXPECT_FALSE(contains(readIfThere(folder.path / "third-stderr"), "crashed")) << "told once";
        EXPECT_TRUE(fs::exists(reportFile)) << "the report stays where the notice said";
    }
}

TEST(PlayerNotice, TheNextStartInAWindowShowsTheCrash) {
    Folder folder;
    const fs::path data = folder.path / "data";
    pid_t child = startLongRun(folder.path);
    ::kill(child, SIGABRT);
    // The child has to be gone before its report is looked for and before another run uses the
    // same data folder.
    waitFor(child);
    // With no report there is nothing to show, and the poll below would use up its ten seconds.
    ASSERT_TRUE(fs::exists(data / "crash-report.txt"));

    const fs::path record = folder.path / "message.txt";
    // No script this time, so the program plays in its (offscreen) window and has to be stopped
    // with SIGTERM.
    child = startProgram({"--data-dir", data.string()}, recordingTo(record),
                         folder.path / "window-stderr");
    // The result is kept, not asserted at once: a failed ASSERT leaves the test, and the child
    // would go on running.
    bool shown = waitUntil([&] { return contains(readIfThere(record), "crash report"); });
    ::kill(child, SIGTERM);
    waitFor(child);
    ASSERT_TRUE(shown) << readIfThere(folder.path / "window-stderr");
    std::string message = readIfThere(record);
    EXPECT_TRUE(message.starts_with("information\nHover Rider crashed last time\n")) << message;
    EXPECT_TRUE(contains(message, (data / "crash-report.txt").string())) << message;
}

} // namespace
