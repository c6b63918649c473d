/*
 * Keeps one heap entry per open connection and shuts the socket down once the entry's deadline has
 * passed. The server's threads add, change and remove entries while the watcher thread scans them,
 * so mutex_ guards the entries as well as the set. The pointer from opened() is the caller's
 * handle until closed() deletes it.
 */
#include "boards/server/ConnectionDeadlines.hpp"

#include <sys/socket.h>

namespace boards {

struct ConnectionDeadlines::Watched {
    int socket;
    Clock::time_point deadline;
    bool shut = false;
};

// The thread starts here at once; watcher_ is declared last, so the mutex and the set it uses
// already exist.
ConnectionDeadlines::ConnectionDeadlines() : watcher_([this] { watch(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    watcher_.join();
    for (Watched* connection : open_) {
        delete connection;
    }
}

ConnectionDeadlines::Watched* ConnectionDeadlines::opened(int socket, Clock::time_point deadline) {
    auto* connection = new Watched{socket, deadline};
    std::lock_guard lock(mutex_);
    open_.insert(connection);
    return connection;
}

void ConnectionDeadlines::setDeadline(Watched* connection, Clock::time_point deadline) {
    std::lock_guard lock(mutex_);
    connection->deadline = deadline;
}

void ConnectionDeadlines::clearDeadline(Watched* connection) {
    setDeadline(connection, Clock::time_point::max());
}

void ConnectionDeadlines::closed(Watched* connection) {
    {
        std::lock_guard lock(mutex_);
        open_.erase(connection);
    }
    delete connection;
}

long long ConnectionDeadlines::cut() const {
    std::lock_guard lock(mutex_);
    return cut_;
}

void ConnectionDeadlines::watch() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        // Waking early only means an early scan, so no predicate is needed. A cut can come about
        // 200 ms after its deadline.
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        const Clock::time_point now = Clock::now();
        for (Watched* connection : open_) {
            // Under the lock: the library cannot close (and reuse) the socket meanwhile,
            // since it tells closed() first.
            if (!connection->shut && connection->deadline <= now) {
                ::shutdown(connection->socket, SHUT_RDWR);
                connection->shut = true;
                ++cut_;
            }
        }
    }
}

} // namespace boards
