#include "boards/server/HttpServer.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <mutex>
#include <sys/socket.h>

namespace boards {

namespace {

std::mutex logMutex;

void logLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << line << '\n';
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

HttpServer::HttpServer(BoardService& service, const BoardRules& rules, bool logRequests)
    : service_(service), server_(std::make_unique<httplib::Server>()), logRequests_(logRequests) {
    const int workers = rules.workers;
    server_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // The largest body of any route; BoardService holds each route to its own limit.
    server_->set_payload_max_length(std::max(rules.maxBodyBytes, rules.runs.maxBodyBytes));
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    // A connection holds a request thread while it stays open: let idle ones go soon.
    server_->set_keep_alive_max_count(100);
    server_->set_keep_alive_timeout(1);
    server_->set_tcp_nodelay(true);
    server_->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listening_ = socket;
    });
    route();
}

HttpServer::~HttpServer() = default;

void HttpServer::route() {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        ServiceRequest call{request.method, request.path,       {}, {},
                            request.body,   request.remote_addr};
        for (const auto& [name, value] : request.params) {
            call.query.emplace(name, value);
        }
        for (const auto& [name, value] : request.headers) {
            call.headers.emplace(lower(name), value);
        }
        ServiceResponse answer;
        try {
            answer = service_.handle(call);
        } catch (const std::exception& error) {
            // A database that is down or busy: the client keeps its post and tries again.
            logLine("database error: " + std::string(error.what()));
            answer = {503, R"({"error":"the boards' database is not answering","code":"busy"})",
                      "busy"};
        }
        if (answer.status == 429 || answer.status == 503) {
            response.set_header("Retry-After", "5");
        }
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
        if (logRequests_) {
            logLine(request.method + " " + request.path + " " + std::to_string(answer.status) +
                    (answer.code.empty() ? "" : " " + answer.code));
        }
    };
    // What the library refuses itself (an oversized body, a broken request) gets the same
    // JSON refusal as the service's own.
    server_->set_error_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            if (!response.body.empty()) {
                return;
            }
            const std::string code = response.status == 413 ? "too-large" : "malformed";
            response.set_content(R"({"error":"the request was refused","code":")" + code + "\"}",
                                 "application/json");
            if (logRequests_) {
                logLine(request.method + " " + request.path + " " +
                        std::to_string(response.status) + " " + code);
            }
        });
    server_->Get(R"(/.*)", handler);
    server_->Post(R"(/.*)", handler);
}

int HttpServer::bind(const std::string& address, int port) {
    const int bound = port == 0 ? server_->bind_to_any_port(address)
                                : (server_->bind_to_port(address, port) ? port : -1);
    // The library listens with a backlog of 5: a burst of new connections beyond that
    // waits a second for the SYN to be sent again. Listening again only deepens the queue.
    if (bound > 0 && listening_ >= 0) {
        ::listen(listening_, SOMAXCONN);
    }
    return bound;
}

void HttpServer::serve() {
    server_->listen_after_bind();
}

void HttpServer::stop() {
    server_->stop();
}

} // namespace boards
