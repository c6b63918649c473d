/*
 * Runs the board service on libmicrohttpd: bind() opens the listening socket, serve() starts the
 * thread pool and blocks, and stop() wakes it from another thread. The library calls request()
 * several times per request: first with the headers, then with pieces of body, last with none
 * left. answer() then hands the whole request to BoardService, while refuse() ends it early, and
 * both reply through send(). A PendingRequest lives from the first call until completed(). A
 * connection's deadline moves from headers to body to none, and back for its next request. bind()
 * must succeed before serve() is called.
 */
#include "boards/server/HttpServer.hpp"

#include "boards/server/ConnectionDeadlines.hpp"
#include "boards/server/RepeatedErrorLog.hpp"
#include "boards/server/RequestFraming.hpp"
#include "boards/server/ServerLog.hpp"
#include "boards/server/ServerOptions.hpp"
#include "engine/Json.hpp"

#include <microhttpd.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace boards {

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;
using Clock = ConnectionDeadlines::Clock;

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A request being read: what its line and headers said, and its body so far.
struct PendingRequest {
    std::string method;
    std::string path;
    std::size_t bodyLimit = 0;
    std::string body;
    bool answered = false;  // a refusal is queued: the rest of the body is not read
    bool overLimit = false; // a chunked body went past the limit: what follows is dropped
    // Counts from the piece that crossed the limit; bytes stored before it are not included.
    std::size_t dropped = 0;
};

// A chunked body a little over its limit is read to its end (and dropped) so that the
// client gets its 413; one that goes on past this is cut without an answer.
constexpr std::size_t droppedAtMost = 64 * 1024;

// Keeps repeated headers and their order, so checkRequestFraming() can see duplicates; a header
// without a value becomes an empty string.
MHD_Result collectHeader(void* headers, MHD_ValueKind, const char* name, const char* value) {
    static_cast<Headers*>(headers)->emplace_back(name, value != nullptr ? value : "");
    return MHD_YES;
}

// The cast is unchecked: callers must pass exactly this map type. emplace() leaves an existing key
// alone, so ?a=1&a=2 gives a the value 1.
MHD_Result collectQuery(void* query, MHD_ValueKind, const char* name, const char* value) {
    static_cast<std::map<std::string, std::string>*>(query)->emplace(name,
                                                                     value != nullptr ? value : "");
    return MHD_YES;
}

// Gives an empty string for a null address or a family other than IPv4 and IPv6.
std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address == nullptr) {
        return {};
    }
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

// A path as the log shows it: the library has decoded it, and a decoded %0a must not
// start a log line of its own.
std::string shownInLog(const std::string& path) {
    std::string shown = path.substr(0, 200);
    for (char& c : shown) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // non-ASCII letters would turn into question marks too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return shown;
}

std::string refusalBody(const std::string& code, const std::string& why) {
    engine::Json body(engine::Json::Object{});
    body.set("error", why);
    body.set("code", code);
    return body.dump();
}

} // namespace

// State shared by the library's threads and the thread in serve(). The callbacks get its address
// as their self pointer, so it must stay in place while the daemon runs.
struct HttpServer::Transport {
    Transport(BoardService& service, const BoardRules& rules, bool logRequests)
        : service(service), rules(rules), logRequests(logRequests),
          databaseErrors("database", writeLogLine) {}

    // The daemon stops before the members go, since its threads still reach the deadlines, the
    // error log and the mutex through the callbacks.
    ~Transport() {
        if (daemon != nullptr) {
            MHD_stop_daemon(daemon);
        }
        // Once serve() has quiesced the daemon, the library leaves the listening socket to its
        // caller, and it is closed here.
        if (listening >= 0) {
            ::close(listening);
        }
    }

    static MHD_Result onRequest(void* self, MHD_Connection* connection, const char* url,
                                const char* method, const char*, const char* upload,
                                std::size_t* uploadSize, void** context) {
        return static_cast<Transport*>(self)->request(connection, url, method, upload, uploadSize,
                                                      context);
    }

    static void onCompleted(void* self, MHD_Connection* connection, void** context,
                            MHD_RequestTerminationCode) {
        static_cast<Transport*>(self)->completed(connection, context);
    }

    static void onConnection(void* self, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code) {
        static_cast<Transport*>(self)->connectionChanged(connection, socketContext, code);
    }

    // Reads back the pointer connectionChanged() stored for this connection. It is null when no
    // entry was made, so callers check it before moving a deadline.
    ConnectionDeadlines::Watched* watched(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info != nullptr ? static_cast<ConnectionDeadlines::Watched*>(info->socket_context)
                               : nullptr;
    }

    void connectionChanged(MHD_Connection* connection, void** socketContext,
                           MHD_ConnectionNotificationCode code) {
        // The socket context belongs to the connection, not to one request, so one entry serves
        // all requests on a kept-open connection.
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            if (info != nullptr) {
                *socketContext = deadlines.opened(
                    info->connect_fd,
                    Clock::now() + std::chrono::seconds(rules.connections.headerSeconds));
            }
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED && *socketContext != nullptr) {
            deadlines.closed(static_cast<ConnectionDeadlines::Watched*>(*socketContext));
            *socketContext = nullptr;
        }
    }

    std::string clientAddress(MHD_Connection* connection, const Headers& headers) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        const std::string peer = addressText(info != nullptr ? info->client_addr : nullptr);
        // Behind our own proxy every request comes from it: the limits per address then
        // go by the address the proxy saw, and only a proxy we trust may say it.
        if (std::find(rules.trustedProxies.begin(), rules.trustedProxies.end(), peer) ==
            rules.trustedProxies.end()) {
            return peer;
        }
        for (const auto& [name, value] : headers) {
            // The first usable value wins; a listed proxy that sends none, or one that is not a
            // numeric address, leaves the peer's own address as the answer.
            if (lower(name) == "x-real-ip" && isNumericAddress(value)) {
                return value;
            }
        }
        return peer;
    }

    MHD_Result request(MHD_Connection* connection, const char* url, const char* method,
                       const char* upload, std::size_t* uploadSize, void** context) {
        // Null marks the first call for a request; the library hands the same slot back on later
        // calls and to completed().
        auto* pending = static_cast<PendingRequest*>(*context);
        if (pending == nullptr) {
            // The line and headers are in: from here the body has its own deadline.
            pending = new PendingRequest{method, url, rules.bodyLimit(method, url), {}, false};
            *context = pending;
            {
                // Counted before the framing check, so that a refused request too is matched by
                // the decrement in completed().
                std::lock_guard lock(mutex);
                ++inFlight;
            }
            if (ConnectionDeadlines::Watched* watch = watched(connection)) {
                deadlines.setDeadline(
                    watch, Clock::now() + std::chrono::seconds(rules.connections.bodySeconds));
            }
            Headers headers;
            MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &headers);
            if (std::optional<FramingRefusal> refused =
                    checkRequestFraming(headers, pending->bodyLimit)) {
                return refuse(connection, *pending, refused->status, refused->code, refused->why);
            }
            return MHD_YES;
        }
        if (pending->answered) {
            *uploadSize = 0; // what comes after a refusal is dropped unread
            return MHD_YES;
        }
        // Setting *uploadSize to 0 tells the library that the piece is used up; otherwise it would
        // offer the same bytes again.
        if (*uploadSize > 0) {
            // The flag must stick: clearing the body brings its size back to 0, and later pieces
            // would otherwise be stored again. With a limit of 1000, 900 bytes held and 200
            // arriving make 1100, so the 900 are discarded and dropped becomes 200.
            if (pending->overLimit || pending->body.size() + *uploadSize > pending->bodyLimit) {
                pending->overLimit = true;
                pending->body.clear();
                pending->dropped += *uploadSize;
                *uploadSize = 0;
                // Exactly 65536 dropped bytes can still get a 413 at the end of the body; one more
                // ends the request here.
                if (pending->dropped > droppedAtMost) {
                    if (logRequests) {
                        writeLogLine(shownInLog(pending->method) + " " + shownInLog(pending->path) +
                                     " cut: a body far over " + std::to_string(pending->bodyLimit) +
                                     " bytes");
                    }
                    // MHD_NO makes the library close the connection; completed() still runs and
                    // frees the pending request.
                    return MHD_NO;
                }
                return MHD_YES;
            }
            pending->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        // A call without bytes means the body has ended, so this 413 goes out only after the
        // client has finished sending.
        if (pending->overLimit) {
            return refuse(connection, *pending, 413, "too-large",
                          "the body is over " + std::to_string(pending->bodyLimit) + " bytes");
        }
        // The service's working time must not count against the client, so no deadline runs until
        // completed() sets the next one.
        if (ConnectionDeadlines::Watched* watch = watched(connection)) {
            deadlines.clearDeadline(watch);
        }
        return answer(connection, *pending);
    }

    MHD_Result answer(MHD_Connection* connection, PendingRequest& pending) {
        Headers headers;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &headers);
        // Only the body is moved out, as nothing reads it later; the health check below and the
        // log line in send() still need the method and path.
        ServiceRequest call{pending.method,
                            pending.path,
                            {},
                            {},
                            std::move(pending.body),
                            clientAddress(connection, headers)};
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectQuery, &call.query);
        for (const auto& [name, value] : headers) {
            call.headers.emplace(lower(name), value);
        }
        ServiceResponse answer;
        // An exception must not travel up through the library's C code. Its text goes to
        // databaseErrors, and the client gets a fixed message with the 503.
        try {
            answer = service.handle(call);
            // Every answer of success but the liveness check went through the database;
            // a refusal may not have.
            if (answer.status < 300 && pending.path != "/v1/health") {
                databaseErrors.succeeded();
            }
        } catch (const std::exception& error) {
            // A database that is down or busy: the client keeps its post and tries again.
            databaseErrors.failed(error.what());
            answer = {503, refusalBody("busy", "the boards' database is not answering"), "busy"};
        }
        pending.answered = true;
        return send(connection, pending, answer, false);
    }

    MHD_Result refuse(MHD_Connection* connection, PendingRequest& pending, int status,
                      const std::string& code, const std::string& why) {
        pending.answered = true;
        return send(connection, pending, {status, refusalBody(code, why), code}, true);
    }

    MHD_Result send(MHD_Connection* connection, const PendingRequest& pending,
                    const ServiceResponse& answer, bool close) {
        // The library must copy the body, because the answer belongs to the caller and is gone
        // before the bytes are sent. The const_cast only suits the C signature.
        MHD_Response* response = MHD_create_response_from_buffer(
            answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(response, "Content-Type", "application/json");
        if (answer.status == 429 || answer.status == 503) {
            MHD_add_response_header(response, "Retry-After", "5");
        }
        if (close) {
            // The rest of a refused body is never read: the connection cannot carry
            // another request after it.
            MHD_add_response_header(response, "Connection", "close");
        }
        // Queueing takes the library's own reference to the response, so ours is released right
        // after, whether or not queueing worked.
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
        MHD_destroy_response(response);
        // Written when the answer is queued, not when the client has it. An empty code adds
        // nothing; a 503 from answer() ends the line with "503 busy".
        if (logRequests) {
            writeLogLine(shownInLog(pending.method) + " " + shownInLog(pending.path) + " " +
                         std::to_string(answer.status) +
                         (answer.code.empty() ? "" : " " + answer.code));
        }
        return queued;
    }

    // Ends a request however it went. The count falls last, so when serve() sees 0 the pending
    // requests are freed and their deadlines reset.
    void completed(MHD_Connection* connection, void** context) {
        delete static_cast<PendingRequest*>(*context);
        *context = nullptr;
        // A kept-open connection has the header time again for its next request.
        if (ConnectionDeadlines::Watched* watch = watched(connection)) {
            deadlines.setDeadline(watch, Clock::now() +
                                             std::chrono::seconds(rules.connections.headerSeconds));
        }
        {
            std::lock_guard lock(mutex);
            --inFlight;
        }
        changed.notify_all();
    }

    // The service and the rules are held by reference and must outlive the server.
    BoardService& service;
    const BoardRules& rules;
    bool logRequests;
    RepeatedErrorLog databaseErrors;
    ConnectionDeadlines deadlines;
    MHD_Daemon* daemon = nullptr;
    int listening = -1;
    bool ipv6 = false;

    // Guards inFlight and stopping. serve() waits on the one condition first for stopping, then
    // for inFlight to reach 0, so stop() and completed() both notify it.
    std::mutex mutex;
    std::condition_variable changed;
    int inFlight = 0; // requests whose headers are in and whose answer is not yet sent
    bool stopping = false;
};

HttpServer::HttpServer(BoardService& service, const BoardRules& rules, bool logRequests)
    : transport_(std::make_unique<Transport>(service, rules, logRequests)) {}

// Defined here, where Transport is complete: unique_ptr needs the full type to delete it.
HttpServer::~HttpServer() = default;

// Takes numeric addresses only: IPv4 is tried first, then IPv6, and a host name gives -1 without a
// lookup.
int HttpServer::bind(const std::string& address, int port) {
    Transport& t = *transport_;
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof(sockaddr_in);
    } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
               inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof(sockaddr_in6);
        t.ipv6 = true;
    } else {
        return -1;
    }
    const int listening = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0) {
        return -1;
    }
    const int yes = 1;
    // Lets a restarted server bind while connections of the previous one are still in TIME_WAIT.
    setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (t.ipv6) {
        // Without this, IPv4 clients could arrive as mapped ::ffff: addresses, which would not
        // match a plain IPv4 entry in trustedProxies.
        setsockopt(listening, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    }
    // A deep queue: a burst of new connections waits in the kernel, not for a SYN resent.
    if (::bind(listening, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
        ::listen(listening, SOMAXCONN) != 0 ||
        getsockname(listening, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
        ::close(listening);
        return -1;
    }
    t.listening = listening;
    // getsockname() has overwritten storage with the bound address, so asking for port 0 returns
    // the port the kernel chose.
    return t.ipv6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port)
                  : ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
}

void HttpServer::serve() {
    Transport& t = *transport_;
    const ConnectionLimits& limits = t.rules.connections;
    // MHD_USE_ITC gives the pool threads a wake-up channel, which MHD_quiesce_daemon() needs in
    // this mode.
    const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC |
                           (t.ipv6 ? static_cast<unsigned>(MHD_USE_IPv6) : 0u);
    // Each pool thread waits on its own share of the connections; a request's database
    // work runs on the thread that read it.
    t.daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Transport::onRequest, &t, MHD_OPTION_LISTEN_SOCKET,
        static_cast<MHD_socket>(t.listening), MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned>(t.rules.workers), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(limits.total), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned>(limits.perAddress), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits.idleSeconds), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        static_cast<std::size_t>(limits.memoryBytes), MHD_OPTION_NOTIFY_COMPLETED,
        &Transport::onCompleted, &t, MHD_OPTION_NOTIFY_CONNECTION, &Transport::onConnection, &t,
        MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_SIGPIPE_HANDLED_BY_APP, 1, MHD_OPTION_END);
    // serve() returns at once in this case, and the log line is the only sign of it.
    if (t.daemon == nullptr) {
        writeLogLine("hoverboard-boards: the HTTP server did not start");
        return;
    }
    std::unique_lock lock(t.mutex);
    // The flag is checked before sleeping, so a stop() that came earlier is not lost.
    t.changed.wait(lock, [&] { return t.stopping; });
    // No new connection from here; what is in flight may finish within the bound.
    MHD_quiesce_daemon(t.daemon);
    // The wait releases the mutex while it sleeps, which lets completed() lower the count.
    const bool drained = t.changed.wait_for(lock, std::chrono::seconds(limits.shutdownSeconds),
                                            [&] { return t.inFlight == 0; });
    if (!drained) {
        writeLogLine("hoverboard-boards: " + std::to_string(t.inFlight) +
                     " requests still in flight after " + std::to_string(limits.shutdownSeconds) +
                     " s; closing them");
    }
    // MHD_stop_daemon() joins the pool threads and completes the requests still open. completed()
    // locks this mutex, so holding it here would deadlock.
    lock.unlock();
    MHD_stop_daemon(t.daemon);
    // Cleared so that the destructor does not stop the daemon a second time.
    t.daemon = nullptr;
}

void HttpServer::stop() {
    {
        // Setting the flag under the mutex keeps it from falling between serve()'s check and its
        // sleep, where the notification would be missed. It is never reset, so a later serve()
        // would begin to shut down as soon as it started.
        std::lock_guard lock(transport_->mutex);
        transport_->stopping = true;
    }
    transport_->changed.notify_all();
}

} // namespace boards
