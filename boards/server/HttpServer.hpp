#pragma once
// The board service over HTTP (cpp-httplib), with a thread pool of the configured size
// and one line per request on stderr: method, path, status, never a header or a body.
#include "boards/server/BoardService.hpp"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace boards {

class HttpServer {
  public:
    HttpServer(BoardService& service, const BoardRules& rules, bool logRequests);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds; port 0 picks a free one. Returns the port, or -1.
    int bind(const std::string& address, int port);
    void serve(); // until stop()
    void stop();

  private:
    void route();
    BoardService& service_;
    std::unique_ptr<httplib::Server> server_;
    bool logRequests_;
    int listening_ = -1; // the listening socket
};

} // namespace boards
