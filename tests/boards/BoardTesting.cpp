#include "BoardTesting.hpp"

#include "boards/protocol/Signature.hpp"
#include "engine/Json.hpp"

#include <pqxx/pqxx>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace boards::testing {

namespace fs = std::filesystem;

std::string temporaryFolder(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + ".XXXXXX")).string();
    // mkdtemp writes the real name over the X's in place, so pattern holds the finished path
    // afterwards. Removing the folder is up to the caller.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

TestDatabase::TestDatabase(const std::string& kind) : folder(temporaryFolder("boards-test")) {
    if (kind == "sqlite") {
        address = folder + "/boards.db";
        return;
    }
    const char* cluster = std::getenv("HOVERBOARD_TEST_POSTGRES");
    if (cluster == nullptr || cluster[0] == '\0') {
        return;
    }
    // A database of the test's own in the cluster, dropped afterwards.
    postgresName_ = "boards_" + randomHex(6);
    pqxx::connection admin(cluster);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction; the
    // same goes for the drop.
    pqxx::nontransaction(admin).exec("CREATE DATABASE " + postgresName_);
    std::string base = cluster;
    address = base.substr(0, base.rfind('/') + 1) + postgresName_;
}

TestDatabase::~TestDatabase() {
    if (!postgresName_.empty()) {
        // An exception leaving a destructor would end the whole test run.
        try {
            pqxx::connection admin(std::getenv("HOVERBOARD_TEST_POSTGRES"));
            pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + postgresName_ +
                                             " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes away with the run anyway.
        }
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

BoardRules testRules() {
    BoardRules rules = loadBoardRules(HOVERBOARD_BOARDS_CONFIG);
    // These tests are of the post path itself; the runs' own tests turn it off again.
    rules.runs.plainScores = true;
    return rules;
}

ServiceRequest signedPost(const std::string& player, const std::string& secret,
                          const std::string& board, const std::string& body, std::int64_t timeMs) {
    ServiceRequest request;
    request.method = "POST";
    request.path = "/v1/boards/" + board + "/scores";
    request.body = body;
    request.remoteAddress = "127.0.0.1";
    request.headers["x-board-player"] = player;
    request.headers["x-board-time"] = std::to_string(timeMs);
    // Path and body must be set by now, as both are signed. Changing either afterwards spoils the
    // signature, which some tests do on purpose.
    request.headers["x-board-signature"] =
        signature(secret, signedMessage(timeMs, "POST", request.path, body));
    return request;
}

std::string postBody(std::int64_t score, const std::string& key) {
    engine::Json body(engine::Json::Object{});
    body.set("score", score);
    body.set("key", key);
    return body.dump();
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The steady clock is not moved by changes of the system time. The condition is tried before
    // the limit, so it runs at least once.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

ServerProcess::ServerProcess(std::string database, std::string config, int port) {
    const std::string folder = temporaryFolder("boards-ready");
    readyFile_ = folder + "/port";
    const std::string portText = std::to_string(port);
    const bool postgres = database.rfind("postgres", 0) == 0;
    pid_ = fork();
    if (pid_ == 0) {
        // A test or bench that dies takes its servers with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A bench may compare another build's server against this one.
        const char* chosen = std::getenv("HOVERBOARD_BOARDS_PROGRAM");
        const char* program = chosen != nullptr ? chosen : HOVERBOARD_BOARDS_PROGRAM;
        execl(program, program, postgres ? "--database" : "--data",
              postgres ? database.c_str() : fs::path(database).parent_path().c_str(), "--config",
              config.c_str(), "--listen", "127.0.0.1", "--port", portText.c_str(), "--ready-file",
              readyFile_.c_str(), "--quiet", static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool ready = eventually(
        [&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1; // it gave up: a port in use, a bad database
                return true;
            }
            return fs::exists(readyFile_);
        },
        std::chrono::seconds(15));
    if (ready && pid_ > 0) {
        std::ifstream file(readyFile_);
        file >> port_;
    }
    fs::remove_all(folder);
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void ServerProcess::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling a process id that the system may have given to
        // another process.
        pid_ = -1;
        port_ = 0;
    }
}

int runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers refer to the caller's strings, and execv does not change them. The first
        // argument must be a path, as PATH is not searched.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A program ended by a signal gives 128 plus its number, as in a shell: 137 for SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string writeConfig(const std::string& folder, double postsPerMinute, double burst) {
    std::ifstream shipped(HOVERBOARD_BOARDS_CONFIG);
    std::ostringstream text;
    text << shipped.rdbuf();
    std::string config = text.str();
    auto replace = [&](const std::string& key, double value) {
        const auto at = config.find(key + " = ");
        const auto end = config.find('\n', at);
        config.replace(at, end - at, key + " = " + std::to_string(value));
    };
    replace("posts_per_minute", postsPerMinute);
    replace("post_burst", burst);
    replace("registrations_per_minute", postsPerMinute);
    replace("reads_per_minute", postsPerMinute);
    replace("read_burst", burst);
    // Every client of a test comes from 127.0.0.1, standing for players at many addresses.
    replace("per_address", 1024);
    // The servers of these tests take plain score posts, as the post path's tests need.
    const auto plain = config.find("plain_scores = false");
    config.replace(plain, std::string("plain_scores = false").size(), "plain_scores = true");
    const std::string path = folder + "/boards-test.toml";
    std::ofstream(path) << config;
    return path;
}

} // namespace boards::testing
