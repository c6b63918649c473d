// hoverboard-boards: the shared leaderboards of Hover Rider.
#include "boards/UsageText.hpp"
#include "boards/server/BoardRules.hpp"
#include "boards/server/BoardService.hpp"
#include "boards/server/BoardStore.hpp"
#include "boards/server/HttpServer.hpp"
#include "boards/server/RunChecks.hpp"
#include "boards/server/RunVerifier.hpp"
#include "boards/server/ServerLog.hpp"
#include "boards/server/ServerOptions.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The service manager names the data folder (StateDirectory=); a user has one in their
// home. Never the working directory: with nothing to go by, the caller must say.
std::string defaultDataFolder() {
    // Only an absolute path counts, as a relative one would land in the working directory. The
    // variable may list several folders parted by colons and the first is taken:
    // "/var/lib/a:/var/lib/b" gives "/var/lib/a". Without a colon, find returns npos and substr
    // keeps the whole text.
    if (const char* state = std::getenv("STATE_DIRECTORY"); state != nullptr && state[0] == '/') {
        const std::string folders = state;
        return folders.substr(0, folders.find(':'));
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return std::string(data) + "/hoverboard-boards";
    }
    std::string home;
    // The user database is asked only when HOME is unset or relative. Accounts made for services
    // often have "/" or a folder that does not exist as their home; both are refused, so that no
    // data folder is started there.
    if (const char* given = std::getenv("HOME"); given != nullptr && given[0] == '/') {
        home = given;
    } else if (const passwd* user = getpwuid(getuid());
               user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' &&
               std::string(user->pw_dir) != "/" && std::filesystem::is_directory(user->pw_dir)) {
        home = user->pw_dir;
    }
    // An empty result means that no folder was found, and it goes to the option parser as it is.
    return home.empty() ? std::string() : home + "/.local/share/hoverboard-boards";
}

// The system's configuration first (/etc/hoverboard-boards, or the folder the service
// manager names); then, installed, boards.toml beside the program's folder; run from
// the build folder, the source tree's copy.
std::string defaultConfig() {
    namespace fs = std::filesystem;
    // Passed to the file system calls below so that a missing file or unreadable link is an answer
    // and not an exception: main calls this before its try block.
    std::error_code error;
    const char* configured = std::getenv("CONFIGURATION_DIRECTORY");
    // A list of folders is cut at the first colon here too. When the variable is unset or
    // relative, the folder built into the program is used.
    const std::string system =
        (configured != nullptr && configured[0] == '/'
             ? std::string(configured).substr(0, std::string(configured).find(':'))
             : std::string(HOVERBOARD_SYSTEM_CONFIG_FOLDER)) +
        "/boards.toml";
    if (fs::is_regular_file(system, error)) {
        return system;
    }
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Links in the build folder's path are resolved, because /proc/self/exe already names the real
    // file and the two are compared as text.
    const std::string build = fs::weakly_canonical(HOVERBOARD_BUILD_FOLDER, error).string();
    // Asks whether the program's path starts with the build folder. The added slash keeps a
    // neighbour out: "/src/build-old/boards" does not start with "/src/build/". A program path
    // that cannot be read counts as a run from the build.
    if (self.empty() || self.string().rfind(build + "/", 0) == 0) {
        return HOVERBOARD_BOARDS_CONFIG;
    }
    // Tidies any ".." out of the path as text only. Whether the file exists shows when the
    // settings are loaded.
    return (self.parent_path() / BOARDS_CONFIG_BESIDE_PROGRAM).lexically_normal().string();
}

// The game that checks runs: the one beside this program, or the build's own.
std::string defaultGame() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string build = fs::weakly_canonical(HOVERBOARD_BUILD_FOLDER, error).string();
    // The same test as for the settings, so that settings and game are both the build's or both
    // the installed ones.
    if (self.empty() || self.string().rfind(build + "/", 0) == 0) {
        return HOVERBOARD_GAME_PROGRAM;
    }
    return (self.parent_path() / "hoverboard").string();
}

// Where checks write the replays they play: a folder of this process's own, user-only.
std::string checkFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") +
                          "/hoverboard-boards-checks-XXXXXX";
    // mkdtemp fills in the X's inside the string itself, so afterwards the pattern is the folder's
    // name. It creates the folder with access for its owner alone. The exception is caught in
    // main, which logs it and returns 1.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for run checks");
    }
    return pattern;
}

// Each open connection is a descriptor: allow what the system allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without special rights, say from 1024
    // to 4096. If either call fails, the server goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Written under another name and then renamed, so that a script waiting for the path never finds
// it half written. The temporary name lies in the same folder, because a rename cannot cross file
// systems.
bool writeReadyFile(const std::string& path, int port) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary);
        file << port << '\n';
        if (!file) {
            return false;
        }
    }
    // The block above has closed the stream by now, so the number has left its buffer before the
    // file gets its final name.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const boards::ParsedOptions parsed =
        boards::parseServerOptions(arguments, defaultConfig(), defaultDataFolder());
    // Status 2 stands for a wrong command line and 1 for a failure later on.
    if (!parsed.error.empty()) {
        std::cerr << "hoverboard-boards: " << parsed.error << "\n" << boards::serverUsage;
        return 2;
    }
    const boards::ServerOptions& options = parsed.options;
    // Help and version are answered before the log, the database or any folder is touched.
    if (options.help) {
        std::cout << boards::serverUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "hoverboard-boards " << HOVERBOARD_VERSION << "\n";
        return 0;
    }
    // Opened ahead of the start-up work so that its messages land there. If it cannot be opened,
    // standard error is the only place left to say so.
    if (!options.logFile.empty()) {
        if (const std::string error = boards::openLogFile(options.logFile); !error.empty()) {
            std::cerr << "hoverboard-boards: " << error << "\n";
            return 1;
        }
    }
    raiseDescriptorLimit();
    // SIGINT and SIGTERM end the server after the requests in flight; SIGHUP opens the
    // log file again. A thread of its own takes all three: they are blocked here, before
    // any other thread starts, so that none of those can receive one.
    sigset_t handled;
    sigemptyset(&handled);
    sigaddset(&handled, SIGINT);
    sigaddset(&handled, SIGTERM);
    sigaddset(&handled, SIGHUP);
    // A new thread inherits the mask of the thread that starts it, so this has to stay ahead of
    // the verifiers, the server and the signal thread. sigwait also needs its signals blocked, or
    // their default action would end the process.
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
    // A client gone mid-answer is that request's failure, not the server's end.
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds every player's secret: nobody else may read what we create.
    umask(077);
    try {
        boards::BoardRules rules = boards::loadBoardRules(options.config);
        // A value from the command line wins over the settings file, and the address is checked
        // only after that, so the check covers both sources.
        rules.listen = options.listen.value_or(rules.listen);
        rules.port = options.port.value_or(rules.port);
        rules.workers = options.workers.value_or(rules.workers);
        if (!boards::isNumericAddress(rules.listen)) {
            throw std::runtime_error(options.config + ": listen must be a numeric address");
        }

        // Only a database kept in a file needs its folder made; a Postgres address is not a path.
        // Folders that already exist are no error.
        if (!boards::isPostgresAddress(options.database)) {
            std::filesystem::create_directories(
                std::filesystem::path(options.database).parent_path());
        }
        std::unique_ptr<boards::SqlDatabase> database = boards::openDatabase(options.database);
        boards::BoardStore store(*database);
        boards::RunCheckStore runs(*database);
        boards::BoardService service(rules, store);

        // Runs are checked by the game itself; the version it is, is the one we take.
        const std::string game = options.game.empty() ? defaultGame() : options.game;
        // Without a version the server still starts: the list of accepted versions is then empty
        // and the number of verifiers is 0.
        const std::optional<std::string> version = boards::gameVersionOf(game);
        if (!version) {
            boards::writeLogLine("hoverboard-boards: " + game +
                                 " does not answer --version: no runs can be checked");
        }
        const std::string folder = checkFolder();
        // Removes the folder on every way out of the block, by return or by exception. It is
        // declared before the verifiers and so destroyed after them. The error code keeps the
        // destructor from throwing.
        struct FolderRemoval {
            std::string path;
            ~FolderRemoval() {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        } removeFolder{folder};
        boards::RunVerifiers verifiers(rules, store, runs,
                                       {game, rules.mostRunFrames(), rules.runs.checkSeconds,
                                        rules.runs.checkMemoryBytes, folder},
                                       boards::BoardService::systemClock);
        // The callback holds a reference to the verifiers, so it may be called only while they
        // exist. The HTTP server is declared after them and is therefore destroyed first.
        service.acceptRuns(
            runs, version ? std::vector<std::string>{*version} : std::vector<std::string>{},
            [&verifiers] { verifiers.wake(); });
        int verifierCount = version ? options.verifiers.value_or(rules.runs.verifiers) : 0;
        const std::string checking = "checking runs of " + version.value_or("no version") +
                                     " with " + std::to_string(verifierCount) + " verifiers";
        if (options.verifyOnly) {
            // A process that only checks runs needs at least one verifier, even when the settings
            // say 0. Without a game version it stays at 0.
            verifierCount = std::max(verifierCount, version ? 1 : 0);
            verifiers.start(verifierCount);
            boards::writeLogLine("hoverboard-boards: " + database->describe() +
                                 ", checking runs of " + version.value_or("no version") + " with " +
                                 std::to_string(verifierCount) + " verifiers");
            // Nothing listens in this mode, so the ready file holds 0 in place of a port.
            if (!options.readyFile.empty() && !writeReadyFile(options.readyFile, 0)) {
                throw std::runtime_error("cannot write " + options.readyFile);
            }
            // With no HTTP server to run, the main thread waits for the signals itself. SIGHUP
            // opens the log again and goes on waiting; SIGINT and SIGTERM leave the loop.
            for (;;) {
                int received = 0;
                sigwait(&handled, &received);
                if (received != SIGHUP) {
                    break;
                }
                if (!options.logFile.empty()) {
                    const std::string error = boards::openLogFile(options.logFile);
                    boards::writeLogLine(error.empty() ? "hoverboard-boards: log opened again"
                                                       : "hoverboard-boards: " + error);
                }
            }
            verifiers.stop();
            return 0;
        }
        verifiers.start(verifierCount);
        boards::HttpServer server(service, rules, !options.quiet);

        // The log line and the ready file below use the port returned here and not the one in the
        // rules, and they come after the bind, so neither names a port that could not be taken.
        const int port = server.bind(rules.listen, rules.port);
        if (port < 0) {
            throw std::runtime_error("cannot listen on " + rules.listen + ":" +
                                     std::to_string(rules.port));
        }
        if (!boards::isLoopbackAddress(rules.listen)) {
            boards::writeLogLine("hoverboard-boards: listening beyond this machine on " +
                                 rules.listen + "; put it behind TLS before exposing it");
        }
        // An IPv6 address goes in brackets, so that its colons cannot be read as the start of the
        // port: "::1" becomes "[::1]".
        const std::string host =
            rules.listen.find(':') == std::string::npos ? rules.listen : "[" + rules.listen + "]";
        boards::writeLogLine("hoverboard-boards: " + database->describe() + " (schema " +
                             std::to_string(store.schemaVersion()) + "), " +
                             std::to_string(rules.boards.size()) + " boards, http://" + host + ":" +
                             std::to_string(port) + "/v1/ (settings " + options.config + "), " +
                             checking);
        if (!options.readyFile.empty() && !writeReadyFile(options.readyFile, port)) {
            throw std::runtime_error("cannot write " + options.readyFile);
        }
        // The thread uses the server, the options and the signal set by reference, so it has to be
        // joined before this block ends.
        std::thread signals([&] {
            for (;;) {
                int received = 0;
                sigwait(&handled, &received);
                if (received != SIGHUP) {
                    // Makes serve() return on the main thread, which then does the rest of the
                    // shutdown.
                    server.stop();
                    return;
                }
                if (!options.logFile.empty()) {
                    const std::string error = boards::openLogFile(options.logFile);
                    boards::writeLogLine(error.empty() ? "hoverboard-boards: log opened again"
                                                       : "hoverboard-boards: " + error);
                }
            }
        });
        server.serve();
        // Stopped only after serving has ended, since a request can still wake the verifiers until
        // then.
        verifiers.stop();
        // The listener also ends when stop() came from elsewhere: wake the waiter.
        pthread_kill(signals.native_handle(), SIGTERM);
        signals.join();
    } catch (const std::exception& error) {
        // Bad settings, an unusable database and a port that cannot be taken all end here, in the
        // log and with status 1.
        boards::writeLogLine(std::string("hoverboard-boards: ") + error.what());
        return 1;
    }
    return 0;
}
