#pragma once
// Deadlines for the open connections of the HTTP layer: a connection still sending its
// headers or body when its deadline passes is shut down, however slowly it trickles
// bytes in (the library's own timeout only counts silence). A thread of its own looks
// a few times a second; nothing here reads or writes a socket, it only shuts it down,
// and the library then closes it as it would any connection its client dropped.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace boards {

class ConnectionDeadlines {
  public:
    using Clock = std::chrono::steady_clock;
    struct Watched;

    ConnectionDeadlines();
    ~ConnectionDeadlines();
    ConnectionDeadlines(const ConnectionDeadlines&) = delete;
    ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

    Watched* opened(int socket, Clock::time_point deadline);
    void setDeadline(Watched* connection, Clock::time_point deadline);
    void clearDeadline(Watched* connection); // while the server itself works on its request
    void closed(Watched* connection);        // before the library closes the socket

    long long cut() const; // connections shut down so far

  private:
    void watch();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_set<Watched*> open_;
    long long cut_ = 0;
    bool ending_ = false;
    std::thread watcher_;
};

} // namespace boards
