// hoverboard-boards: the shared leaderboards of Hover Rider.
#include "boards/UsageText.hpp"
#include "boards/server/BoardRules.hpp"
#include "boards/server/BoardService.hpp"
#include "boards/server/BoardStore.hpp"
#include "boards/server/HttpServer.hpp"
#include "boards/server/RunChecks.hpp"
#include "boards/server/RunVerifier.hpp"
#include "boards/server/ServerOptions.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace {

std::string defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return std::string(data) + "/hoverboard-boards";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/hoverboard-boards";
}

// Installed, boards.toml is beside the program's folder; run from the build folder, the
// source tree's copy serves.
std::string defaultConfig() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string build = fs::weakly_canonical(HOVERBOARD_BUILD_FOLDER, error).string();
    if (self.empty() || self.string().rfind(build + "/", 0) == 0) {
        return HOVERBOARD_BOARDS_CONFIG;
    }
    return (self.parent_path() / BOARDS_CONFIG_BESIDE_PROGRAM).lexically_normal().string();
}

// The game that checks runs: the one beside this program, or the build's own.
std::string defaultGame() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string build = fs::weakly_canonical(HOVERBOARD_BUILD_FOLDER, error).string();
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
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for run checks");
    }
    return pattern;
}

bool writeReadyFile(const std::string& path, int port) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary);
        file << port << '\n';
        if (!file) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const boards::ParsedOptions parsed =
        boards::parseServerOptions(arguments, defaultConfig(), defaultDataFolder());
    if (!parsed.error.empty()) {
        std::cerr << "hoverboard-boards: " << parsed.error << "\n" << boards::serverUsage;
        return 2;
    }
    const boards::ServerOptions& options = parsed.options;
    if (options.help) {
        std::cout << boards::serverUsage;
        return 0;
    }
    // A client gone mid-answer is that request's failure, not the server's end.
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds every player's secret: nobody else may read what we create.
    umask(077);
    try {
        boards::BoardRules rules = boards::loadBoardRules(options.config);
        rules.listen = options.listen.value_or(rules.listen);
        rules.port = options.port.value_or(rules.port);
        rules.workers = options.workers.value_or(rules.workers);
        if (!boards::isNumericAddress(rules.listen)) {
            throw std::runtime_error(options.config + ": listen must be a numeric address");
        }

        const bool postgres = options.database.rfind("postgres", 0) == 0;
        if (!postgres) {
            std::filesystem::create_directories(
                std::filesystem::path(options.database).parent_path());
        }
        std::unique_ptr<boards::SqlDatabase> database = boards::openDatabase(options.database);
        boards::BoardStore store(*database);
        boards::RunCheckStore runs(*database);
        boards::BoardService service(rules, store);

        // SIGINT and SIGTERM end the server cleanly, from a thread of their own.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        // Runs are checked by the game itself; the versions it is are the ones we take.
        const std::string game = options.game.empty() ? defaultGame() : options.game;
        const std::optional<std::string> version = boards::gameVersionOf(game);
        if (!version) {
            std::cerr << "hoverboard-boards: " << game
                      << " does not answer --version: no runs can be checked\n";
        }
        const std::string folder = checkFolder();
        boards::RunVerifiers verifiers(rules, store, runs,
                                       {game, rules.mostRunFrames(), rules.runs.checkSeconds,
                                        rules.runs.checkMemoryBytes, folder},
                                       boards::BoardService::systemClock);
        service.acceptRuns(
            runs, version ? std::vector<std::string>{*version} : std::vector<std::string>{},
            [&verifiers] { verifiers.wake(); });
        const int verifierCount = version ? options.verifiers.value_or(rules.runs.verifiers) : 0;
        struct FolderRemoval {
            std::string path;
            ~FolderRemoval() {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        } removeFolder{folder};
        if (options.verifyOnly) {
            verifiers.start(std::max(verifierCount, version ? 1 : 0));
            std::cerr << "hoverboard-boards: " << database->describe() << ", checking runs of "
                      << version.value_or("no version") << " with "
                      << std::max(verifierCount, version ? 1 : 0) << " verifiers\n";
            if (!options.readyFile.empty() && !writeReadyFile(options.readyFile, 0)) {
                throw std::runtime_error("cannot write " + options.readyFile);
            }
            int received = 0;
            sigwait(&stopSignals, &received);
            verifiers.stop();
            return 0;
        }
        verifiers.start(verifierCount);
        boards::HttpServer server(service, rules, !options.quiet);

        const int port = server.bind(rules.listen, rules.port);
        if (port < 0) {
            throw std::runtime_error("cannot listen on " + rules.listen + ":" +
                                     std::to_string(rules.port));
        }
        if (!boards::isLoopbackAddress(rules.listen)) {
            std::cerr << "hoverboard-boards: listening beyond this machine on " << rules.listen
                      << "; put it behind TLS before exposing it\n";
        }
        const std::string host =
            rules.listen.find(':') == std::string::npos ? rules.listen : "[" + rules.listen + "]";
        std::cerr << "hoverboard-boards: " << database->describe() << " (schema "
                  << store.schemaVersion() << "), " << rules.boards.size() << " boards, http://"
                  << host << ":" << port << "/v1/, checking runs of "
                  << version.value_or("no version") << " with " << verifierCount << " verifiers\n";
        if (!options.readyFile.empty() && !writeReadyFile(options.readyFile, port)) {
            throw std::runtime_error("cannot write " + options.readyFile);
        }
        std::thread signals([&] {
            int received = 0;
            sigwait(&stopSignals, &received);
            server.stop();
        });
        server.serve();
        verifiers.stop();
        // The listener also ends when stop() came from elsewhere: wake the waiter.
        pthread_kill(signals.native_handle(), SIGTERM);
        signals.join();
    } catch (const std::exception& error) {
        std::cerr << "hoverboard-boards: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
