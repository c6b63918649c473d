#include "HostileBoardServer.hpp"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace boards::testing {

namespace {

using namespace std::chrono_literals;

// `inflated` zero bytes packed as one gzip member.
std::string gzipOfZeros(std::size_t inflated) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string packed;
    char out[1 << 16];
    auto drain = [&](int flush) {
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            result = deflate(&stream, flush);
            packed.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    for (std::size_t left = inflated; left > 0;) {
        const std::size_t now = std::min(left, zeros.size());
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(now);
        left -= now;
        drain(Z_NO_FLUSH);
    }
    drain(Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

const std::string& smallBomb() {
    static const std::string bomb = gzipOfZeros(32u << 20);
    return bomb;
}

const std::string& largeBomb() {
    static const std::string bomb = gzipOfZeros(1u << 30);
    return bomb;
}

std::string head(int status, const std::string& reason, const std::string& more) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/json\r\nConnection: close\r\n" + more + "\r\n";
}

std::string whole(int status, const std::string& reason, const std::string& body) {
    return head(status, reason, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
}

} // namespace

const char* nameOf(Hostility hostility) {
    switch (hostility) {
    case Hostility::trickle:
        return "trickle";
    case Hostility::stall:
        return "stall";
    case Hostility::hugeWithLength:
        return "huge_with_length";
    case Hostility::hugeWithoutLength:
        return "huge_without_length";
    case Hostility::gzipBomb:
        return "gzip_bomb";
    case Hostility::gzipBombStreamed:
        return "gzip_bomb_streamed";
    case Hostility::badNumbers:
        return "bad_numbers";
    case Hostility::hugeSecret:
        return "huge_secret";
    case Hostility::redirectAway:
        return "redirect_away";
    case Hostility::redirectInCircles:
        return "redirect_in_circles";
    case Hostility::reset:
        return "reset";
    }
    return "?";
}

HostileBoardServer::HostileBoardServer(Hostility hostility) : hostility_(hostility) {
    if (hostility_ == Hostility::gzipBomb) {
        smallBomb();
    } else if (hostility_ == Hostility::gzipBombStreamed) {
        largeBomb();
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept(); });
}

HostileBoardServer::~HostileBoardServer() {
    close();
}

void HostileBoardServer::close() {
    stopping_ = true;
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (std::thread& connection : connections) {
        connection.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

void HostileBoardServer::accept() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            serve(connection);
            // The client closes first where it will, so that the port is not held in
            // TIME_WAIT here and a sane server can listen on it straight after.
            const auto until = std::chrono::steady_clock::now() + 1s;
            char ignored[4096];
            while (!stopping_ && std::chrono::steady_clock::now() < until) {
                pollfd readable{connection, POLLIN, 0};
                if (::poll(&readable, 1, 20) > 0 &&
                    ::recv(connection, ignored, sizeof ignored, 0) <= 0) {
                    break;
                }
            }
            ::close(connection);
        });
    }
}

// Sends while the client reads and the server is not stopping; false once it cannot.
bool HostileBoardServer::sendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        if (stopping_) {
            return false;
        }
        pollfd writable{connection, POLLOUT, 0};
        if (::poll(&writable, 1, 20) <= 0) {
            continue;
        }
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void HostileBoardServer::serve(int connection) {
    // The request: its head, and a body of the length it says (small, from the game).
    std::string request;
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    std::size_t bodyAt = std::string::npos;
    std::size_t bodyLength = 0;
    while (!stopping_ && std::chrono::steady_clock::now() < giveUp && request.size() < 65536) {
        if (bodyAt != std::string::npos && request.size() >= bodyAt + bodyLength) {
            break;
        }
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
        if (bodyAt == std::string::npos) {
            if (const auto end = request.find("\r\n\r\n"); end != std::string::npos) {
                bodyAt = end + 4;
                if (const auto said = request.find("Content-Length: ");
                    said != std::string::npos && said < end) {
                    bodyLength = std::stoul(request.substr(said + 16));
                }
            }
        }
    }
    if (bodyAt == std::string::npos) {
        return;
    }
    ++requests_;
    const bool registration = request.rfind("POST /v1/players ", 0) == 0;
    const bool post = !registration && request.rfind("POST ", 0) == 0;
    const std::string sane =
        whole(201, "Created",
              R"({"player":"0123456789abcdef0123456789abcdef","secret":"s3cret","name":"Ann"})");
    switch (hostility_) {
    case Hostility::trickle: {
        const std::string answer = whole(200, "OK", std::string(4096, ' ') + "{}");
        for (char c : answer) {
            if (!sendAll(connection, std::string_view(&c, 1))) {
                return;
            }
            for (int i = 0; i < 12 && !stopping_; ++i) {
                std::this_thread::sleep_for(20ms);
            }
        }
        return;
    }
    case Hostility::stall:
        while (!stopping_) {
            std::this_thread::sleep_for(20ms);
        }
        return;
    case Hostility::hugeWithLength:
    case Hostility::hugeWithoutLength: {
        constexpr std::size_t huge = 600u << 20;
        const bool said = hostility_ == Hostility::hugeWithLength;
        if (!sendAll(connection, head(200, "OK",
                                      said ? "Content-Length: " + std::to_string(huge) + "\r\n"
                                           : std::string()))) {
            return;
        }
        const std::string block(1 << 16, ' ');
        for (std::size_t sent = 0; sent < huge; sent += block.size()) {
            if (!sendAll(connection, block)) {
                return;
            }
        }
        return;
    }
    case Hostility::gzipBomb:
    case Hostility::gzipBombStreamed: {
        const bool small = hostility_ == Hostility::gzipBomb;
        const std::string& bomb = small ? smallBomb() : largeBomb();
        sendAll(connection,
                head(200, "OK",
                     "Content-Encoding: gzip\r\n" +
                         (small ? "Content-Length: " + std::to_string(bomb.size()) + "\r\n"
                                : std::string())) +
                    bomb);
        return;
    }
    case Hostility::badNumbers:
        if (registration) {
            sendAll(connection, sane);
        } else if (post) {
            sendAll(connection, whole(503, "Busy", R"({"error":"busy","code":"busy"})"));
        } else {
            std::string body;
            {
                std::lock_guard lock(mutex_);
                body = boardBody_;
            }
            sendAll(connection, whole(200, "OK", body));
        }
        return;
    case Hostility::hugeSecret:
        sendAll(connection,
                registration ? whole(201, "Created",
                                     R"({"player":"0123456789abcdef0123456789abcdef","secret":")" +
                                         std::string(10240, 'k') + R"(","name":"Ann"})")
                             : whole(503, "Busy", R"({"error":"busy","code":"busy"})"));
        return;
    case Hostility::redirectAway:
    case Hostility::redirectInCircles:
        if (registration) {
            sendAll(connection, sane);
        } else {
            const std::string path =
                request.substr(request.find(' ') + 1,
                               request.find(' ', request.find(' ') + 1) - request.find(' ') - 1);
            const std::string to = hostility_ == Hostility::redirectAway
                                       ? "http://127.0.0.2:" + std::to_string(port_) + path
                                       : path;
            sendAll(connection,
                    head(302, "Found", "Location: " + to + "\r\nContent-Length: 0\r\n"));
        }
        return;
    case Hostility::reset: {
        const linger abrupt{1, 0}; // closing now sends a reset
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        return;
    }
    }
}

} // namespace boards::testing
