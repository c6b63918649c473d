#pragma once
// The board service over HTTP (libmicrohttpd): a few threads each wait on many
// connections at once (epoll), so an open connection costs a little memory and no
// thread. Slow, idle and kept-open connections are bounded (boards.toml [connections]),
// every body limit is checked before the body is read, whatever its framing, and one
// line per request goes to the log: method, path, status, never a header or a body.
#include "boards/server/BoardService.hpp"

#include <memory>
#include <string>

namespace boards {

class HttpServer {
  public:
    HttpServer(BoardService& service, const BoardRules& rules, bool logRequests);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds; port 0 picks a free one. Returns the port, or -1.
    int bind(const std::string& address, int port);
    // Serves until stop(); then takes no new connection, lets the requests in flight
    // finish for up to the configured shutdown time, and closes the rest.
    void serve();
    void stop(); // from any thread

  private:
    struct Transport;
    std::unique_ptr<Transport> transport_;
};

} // namespace boards
