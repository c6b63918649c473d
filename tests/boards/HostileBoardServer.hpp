#pragma once
// A board server that misbehaves on purpose, on 127.0.0.1 and a port chosen when it
// starts, for the game's client to meet: answers that trickle or never come, answers too
// large plain or packed, numbers out of every range, redirects, connections reset. Every
// way it sends is bounded in bytes and time, and it stops when asked.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace boards::testing {

enum class Hostility {
    trickle,           // the answer, head and all, one byte every quarter second
    stall,             // reads the request and never answers
    hugeWithLength,    // says 600 MB are coming, and sends them
    hugeWithoutLength, // sends until the connection closes, no length said
    gzipBomb,          // 32 KB that inflate to 32 MB, with the length said
    gzipBombStreamed,  // about 1 MB that inflates to 1 GiB, no length said
    badNumbers,        // registers sanely, then boards with rank 1e300; posts are "busy"
    hugeSecret,        // registers with a secret of 10 KB
    redirectAway,      // registers sanely, then sends every request to another host
    redirectInCircles, // registers sanely, then sends every request back to itself
    reset,             // reads the request, then resets the connection
};

const char* nameOf(Hostility hostility);

class HostileBoardServer {
  public:
    explicit HostileBoardServer(Hostility hostility);
    ~HostileBoardServer();
    HostileBoardServer(const HostileBoardServer&) = delete;
    HostileBoardServer& operator=(const HostileBoardServer&) = delete;

    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }
    // What `badNumbers` answers a board read with, from the next request on.
    void answerBoardsWith(std::string body) {
        std::lock_guard lock(mutex_);
        boardBody_ = std::move(body);
    }
    // Stops listening and ends every connection; the port is free again after.
    void close();

  private:
    void accept();
    void serve(int connection);
    bool sendAll(int connection, std::string_view bytes);

    Hostility hostility_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> requests_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::string boardBody_ =
        R"({"top":[{"rank":1e300,"player":"0123456789abcdef0123456789abcdef","name":"Eve","score":5}],"around":[]})";
};

} // namespace boards::testing
