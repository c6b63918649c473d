/*
 * Turns each call into HTTP requests to one board server, and each answer into a typed result or a
 * reason in words. Public calls build a path and body and hand them to send, which follows
 * redirects by running exchange once per hop; posts pass through signedPost first, which stamps
 * and signs them. Exchange runs the request on the caller's thread beside a short-lived watch
 * thread that enforces the deadline, and abandon wakes that watch through the same mutex and
 * condition variable. The HTTP client, the limits and the last stamp have no lock, so calls other
 * than abandon must not overlap.
 */
#include "app/services/leaderboard/BoardClient.hpp"

#include "app/services/leaderboard/BoardAnswers.hpp"

#include "boards/protocol/Signature.hpp"
#include "engine/Json.hpp"
#include "engine/Replay.hpp"
#include "engine/Utf8.hpp"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <regex>
#include <thread>

namespace app {

namespace {

using engine::Json;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Counts redirects, not requests: with 3, send makes at most four exchanges.
constexpr int mostRedirects = 3;

// The server's word for a refusal, cleaned for the log: it came from outside.
std::string word(const std::string& body) {
    // Gives an empty string when the body is not JSON or its code is not a string. The result is
    // more than log text: signedPost chooses the status of a post by it.
    try {
        const Json reply = Json::parse(body);
        if (const Json* code = reply.find("code"); code != nullptr && code->isString()) {
            return code->asString().substr(0, 64);
        }
    } catch (const engine::JsonError&) {
    }
    return {};
}

// What two addresses must share to count as the same server. The host is in lower case and the
// port is always filled in, so the fields can be compared as plain strings.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

std::optional<Origin> originOf(const std::string& address) {
    static const std::regex form(R"(^(https?)://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\])(:[0-9]{1,5})?)");
    std::smatch parts;
    if (!std::regex_search(address, parts, form)) {
        return std::nullopt;
    }
    std::string port = parts[3].matched ? parts[3].str().substr(1) : "";
    if (port.empty()) {
        port = parts[1].str() == "https" ? "443" : "80";
    }
    std::string host = parts[2].str();
    for (char& c : host) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Origin{parts[1].str(), host, port};
}

// The path a redirect leads to when it stays on `address`'s scheme, host and port.
std::optional<std::string> sameOriginPath(const std::string& address, const std::string& location) {
    // A single leading slash is a path on the same server. Two slashes name another host under the
    // same scheme, so "//other/x" is not taken here; it then fails in originOf for want of a
    // scheme.
    if (!location.empty() && location[0] == '/' && (location.size() < 2 || location[1] != '/')) {
        return location;
    }
    const auto from = originOf(address);
    const auto to = originOf(location);
    if (!from || !to || from->scheme != to->scheme || from->host != to->host ||
        from->port != to->port) {
        return std::nullopt;
    }
    static const std::regex rest(R"(^https?://[^/]+(/.*)?$)");
    std::smatch parts;
    if (!std::regex_match(location, parts, rest)) {
        return std::nullopt;
    }
    return parts[1].matched ? parts[1].str() : "/";
}

// Judges the text alone, without a name lookup. It expects the host as originOf gives it: lower
// case, with an IPv6 address still in its brackets.
bool loopbackHost(const std::string& host) {
    static const std::regex ipv4Loopback(R"(^127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$)");
    return host == "localhost" || host == "[::1]" || std::regex_match(host, ipv4Loopback);
}

} // namespace

std::string boardServerAddress(const std::string& setting) {
    static const std::regex form(
        R"(^(https?)://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\])(:[0-9]{1,5})?/?$)");
    std::smatch parts;
    if (!std::regex_match(setting, parts, form)) {
        return {};
    }
    std::string address = parts[1].str() + "://" + parts[2].str() + parts[3].str();
    return address;
}

// An empty result also comes back for text that is no address at all, so it means "may be used"
// only for a setting that boardServerAddress has accepted.
std::string boardServerRefusal(const std::string& address) {
    const auto origin = originOf(address);
    if (!origin || origin->scheme != "http" || loopbackHost(origin->host)) {
        return {};
    }
    return "the board server " + address +
           " is plain http:// on another machine, where anyone between could read and change "
           "the posts; use https://";
}

// The default clock. Wall time can be set back, which is why signedPost does not use its value
// unadjusted.
std::int64_t BoardClient::systemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Members are initialised in the order the header declares them, so the limits are in place before
// the body reads them.
BoardClient::BoardClient(const std::string& address, BoardClientLimits limits, Clock clock)
    : address_(address), limits_(std::move(limits)),
      http_(std::make_unique<httplib::Client>(address)), clock_(std::move(clock)) {
    // Splits a span into the whole seconds and remaining microseconds that the setters take: 2500
    // ms becomes 2 and 500000.
    const auto seconds = [](std::chrono::milliseconds span) {
        return std::make_pair(static_cast<time_t>(span.count() / 1000),
                              static_cast<time_t>(span.count() % 1000 * 1000));
    };
    http_->set_connection_timeout(seconds(limits_.connect).first, seconds(limits_.connect).second);
    // Each read and write also waits at most the whole deadline; the watch below ends a
    // request that trickles within it.
    http_->set_read_timeout(seconds(limits_.deadline).first, seconds(limits_.deadline).second);
    http_->set_write_timeout(seconds(limits_.deadline).first, seconds(limits_.deadline).second);
    // A game posts now and then: a connection kept open would hold one of the server's
    // request threads while it idles.
    http_->set_keep_alive(false);
    http_->set_tcp_nodelay(true);      // a request is two writes: no waiting on the first ack
    http_->set_follow_location(false); // redirects are followed here, to the same server only
    http_->enable_server_certificate_verification(true);
    if (!limits_.certificateFile.empty()) {
        http_->set_ca_cert_path(limits_.certificateFile);
    }
}

// Defined here because the header only forward-declares httplib::Client, and the unique_ptr needs
// the complete type to delete it.
BoardClient::~BoardClient() = default;

void BoardClient::abandon() {
    {
        // The flag is atomic, yet it is set under the mutex: otherwise the change and its
        // notification could fall between the watch's check and its sleep, and the watch would
        // sleep on until the deadline. Nothing clears the flag, so the client stays unusable
        // afterwards.
        std::lock_guard lock(watchMutex_);
        abandoned_ = true;
    }
    watchWake_.notify_all();
}

BoardClient::Answer BoardClient::exchange(const std::string& method, const std::string& path,
                                          const Headers& headers, const std::string& body) {
    Answer answer;
    // Stops before any connection is made, which also ends a redirect chain in send when abandon
    // comes between two hops.
    if (abandoned_) {
        answer.why = "the game is leaving";
        return answer;
    }
    httplib::Request request;
    request.method = method;
    request.path = path;
    for (const auto& [name, value] : headers) {
        request.set_header(name, value);
    }
    if (method == "POST") {
        request.body = body;
        request.set_header("Content-Type", "application/json");
    }
    std::string received;
    bool tooLarge = false;
    // Runs when the headers are in, before the body, so an answer that declares too great a length
    // is dropped without being read. A length that cannot be parsed counts as too large; a missing
    // one is let through, and the receiver below does the counting.
    request.response_handler = [&](const httplib::Response& head) {
        const std::string length = head.get_header_value("Content-Length");
        std::uint64_t bytes = 0;
        const auto read = std::from_chars(length.data(), length.data() + length.size(), bytes);
        if (!length.empty() && (read.ec != std::errc() || bytes > limits_.answerBytes)) {
            tooLarge = true;
            return false;
        }
        return true;
    };
    // `offset` counts the bytes as they came, before any decompression.
    request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t offset,
                                   std::uint64_t) {
        // Two counts against one bound: the bytes kept so far plus this piece, and the raw bytes
        // received. With a bound of 65536, 65000 bytes held and a piece of 600 stop the transfer.
        // Returning false makes the send fail, so the flag is what preserves the real cause.
        if (received.size() + size > limits_.answerBytes || offset > limits_.answerBytes) {
            tooLarge = true;
            return false;
        }
        received.append(data, size);
        return true;
    };

    // The deadline is kept by a watch that shuts the connection down, whatever part of
    // the request it is in; it shuts again until the request has ended.
    bool done = false;
    // Written by the watch under the mutex and read here only after the join.
    bool timedOut = false;
    // The steady clock keeps the deadline unaffected by changes to the system time. It is set anew
    // for each exchange, so every redirect hop gets a full deadline of its own.
    const auto deadline = std::chrono::steady_clock::now() + limits_.deadline;
    std::thread watch([&] {
        std::unique_lock lock(watchMutex_);
        // The wait returns false at the deadline and true when the request is done or abandoned.
        // Only a finished request lets the watch leave here; the other two cases go on to shut the
        // connection.
        if (watchWake_.wait_until(lock, deadline, [&] { return done || abandoned_.load(); }) &&
            done) {
            return;
        }
        // Tells the two reasons for stopping apart, so that leaving the game is not reported as a
        // timeout.
        timedOut = !abandoned_;
        while (!done) {
            http_->stop();
            // Waiting releases the mutex, which lets the sending thread set done; the 20 ms bound
            // brings the next stop if that has not happened.
            watchWake_.wait_for(lock, std::chrono::milliseconds(20));
        }
    });
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    const bool sent = http_->send(request, response, error);
    {
        // The watch holds references to this function's locals, so it must be told and joined
        // before they are read below or go out of scope.
        std::lock_guard lock(watchMutex_);
        done = true;
    }
    watchWake_.notify_all();
    watch.join();

    // The order matters: stopping the transfer also makes the send fail, so the specific causes
    // are tested before the general one. A request that completed just as the watch timed out
    // still counts as not arrived.
    if (tooLarge) {
        answer.why =
            std::string("an answer over ") + std::to_string(limits_.answerBytes / 1024) + " KiB";
    } else if (timedOut) {
        answer.why = std::string("no whole answer within ") +
                     std::to_string(limits_.deadline.count()) + " ms";
    } else if (abandoned_) {
        answer.why = "the game is leaving";
    } else if (!sent) {
        answer.why = std::string("no answer (") + httplib::to_string(error) + ")";
    } else {
        // Arrived means that a whole answer came, whatever its status; callers must check the
        // status themselves.
        answer.arrived = true;
        answer.status = response.status;
        answer.body = std::move(received);
        answer.location = response.get_header_value("Location");
    }
    return answer;
}

BoardClient::Answer
BoardClient::send(const std::string& method, std::string path, const std::string& body,
                  const std::function<Headers(const std::string&)>& headersFor) {
    for (int hop = 0;; ++hop) {
        // Headers are made afresh for each hop because a signature covers the path and a stamp
        // serves once. Method and body are repeated unchanged, so a redirected POST remains a
        // POST.
        Answer answer = exchange(method, path, headersFor(path), body);
        if (!answer.arrived || answer.status < 300 || answer.status >= 400) {
            return answer;
        }
        const auto next = sameOriginPath(address_, answer.location);
        if (!next || hop == mostRedirects) {
            // Another server is not ours to send the player's posts to; the address may
            // be right again later.
            Answer lost;
            // The lost answer keeps arrived false, so signedPost turns it into retryLater instead
            // of a refusal, and callers never see a 3xx status.
            lost.why = std::string("status ") + std::to_string(answer.status) + " redirect to " +
                       (next ? "itself too often" : "another server");
            return lost;
        }
        path = *next;
    }
}

std::optional<BoardIdentity> BoardClient::registerPlayer(const std::string& name,
                                                         std::string& why) {
    const std::string body = Json(Json::Object{{"name", name}}).dump();
    const Answer answer =
        send("POST", "/v1/players", body, [](const std::string&) { return Headers{}; });
    // Only 201 counts as a registration; any other status, even 200, becomes a reason. The request
    // is unsigned, as there is no secret yet.
    if (!answer.arrived || answer.status != 201) {
        why = answer.arrived
                  ? std::string("status ") + std::to_string(answer.status) + " " + word(answer.body)
                  : answer.why;
        return std::nullopt;
    }
    return readRegistrationAnswer(answer.body, name, why);
}

SendResult BoardClient::post(const BoardIdentity& identity, const std::string& board,
                             std::int64_t score, const std::string& key) {
    Json content(Json::Object{});
    content.set("score", score);
    content.set("key", key);
    // The dumped text is passed on as one string, so the bytes signed are the bytes sent.
    return signedPost(identity, "/v1/boards/" + board + "/scores", content.dump());
}

SendResult BoardClient::signedPost(const BoardIdentity& identity, const std::string& path,
                                   const std::string& body, Answer* answered) {
    const auto headersFor = [&](const std::string& signedPath) {
        // Each stamp is good once on the server: never reuse one, even within a millisecond.
        const std::int64_t time = std::max(clock_(), lastTime_ + 1);
        lastTime_ = time;
        return Headers{
            {boards::playerHeader, identity.player},
            {boards::timeHeader, std::to_string(time)},
            {boards::signatureHeader,
             boards::signature(identity.secret,
                               boards::signedMessage(time, "POST", signedPath, body))},
        };
    };
    const Answer answer = send("POST", path, body, headersFor);
    // Hands over the raw answer before it is judged, for postRun, which needs the body as well as
    // the status.
    if (answered != nullptr) {
        *answered = answer;
    }
    if (!answer.arrived) {
        return {SendStatus::retryLater, answer.why};
    }
    const int status = answer.status;
    const std::string code = word(answer.body);
    // Refused is the starting point, and the tests below change it, so an unfamiliar 4xx such as a
    // 404 without a known code means the post is given up.
    SendResult sent{SendStatus::refused, std::string("status ") + std::to_string(status) +
                                             (code.empty() ? "" : " " + code)};
    // The first match wins: a success status outweighs any code, and a code asking for
    // registration outweighs the status, even a 500. A 4xx with "stale" or "replayed" is retried,
    // since the next try carries a new stamp.
    if (status == 200 || status == 201 || status == 202) {
        sent.status = SendStatus::accepted;
    } else if (code == "unknown-player" || code == "bad-signature") {
        sent.status = SendStatus::reRegister;
    } else if (status == 429 || status >= 500 || code == "stale" || code == "replayed" ||
               status < 200 || status >= 600) {
        sent.status = SendStatus::retryLater;
    }
    return sent;
}

RunSendResult BoardClient::postRun(const BoardIdentity& identity, const std::string& board,
                                   std::int64_t score, const std::string& key,
                                   const std::string& replay) {
    Json content(Json::Object{});
    content.set("score", score);
    content.set("key", key);
    content.set("replay", replay);
    Answer answer;
    RunSendResult result{
        signedPost(identity, "/v1/boards/" + board + "/runs", content.dump(), &answer), {}};
    // The id is an extra: when it is missing, longer than 64 bytes or not a string, the run still
    // counts as accepted and runId stays empty.
    if (result.sent.status == SendStatus::accepted) {
        try {
            const Json reply = Json::parse(answer.body);
            const Json* run = reply.isObject() ? reply.find("run") : nullptr;
            if (run != nullptr && run->isString() && run->asString().size() <= 64) {
                result.runId = run->asString();
            }
        } catch (const engine::JsonError&) {
        }
    }
    return result;
}

std::optional<RunCheckState> BoardClient::runState(const std::string& runId, std::string& why) {
    const Answer answer =
        send("GET", "/v1/runs/" + runId, "", [](const std::string&) { return Headers{}; });
    if (!answer.arrived || answer.status != 200) {
        why = answer.arrived ? std::string("status ") + std::to_string(answer.status) : answer.why;
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(answer.body);
        const Json* state = reply.isObject() ? reply.find("state") : nullptr;
        const Json* reason = reply.isObject() ? reply.find("reason") : nullptr;
        // The state is required but passed on as it came, without a check against known words. The
        // reason is optional and becomes empty when absent or not a string.
        if (state != nullptr && state->isString()) {
            return RunCheckState{state->asString(), reason != nullptr && reason->isString()
                                                        ? engine::cleanUtf8(reason->asString())
                                                        : std::string()};
        }
    } catch (const engine::JsonError&) {
    }
    why = "an answer without the run's state";
    return std::nullopt;
}

std::optional<BoardClient::Takes> BoardClient::whatItTakes(std::string& why) {
    const Answer answer = send("GET", "/v1/runs", "", [](const std::string&) { return Headers{}; });
    // Tested before the general status check, so that a server without this path counts as an
    // answer and not as a failure.
    if (answer.arrived && answer.status == 404) {
        return Takes::plainScores; // it checks no runs
    }
    if (!answer.arrived || answer.status != 200) {
        why = answer.arrived ? std::string("status ") + std::to_string(answer.status) : answer.why;
        return std::nullopt;
    }
    // Only a sound answer is believed: one that is not says nothing of what it takes, and
    // the posts wait for a server that does.
    try {
        const Json reply = Json::parse(answer.body);
        const Json* plain = reply.isObject() ? reply.find("plain_scores") : nullptr;
        const Json* versions = reply.isObject() ? reply.find("versions") : nullptr;
        // Both fields must have the right type before either is believed; the versions serve only
        // as this check, and their contents are not used.
        if (plain != nullptr && plain->isBool() && versions != nullptr && versions->isArray()) {
            return plain->asBool() ? Takes::plainScores : Takes::runs;
        }
    } catch (const engine::JsonError&) {
    }
    why = "an answer that does not say what the server takes";
    return std::nullopt;
}

std::optional<BoardClient::TopRun> BoardClient::topRun(const std::string& board, std::string& why) {
    // A replay in JSON text: the largest the game writes, escaped, and its envelope.
    const std::size_t usual = limits_.answerBytes;
    // Exchange reads the bound from limits_, so it is raised for this one call and put back before
    // the answer is examined. The factor of 2 leaves room for escaping, where a line break in the
    // replay takes two characters. The deadline stays as it was.
    limits_.answerBytes = 2 * engine::largestReplayBytes + 64 * 1024;
    const Answer answer = send("GET", "/v1/boards/" + board + "/top-run", "",
                               [](const std::string&) { return Headers{}; });
    limits_.answerBytes = usual;
    if (!answer.arrived || answer.status != 200) {
        why = answer.arrived ? std::string("status ") + std::to_string(answer.status) : answer.why;
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(answer.body);
        const Json* name = reply.isObject() ? reply.find("name") : nullptr;
        const Json* score = reply.isObject() ? reply.find("score") : nullptr;
        const Json* replay = reply.isObject() ? reply.find("replay") : nullptr;
        // All three fields must be present with the right type, otherwise the whole answer is
        // refused. The name is cleaned as UTF-8, while the replay is passed on untouched.
        if (name != nullptr && name->isString() && score != nullptr && score->isNumber() &&
            replay != nullptr && replay->isString()) {
            return TopRun{engine::cleanUtf8(name->asString()),
                          static_cast<std::int64_t>(score->asNumber()), replay->asString()};
        }
    } catch (const engine::JsonError&) {
    }
    why = "an answer without the run";
    return std::nullopt;
}

std::optional<SharedBoardView> BoardClient::read(const std::string& board,
                                                 const std::string& player, int top, int around,
                                                 std::string& why) {
    std::string path =
        "/v1/boards/" + board + "?top=" + std::to_string(top) + "&around=" + std::to_string(around);
    // Without a player the parameter is left out altogether instead of being sent empty.
    if (!player.empty()) {
        path += "&player=" + player; // an id is of [A-Za-z0-9_-] only: nothing to escape
    }
    const Answer answer = send("GET", path, "", [](const std::string&) { return Headers{}; });
    if (!answer.arrived || answer.status != 200) {
        why = answer.arrived
                  ? std::string("status ") + std::to_string(answer.status) + " " + word(answer.body)
                  : answer.why;
        return std::nullopt;
    }
    // A 200 is not yet a result: the body must still pass readBoardAnswer, which gets the board
    // and player asked for and fills in why when it refuses.
    return readBoardAnswer(answer.body, board, player, why);
}

} // namespace app
