// The board server as a program a service manager runs: its version, its flags, SIGHUP
// opening its log again after a rotation, SIGTERM letting a request in flight finish
// before it exits, and the client address a trusted proxy names.
#include "BoardTesting.hpp"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace boards::testing;
namespace fs = std::filesystem;

// A file that is missing or empty gives an empty string, with no exception. The polling tests
// depend on that, since they search the log while the server may still be opening or writing it.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the program with these arguments; returns its exit status and what it printed.
std::pair<int, std::string> runBoards(const std::vector<std::string>& arguments,
                                      const std::string& folder) {
    // `folder` must exist already. Each run truncates this file, so the text returned belongs to
    // the latest run alone.
    const std::string output = folder + "/output";
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(output.c_str(), "w", stdout);
        // Both streams now share one descriptor and one file offset, so version text on stdout and
        // errors on stderr land in the same file without overwriting each other.
        dup2(fileno(stdout), STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(HOVERBOARD_BOARDS_PROGRAM)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. `_exit` skips the exit handlers and stdio buffers that
        // the child copied from the test process, so nothing of the parent's is run or printed
        // twice.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A program ended by a signal has no exit status. It is reported as -1, which no real status
    // (0 to 255) can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(output)};
}

// A server process with its log in a file, on a free port.
struct LoggingServer {
    // Its boards in `folder`, or in `database` when that is a postgresql:// address.
    explicit LoggingServer(const std::string& folder,
                           const std::string& config = HOVERBOARD_BOARDS_CONFIG,
                           const std::string& database = "")
        : log(folder + "/boards.log") {
        // The server is started with port 0, so the system picks the port and only the server
        // knows it. It writes the number to this file, which tells the test both that it is up and
        // where.
        const std::string ready = folder + "/port";
        pid = fork();
        if (pid == 0) {
            const bool postgres = !database.empty();
            // The argument list is variadic, so the end marker has to be a real `char*` null; a
            // bare 0 could be passed as an int.
            execl(HOVERBOARD_BOARDS_PROGRAM, HOVERBOARD_BOARDS_PROGRAM,
                  postgres ? "--database" : "--data", postgres ? database.c_str() : folder.c_str(),
                  "--config", config.c_str(), "--port=0", "--ready-file", ready.c_str(), "--log",
                  log.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The result of the wait is not looked at here. If the file never appears, the read below
        // fails and `port` stays 0, which is why the tests assert that it is above 0 before they
        // send anything.
        eventually([&] { return fs::exists(ready); }, std::chrono::seconds(15));
        std::ifstream(ready) >> port;
    }
    // Runs also when an ASSERT leaves the test early, so no server outlives its test. A test that
    // has already reaped the process must set `pid` to -1 first; otherwise this would signal a
    // number that the system may have given to another process.
    ~LoggingServer() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Opens a blocking connection to the loopback address. The caller owns the descriptor and ends
    // it either through readAll(), which closes it, or with close().
    int connect() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return socket;
    }
    // Reads until the server closes the connection or the read fails, then closes the socket. The
    // request should therefore carry "Connection: close"; on a connection kept open this would
    // block until the server gave it up.
    static std::string readAll(int socket) {
        std::string answer;
        char buffer[4096];
        for (ssize_t got = 0; (got = read(socket, buffer, sizeof buffer)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        close(socket);
        return answer;
    }
    // One connection for each request, so no request depends on how an earlier one left the
    // connection.
    std::string request(const std::string& text) const {
        const int socket = connect();
        (void)!write(socket, text.data(), text.size());
        return readAll(socket);
    }

    std::string log;
    // -1 means there is nothing to kill or reap: before the fork, after a failed one, or once a
    // test has collected the exit status itself.
    pid_t pid = -1;
    int port = 0;
};

constexpr const char* health = "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";

TEST(BoardServerProgram, SaysItsVersionAndNamesAnUnknownFlagWhereverItIs) {
    const std::string folder = temporaryFolder("boards-flags");
    const auto [versionStatus, version] = runBoards({"--version"}, folder);
    EXPECT_EQ(versionStatus, 0);
    // rfind with position 0 can match only at the start of the text, so this checks a prefix.
    EXPECT_EQ(version.rfind("hoverboard-boards ", 0), 0u) << version;
    EXPECT_EQ(version.find("needs a value"), std::string::npos) << version;

    // The unknown flag is tried last and first. In first place it is followed by "--data", which
    // must not be taken for its value: the message has to name the flag itself in both orders.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--data", folder, "--frobnicate"}, {"--frobnicate", "--data", folder}}) {
        const auto [status, said] = runBoards(arguments, folder);
        EXPECT_EQ(status, 2) << said;
        EXPECT_NE(said.find("unknown option --frobnicate"), std::string::npos) << said;
    }
    fs::remove_all(folder);
}

TEST(BoardServerProgram, SighupOpensTheLogAgainAfterARotation) {
    const std::string folder = temporaryFolder("boards-hup");
    {
        // The inner block destroys the server, and so ends its process, before its folder is
        // removed.
        LoggingServer server(folder);
        ASSERT_GT(server.port, 0);
        EXPECT_NE(server.request(health).find("200 OK"), std::string::npos);
        // A rename does not disturb a file that is open: the server goes on writing to the same
        // file, now named ".1". Only opening the log path afresh can create a file under the old
        // name, so its appearance shows that SIGHUP was acted on.
        fs::rename(server.log, server.log + ".1");
        kill(server.pid, SIGHUP);
        ASSERT_TRUE(eventually([&] { return fs::exists(server.log); }));
        EXPECT_NE(server.request(health).find("200 OK"), std::string::npos) << "still serving";
        // Polled because the client may have its answer before the line is in the file.
        ASSERT_TRUE(eventually(
            [&] { return fileText(server.log).find("GET /v1/health 200") != std::string::npos; }));
        // The request made before the rename stays in the rotated file, so nothing already logged
        // was lost or moved.
        EXPECT_NE(fileText(server.log + ".1").find("GET /v1/health 200"), std::string::npos);
        EXPECT_NE(fileText(server.log).find("log opened again"), std::string::npos);
        // A decoded line break in a path cannot forge a line of the log.
        server.request("GET /v1/x%0aGET%20/v1/forged%20200 HTTP/1.1\r\nHost: x\r\n"
                       "Connection: close\r\n\r\n");
        // "%0a" decodes to a line break and "%20" to a space. The log shows "?" for the break, so
        // the whole path stays on one line, followed by the true status: the 200 belongs to the
        // path, the 404 to the answer.
        ASSERT_TRUE(eventually([&] {
            return fileText(server.log).find("/v1/x?GET /v1/forged 200 404") != std::string::npos;
        }));
        EXPECT_EQ(fileText(server.log).find("\nGET /v1/forged"), std::string::npos);
    }
    fs::remove_all(folder);
}

TEST(BoardServerProgram, SigtermLetsARequestInFlightFinishThenExits) {
    const std::string folder = temporaryFolder("boards-term");
    LoggingServer server(folder);
    ASSERT_GT(server.port, 0);
    // A registration whose body is half sent when SIGTERM comes.
    const std::string body = R"({"name":"Ann"})";
    const int socket = server.connect();
    // The body is 14 bytes long and Content-Length says so, but only the first 5 go out here. The
    // other 9 are held back until after the signal.
    const std::string head = "POST /v1/players HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                             "Content-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 5);
    ASSERT_EQ(write(socket, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // Gives the server time to read the head, so that the request is in flight when the signal
    // arrives. The second pause gives it time to exit, should it not wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(server.pid, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running and its pid once it has
    // ended.
    EXPECT_EQ(waitpid(server.pid, &status, WNOHANG), 0) << "it waits for the request";
    const std::string rest = body.substr(5);
    ASSERT_EQ(write(socket, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    EXPECT_NE(LoggingServer::readAll(socket).find("201 Created"), std::string::npos);

    ASSERT_TRUE(eventually([&] { return waitpid(server.pid, &status, WNOHANG) == server.pid; },
                           std::chrono::seconds(15)));
    // The poll above has reaped the process, so the destructor must leave that pid alone.
    server.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    fs::remove_all(folder);
}

// Registrations are limited per address (2 a minute here). Behind a proxy the server
// sees only the proxy: it takes the client's address from X-Real-IP, but only from a
// proxy it trusts, so that no client can pick the address it is limited as.
TEST(BoardServerProgram, TakesTheClientAddressOnlyFromATrustedProxy) {
    const std::string folder = temporaryFolder("boards-proxy");
    std::string shipped = fileText(HOVERBOARD_BOARDS_CONFIG);
    const auto limit = shipped.find("registrations_per_minute = ");
    // Replaces from the key up to the end of its line, whatever value the shipped settings hold,
    // and leaves the line break in place.
    shipped.replace(limit, shipped.find('\n', limit) - limit, "registrations_per_minute = 2");
    const std::string trusting = folder + "/trusting.toml";
    std::string withProxy = shipped;
    // Inserted just ahead of an existing key because a TOML key belongs to the table header above
    // it. Appended to the end of the file, it would fall into whichever table comes last.
    withProxy.insert(withProxy.find("clock_skew_seconds"), "trusted_proxies = [\"127.0.0.1\"]\n");
    std::ofstream(trusting) << withProxy;
    const std::string plain = folder + "/plain.toml";
    std::ofstream(plain) << shipped;
    // Each server gets its own folder. In a shared one the port file of the first would still be
    // there, and the second would seem ready at once, on the wrong port; the boards would be
    // shared as well.
    fs::create_directories(folder + "/a");
    fs::create_directories(folder + "/b");

    auto registerAs = [](const LoggingServer& server, const std::string& client) {
        const std::string body = R"({"name":"Ann"})";
        const std::string answer = server.request(
            "POST /v1/players HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Real-IP: " + client +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        // An answer starts "HTTP/1.1 201 Created": the version and the space take 9 characters, so
        // the three after them are the status. An answer shorter than 9 characters makes substr
        // throw.
        return answer.substr(9, 3);
    };
    {
        LoggingServer server(folder + "/a", trusting);
        ASSERT_GT(server.port, 0);
        EXPECT_EQ(registerAs(server, "10.0.0.1"), "201");
        EXPECT_EQ(registerAs(server, "10.0.0.1"), "201");
        EXPECT_EQ(registerAs(server, "10.0.0.1"), "429") << "that client is limited";
        EXPECT_EQ(registerAs(server, "10.0.0.2"), "201") << "another client behind the proxy";
        // Not an address: the proxy's own, with a budget of its own.
        EXPECT_EQ(registerAs(server, "not an address"), "201");
        EXPECT_EQ(registerAs(server, "not an address"), "201");
        EXPECT_EQ(registerAs(server, "not an address"), "429");
    }
    {
        LoggingServer server(folder + "/b", plain);
        ASSERT_GT(server.port, 0);
        // Three different names, one budget: all three count against the loopback address they
        // really come from, so the third is over the limit of 2.
        EXPECT_EQ(registerAs(server, "10.0.0.1"), "201");
        EXPECT_EQ(registerAs(server, "10.0.0.2"), "201");
        EXPECT_EQ(registerAs(server, "10.0.0.3"), "429")
            << "an untrusted X-Real-IP changes nothing";
    }
    fs::remove_all(folder);
}

TEST(BoardServerProgram, SigtermWaitsForARequestInFlightOnlyWithinItsBound) {
    const std::string folder = temporaryFolder("boards-bound");
    std::string config = fileText(HOVERBOARD_BOARDS_CONFIG);
    // The time allowed for a body is set far above the shutdown bound. With 60 s against 1 s, the
    // slow body cannot run out first, and an exit after about a second can be put down to the
    // shutdown bound.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"shutdown_seconds", "1"}, {"body_seconds", "60"}}) {
        const auto at = config.find(key + " = ");
        config.replace(at, config.find('\n', at) - at, key + " = " + value);
    }
    std::ofstream(folder + "/bound.toml") << config;
    LoggingServer server(folder, folder + "/bound.toml");
    ASSERT_GT(server.port, 0);
    // A body that never comes.
    const int socket = server.connect();
    // Announces 100 bytes and sends 4, so the request stays unfinished for as long as the socket
    // is open.
    const std::string head =
        "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"na";
    ASSERT_EQ(write(socket, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto signalled = std::chrono::steady_clock::now();
    kill(server.pid, SIGTERM);
    int status = 0;
    ASSERT_TRUE(eventually([&] { return waitpid(server.pid, &status, WNOHANG) == server.pid; },
                           std::chrono::seconds(10)));
    server.pid = -1;
    const auto took = std::chrono::steady_clock::now() - signalled;
    // The lower limit is a little under the configured second to leave room for timing slack. The
    // upper one allows for a slow machine and is still far from the 60 s a body may take.
    EXPECT_GE(took, std::chrono::milliseconds(900)) << "it waited for the request";
    EXPECT_LT(took, std::chrono::seconds(4)) << "but not past its bound";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(fileText(server.log).find("1 requests still in flight after 1 s"), std::string::npos)
        << fileText(server.log);
    // Kept open until here on purpose: closing it earlier would have ended the request, leaving
    // the server nothing to wait for.
    close(socket);
    fs::remove_all(folder);
}

// Run as the service, the folders come from the service manager's variables; with no
// home and none of those, the server asks to be told rather than writing where it was
// started.
TEST(BoardServerProgram, TakesItsFoldersFromTheServiceManagerAndNeverTheWorkingFolder) {
    const std::string folder = temporaryFolder("boards-service");
    const std::string configured = folder + "/etc";
    const std::string state = folder + "/state";
    fs::create_directories(configured);
    fs::create_directories(state);
    std::string config = fileText(HOVERBOARD_BOARDS_CONFIG);
    // 11 is the length of "port = 8088". No --port flag is passed in this test, so the free port
    // has to come from the settings file.
    config.replace(config.find("port = 8088"), 11, "port = 0");
    std::ofstream(configured + "/boards.toml") << config;

    // Starts the server with exactly the given environment, inside `folder`, and as another user
    // when `as` is set. It returns the pid at once; the caller has to reap it.
    auto start = [&](const std::vector<std::pair<const char*, std::string>>& environment,
                     const passwd* as = nullptr) {
        const pid_t child = fork();
        if (child == 0) {
            // Without this the child would inherit HOME and the rest from the test run, and the
            // server could find its folders through them.
            clearenv();
            for (const auto& [name, value] : environment) {
                setenv(name, value.c_str(), 1);
            }
            const std::string output = folder + "/output";
            // Opened before the change of user, because the new user may have no right to create a
            // file in this folder.
            std::freopen(output.c_str(), "w", stderr);
            // The group goes first: once the user id is given up, the process may no longer change
            // its group. Status 126 keeps this failure apart from 127, a program that could not be
            // started.
            if (as != nullptr && (setgid(as->pw_gid) != 0 || setuid(as->pw_uid) != 0)) {
                _exit(126);
            }
            (void)!chdir(folder.c_str());
            const std::string ready = folder + "/port";
            execl(HOVERBOARD_BOARDS_PROGRAM, HOVERBOARD_BOARDS_PROGRAM, "--ready-file",
                  ready.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    };
    const pid_t service = start({{"CONFIGURATION_DIRECTORY", configured},
                                 {"STATE_DIRECTORY", state},
                                 {"PATH", "/usr/bin:/bin"}});
    ASSERT_TRUE(eventually([&] { return fs::exists(folder + "/port"); }));
    kill(service, SIGTERM);
    // Waits for the exit, so the output read next is complete.
    waitpid(service, nullptr, 0);
    const std::string said = fileText(folder + "/output");
    EXPECT_NE(said.find("SQLite " + state + "/boards.db"), std::string::npos) << said;
    EXPECT_NE(said.find("(settings " + configured + "/boards.toml)"), std::string::npos) << said;

    // Nothing to go by: no HOME, no service folders, and a home in the password file that
    // is not there (root drops to nobody, whose home is /nonexistent, for this).
    const passwd* nobody = getuid() == 0 ? getpwnam("nobody") : nullptr;
    // The password functions return a pointer to storage that a later call may overwrite. getpwuid
    // is called only when `nobody` is null, so the entry in use is not replaced.
    const passwd* user = nobody != nullptr ? nobody : getpwuid(getuid());
    // A home counts as known when it is an existing directory other than "/". For /home/ann that
    // holds and the check below is left out; for /nonexistent it does not and the check runs. With
    // no password entry at all, the check is left out too.
    const bool homeKnown =
        user == nullptr || (user->pw_dir != nullptr && std::string(user->pw_dir) != "/" &&
                            fs::is_directory(user->pw_dir));
    if (!homeKnown) {
        const pid_t lost = start({{"PATH", "/usr/bin:/bin"}}, nobody);
        int status = 0;
        const bool ended = eventually([&] { return waitpid(lost, &status, WNOHANG) == lost; });
        // A server that did start would run on, and a plain waitpid would then hang the test. It
        // is killed first, and `ended` keeps the failure on record.
        if (!ended) {
            kill(lost, SIGKILL);
            waitpid(lost, &status, 0);
        }
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        EXPECT_NE(fileText(folder + "/output").find("give --data DIR"), std::string::npos)
            << fileText(folder + "/output");
    }
    // The child ran with `folder` as its working directory, so a per-user path built on an empty
    // home would show up here.
    EXPECT_FALSE(fs::exists(folder + "/.local")) << "nothing below the working folder";
    fs::remove_all(folder);
}

// Over the limit whatever the framing: a chunked body a little over it is answered 413
// (and never kept), one that goes on and on is cut.
TEST(BoardServerProgram, AChunkedBodyOverItsLimitIsRefusedAndAFarBiggerOneCut) {
    const std::string folder = temporaryFolder("boards-chunked");
    LoggingServer server(folder);
    ASSERT_GT(server.port, 0);
    const std::string body = R"({"name":")" + std::string(3000, 'a') + R"("})";
    std::ostringstream size;
    // Chunk sizes are written in hexadecimal. The body is 9 + 3000 + 2 = 3011 bytes, so the size
    // line reads "bc3"; the chunk of size 0 at the end marks the body as complete.
    size << std::hex << body.size();
    const std::string answer =
        server.request("POST /v1/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                       "Connection: close\r\n\r\n" +
                       size.str() + "\r\n" + body + "\r\n0\r\n\r\n");
    EXPECT_NE(answer.find("413"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"("code":"too-large")"), std::string::npos) << answer;

    const int socket = server.connect();
    const std::string head = "POST /v1/players HTTP/1.1\r\nHost: x\r\n"
                             "Transfer-Encoding: chunked\r\n\r\n";
    (void)!write(socket, head.data(), head.size());
    // Hexadecimal 4000 is 16384, the same count as the letters that follow. With its framing each
    // write offers 16392 bytes, and no closing chunk is ever sent.
    const std::string chunk = "4000\r\n" + std::string(0x4000, 'a') + "\r\n";
    std::size_t sent = 0;
    // Writing to a connection the server has closed raises SIGPIPE, which would end the whole test
    // program. Ignored, the write returns -1 and the loop stops. The setting holds for the process
    // from here on.
    signal(SIGPIPE, SIG_IGN);
    // The cap ends the loop even if the server keeps accepting.
    while (sent < (std::size_t{64} << 20)) {
        const ssize_t wrote = write(socket, chunk.data(), chunk.size());
        if (wrote <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    close(socket);
    // A byte counts as sent once the kernel has buffered it, so `sent` can run ahead of what the
    // server read. The 16 MB limit leaves room for that.
    EXPECT_LT(sent, std::size_t{16} << 20) << "cut long before 64 MB (kernel buffers aside)";
    EXPECT_NE(server.request(health).find("200 OK"), std::string::npos);
    fs::remove_all(folder);
}

// A database gone away: every request is answered 503 "busy", and the log says so once
// with a count, not once per request.
TEST(BoardServerOnPostgres, LogsARunOfDatabaseErrorsOnceWithACount) {
    TestDatabase database("postgres");
    if (!database.available()) {
        GTEST_SKIP() << "no PostgreSQL in this run";
    }
    // Declared after `database`, so it is destroyed first and the server is gone before the
    // database object is.
    LoggingServer server(database.folder, HOVERBOARD_BOARDS_CONFIG, database.address);
    ASSERT_GT(server.port, 0);
    const std::string ready = "GET /v1/ready HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    EXPECT_NE(server.request(ready).find("200 OK"), std::string::npos);
    // Dropping the database ends the server's connections and refuses new ones.
    {
        // A separate connection, because PostgreSQL does not let a session drop the database it is
        // connected to.
        pqxx::connection admin(std::getenv("HOVERBOARD_TEST_POSTGRES"));
        // DROP DATABASE cannot run inside a transaction block, hence the nontransaction. The name
        // is what follows the last "/" of the address, and FORCE ends the sessions the server
        // still holds.
        pqxx::nontransaction(admin).exec("DROP DATABASE " +
                                         database.address.substr(database.address.rfind('/') + 1) +
                                         " WITH (FORCE)");
    }
    int busy = 0;
    for (int i = 0; i < 100; ++i) {
        busy += server.request(ready).find("503") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(busy, 100);
    EXPECT_NE(server.request(health).find("200 OK"), std::string::npos) << "alive all the same";
    kill(server.pid, SIGTERM); // what is left to say is said on the way out
    // The log is read only after the exit, so that the closing count is in it.
    waitpid(server.pid, nullptr, 0);
    server.pid = -1;
    const std::string log = fileText(server.log);
    std::size_t errors = 0;
    for (auto at = log.find("database error:"); at != std::string::npos;
         at = log.find("database error:", at + 1)) {
        ++errors;
    }
    EXPECT_LE(errors, 3u) << log; // the broken connection, then the refused ones
    EXPECT_NE(log.find("more times"), std::string::npos) << log;
    // The health request succeeded without touching the database, so it must not be logged as the
    // database coming back.
    EXPECT_EQ(log.find("answering again"), std::string::npos) << "health is no database: " << log;
    EXPECT_EQ(log.find("boards@"), std::string::npos) << "no user: " << log;
}

} // namespace
