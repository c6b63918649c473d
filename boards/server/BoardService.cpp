/*
 * Answers one already parsed request at a time, turning it into a status, a JSON body and, for
 * refusals, a short code word. Control enters at handle, which checks the body's size, splits the
 * path and picks one method by its parts and the HTTP method. Signed posts first go through
 * signedPlayer, then through their own field, range and rate checks, and only then reach a store.
 * Checks return early with a refusal, so a request that fails one has written nothing. Runs can be
 * posted and read only after acceptRuns has supplied their store. The rate limiters are kept
 * between requests.
 */
#include "boards/server/BoardService.hpp"

#include "boards/protocol/Signature.hpp"
#include "boards/server/PlayerName.hpp"
#include "engine/Json.hpp"
#include "engine/Utf8.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace boards {

namespace {

using engine::Json;

// Bounds "top" and "around" separately in readBoard; their sum is bounded again by maxRowsPerRead.
constexpr int longestList = 50;
constexpr std::size_t longestKey = 64;
constexpr std::size_t shortestKey = 8;

// The code goes out twice: in the body for the client and as the response's own field for the
// request log. It is moved last because the body needs it first.
ServiceResponse refusal(int status, std::string code, const std::string& why) {
    Json body(Json::Object{});
    body.set("error", why);
    body.set("code", code);
    return {status, body.dump(), std::move(code)};
}

// A score a board takes is whole and within the board's range.
std::optional<ServiceResponse> outOfRange(double value, const BoardRule& board) {
    // The floor test refuses fractions: 12.5 becomes 12 and differs. NaN fails it too, since it
    // equals nothing, and an infinity fails the range test. Both ends are allowed, so with min 0
    // and max 600 the scores 0 and 600 pass. The callers cast the value to a 64-bit integer later
    // and rely on this check having run first.
    if (std::floor(value) == value && value >= static_cast<double>(board.min) &&
        value <= static_cast<double>(board.max)) {
        return std::nullopt;
    }
    std::string why = "a score on " + board.id + " is a whole number from ";
    why += std::to_string(board.min) + " to " + std::to_string(board.max);
    return refusal(422, "out-of-range", why);
}

// The empty code is what marks a success; refusal fills it.
ServiceResponse answer(int status, const Json& body) {
    return {status, body.dump(), {}};
}

// Broken JSON and valid JSON that is no object, such as [1], both give nullopt. Callers then treat
// every field as missing, so a single test covers a bad body and an absent field. Only JsonError
// is caught; other exceptions pass through.
std::optional<Json> parseObject(const std::string& text) {
    try {
        Json value = Json::parse(text);
        if (value.isObject()) {
            return value;
        }
    } catch (const engine::JsonError&) {
    }
    return std::nullopt;
}

// The whole text must be the number. "12x" stops before the end, "+5" and " 5" do not parse, and a
// value beyond 64 bits reports an error; all give nullopt rather than a partial or clamped number.
std::optional<std::int64_t> integerOf(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Both player ids and run ids are held to this form before a store is asked about them. Upper-case
// digits are refused, so "ab12" passes and "AB12" does not.
bool isHexId(const std::string& text) {
    return !text.empty() && text.size() <= 64 &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Length is counted in bytes, which equals characters here because only ASCII ones are accepted.
bool isKey(const std::string& text) {
    return text.size() >= shortestKey && text.size() <= longestKey &&
           text.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
               std::string::npos;
}

// The request's header names are in lower case, so the name must be passed that way. A missing
// header and an empty one look the same to the caller.
std::string header(const ServiceRequest& request, const std::string& lowerName) {
    auto found = request.headers.find(lowerName);
    return found == request.headers.end() ? std::string() : found->second;
}

// Changes ASCII letters only, whatever the locale, which is enough for header names.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Used for the top list, the standing and the rows around a player, so all three have the same
// fields.
Json entryJson(const BoardEntry& entry) {
    Json value(Json::Object{});
    value.set("rank", entry.rank);
    value.set("player", entry.player);
    value.set("name", entry.name);
    value.set("score", entry.score);
    return value;
}

Json entriesJson(const std::vector<BoardEntry>& entries) {
    Json list(Json::Array{});
    for (const BoardEntry& entry : entries) {
        list.push(entryJson(entry));
    }
    return list;
}

// Splits "/v1/boards/ID/scores" into its parts after "/v1/".
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> parts;
    const std::string prefix = "/v1/";
    // A path outside /v1/ gives no parts, matches no route and ends as not-found.
    if (path.rfind(prefix, 0) != 0) {
        return parts;
    }
    std::size_t at = prefix.size();
    // The test is <= so that a trailing slash yields a last empty part: "/v1/runs" gives {"runs"}
    // but "/v1/runs/" gives {"runs", ""}, which is a different route. Stepping to end + 1 skips
    // the slash, or passes the end and stops the loop.
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

} // namespace

std::int64_t BoardService::systemClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The rules and the store are held by reference and must outlive the service. Registrations get a
// burst equal to their rate per minute, having no burst setting of their own. The initialisers
// follow the order of declaration, in which reads_ comes last.
BoardService::BoardService(const BoardRules& rules, BoardStore& store, Clock clock)
    : rules_(rules), store_(store), clock_(std::move(clock)),
      posts_(rules.postsPerMinute, rules.postBurst),
      registrations_(rules.registrationsPerMinute, rules.registrationsPerMinute),
      reads_(rules.readsPerMinute, rules.readBurst) {}

// Until this is called, runs_ is null and posting a run, reading one or reading the top run
// answers 503. No lock guards the three members, so call it before requests are handled on other
// threads. The run store is kept as a pointer and must outlive the service.
void BoardService::acceptRuns(RunCheckStore& runs, std::vector<std::string> versions,
                              std::function<void()> queued) {
    runs_ = &runs;
    checkedVersions_ = std::move(versions);
    queued_ = std::move(queued);
}

ServiceResponse BoardService::handle(const ServiceRequest& request) {
    // Checked before routing, so it holds for unknown paths too. A body exactly at the limit
    // passes: with a limit of 2048 bytes, 2049 is the first size refused.
    if (const std::size_t limit = rules_.bodyLimit(request.method, request.path);
        request.body.size() > limit) {
        return refusal(413, "too-large", "the body is over " + std::to_string(limit) + " bytes");
    }
    const std::vector<std::string> parts = segments(request.path);
    const bool runPost =
        parts.size() == 3 && parts[0] == "boards" && parts[2] == "runs" && request.method == "POST";
    {
        if (parts == std::vector<std::string>{"runs"} && request.method == "GET") {
            return readRunRules();
        }
        if (parts.size() == 2 && parts[0] == "runs" && request.method == "GET") {
            return readRun(parts[1]);
        }
        // Liveness: the process answers. Readiness: and so does its database.
        if (parts == std::vector<std::string>{"health"} && request.method == "GET") {
            return answer(200, Json(Json::Object{{"ok", true}}));
        }
        if (parts == std::vector<std::string>{"ready"} && request.method == "GET") {
            // The result is not looked at and nothing here catches an exception, so a failing ping
            // has to throw, and the caller of handle has to turn that into its answer.
            store_.ping();
            return answer(200, Json(Json::Object{{"ok", true}}));
        }
        if (parts == std::vector<std::string>{"players"} && request.method == "POST") {
            return registerPlayer(request);
        }
        if (parts.size() == 3 && parts[0] == "players" && parts[2] == "best" &&
            request.method == "GET") {
            // Shares one allowance per address with readBoard, and is asked before the id is
            // checked, so malformed ids count as well.
            if (!reads_.allow(request.remoteAddress, clock_())) {
                return refusal(429, "rate-limited", "too many board reads from this address");
            }
            return readBests(parts[1]);
        }
        if ((parts.size() == 2 || parts.size() == 3) && parts[0] == "boards") {
            // The board is looked up before the action or method is examined. An unknown board is
            // therefore "unknown-board" for any of them, while a known board with an unmatched
            // action falls through to the "not-found" at the end.
            const BoardRule* board = rules_.board(parts[1]);
            if (board == nullptr) {
                // The id comes straight from the request path, so it is cleaned to valid UTF-8
                // before it goes into a JSON text.
                return refusal(404, "unknown-board",
                               std::string("there is no board \"") + engine::cleanUtf8(parts[1]) +
                                   "\"");
            }
            if (parts.size() == 3 && parts[2] == "scores" && request.method == "POST") {
                return postScore(request, *board);
            }
            if (runPost) {
                return postRun(request, *board);
            }
            if (parts.size() == 3 && parts[2] == "top-run" && request.method == "GET") {
                return readTopRun(*board);
            }
            if (parts.size() == 2 && request.method == "GET") {
                return readBoard(request, *board);
            }
        }
    }
    return refusal(404, "not-found", "no such request: " + request.method + " " + request.path);
}

ServiceResponse BoardService::registerPlayer(const ServiceRequest& request) {
    const std::int64_t now = clock_();
    // Asked before the body is parsed, so malformed registrations also go through the limiter. The
    // address is the key, as there is no player yet.
    if (!registrations_.allow("address " + request.remoteAddress, now)) {
        return refusal(429, "rate-limited", "too many registrations from this address");
    }
    const std::optional<Json> body = parseObject(request.body);
    const Json* name = body ? body->find("name") : nullptr;
    if (name == nullptr || !name->isString()) {
        return refusal(400, "malformed", "a registration is a JSON object with a text \"name\"");
    }
    // The cleaned name is what gets stored and what the reply returns, so a client sees the name
    // as boards will show it, which may differ from the one it sent.
    const std::optional<std::string> shown = cleanedPlayerName(name->asString());
    if (!shown) {
        return refusal(422, "bad-name", "the name has no visible letter, digit or symbol in it");
    }
    const Registration registration = store_.registerPlayer(*shown, now);
    Json reply(Json::Object{});
    reply.set("player", registration.player);
    reply.set("secret", registration.secret);
    reply.set("name", *shown);
    return answer(201, reply);
}

// Checks run from cheap to costly: headers present, well formed, time within the allowed skew,
// then the store lookup and the signature. timeMs is written only on success, so callers must look
// at the returned variant before using it.
std::variant<std::string, ServiceResponse> BoardService::signedPlayer(const ServiceRequest& request,
                                                                      std::int64_t& timeMs) {
    const std::string player = header(request, lower(playerHeader));
    const std::string timeText = header(request, lower(timeHeader));
    const std::string given = header(request, lower(signatureHeader));
    if (player.empty() || timeText.empty() || given.empty()) {
        return refusal(401, "unsigned",
                       "a score post needs the player, time and signature headers");
    }
    const std::optional<std::int64_t> time = integerOf(timeText);
    if (!isHexId(player) || !time) {
        return refusal(400, "malformed", "the player or time header is not well formed");
    }
    const std::int64_t now = clock_();
    // The window is open to both sides and includes its ends. With a skew of 300000 ms, a post
    // stamped exactly 300000 ms ago passes and one stamped 300001 ms ago is stale. Reuse of a
    // stamp inside the window is left to the store, which reports it as "replayed".
    if (*time < now - rules_.clockSkewMs || *time > now + rules_.clockSkewMs) {
        return refusal(401, "stale",
                       "the post's time is more than " + std::to_string(rules_.clockSkewMs / 1000) +
                           " s from the server's clock");
    }
    const std::optional<PlayerRecord> record = store_.player(player);
    if (!record) {
        return refusal(401, "unknown-player", "no player has this id");
    }
    // The signature covers the time, method, path and the body's raw bytes. The body must
    // therefore reach this point exactly as received; parsing and writing it again would change
    // the bytes and break the match.
    const std::string expected =
        signature(record->secret, signedMessage(*time, request.method, request.path, request.body));
    if (!signaturesMatch(expected, given)) {
        return refusal(401, "bad-signature", "the signature does not match the post");
    }
    timeMs = *time;
    return player;
}

ServiceResponse BoardService::postScore(const ServiceRequest& request, const BoardRule& board) {
    std::int64_t signedTime = 0;
    auto signer = signedPlayer(request, signedTime);
    if (auto* refused = std::get_if<ServiceResponse>(&signer)) {
        return *refused;
    }
    const std::string player = std::get<std::string>(signer);
    const std::optional<std::int64_t> timeMs = signedTime;
    const std::int64_t now = clock_();
    // Tested after the signature, so an unsigned post gets a 401 even on a server that takes no
    // plain scores.
    if (!rules_.runs.plainScores) {
        return refusal(422, "needs-replay",
                       "this server ranks only runs it has checked: post the run with its "
                       "replay to /v1/boards/" +
                           board.id + "/runs");
    }
    const std::optional<Json> body = parseObject(request.body);
    const Json* score = body ? body->find("score") : nullptr;
    const Json* key = body ? body->find("key") : nullptr;
    if (score == nullptr || !score->isNumber() || key == nullptr || !key->isString() ||
        !isKey(key->asString())) {
        return refusal(400, "malformed",
                       "a score post is a JSON object with a number \"score\" and a \"key\" of 8 "
                       "to 64 letters, digits, '-' or '_'");
    }
    const double value = score->asNumber();
    if (auto refused = outOfRange(value, board)) {
        return *refused;
    }
    // The limiter is keyed by the player whose signature was just verified, so nobody can spend
    // another player's allowance by naming their id. Malformed and out-of-range posts were refused
    // above and never reach it. Runs draw on the same allowance.
    if (!posts_.allow(player, now)) {
        return refusal(429, "rate-limited", "too many posts from this player; try again later");
    }
    const PostOutcome outcome = store_.post(
        {player, *timeMs, board.id, static_cast<std::int64_t>(value), key->asString()}, now);
    // Only stored and duplicate go on to the reply. A duplicate is a success, so a client that
    // lost the first answer can send the same score and key again and get 200 instead of 201.
    switch (outcome.result) {
    case PostResult::replayed:
        return refusal(409, "replayed", "this signed time stamp was used already");
    case PostResult::keyReused:
        return refusal(409, "key-reused", "this key was used for another score");
    case PostResult::stored:
    case PostResult::duplicate:
        break;
    }
    Json reply(Json::Object{});
    reply.set("board", board.id);
    reply.set("duplicate", outcome.result == PostResult::duplicate);
    reply.set("best", outcome.best);
    reply.set("rank", outcome.rank);
    return answer(outcome.result == PostResult::stored ? 201 : 200, reply);
}

ServiceResponse BoardService::postRun(const ServiceRequest& request, const BoardRule& board) {
    if (runs_ == nullptr) {
        return refusal(503, "no-checks", "this server checks no runs");
    }
    std::int64_t timeMs = 0;
    auto signer = signedPlayer(request, timeMs);
    if (auto* refused = std::get_if<ServiceResponse>(&signer)) {
        return *refused;
    }
    const std::string player = std::get<std::string>(signer);
    const std::optional<Json> body = parseObject(request.body);
    const Json* score = body ? body->find("score") : nullptr;
    const Json* key = body ? body->find("key") : nullptr;
    const Json* replay = body ? body->find("replay") : nullptr;
    if (score == nullptr || !score->isNumber() || key == nullptr || !key->isString() ||
        !isKey(key->asString()) || replay == nullptr || !replay->isString()) {
        return refusal(400, "malformed",
                       "a run is a JSON object with a number \"score\", a \"key\" of 8 to 64 "
                       "letters, digits, '-' or '_', and the text of its \"replay\"");
    }
    const double value = score->asNumber();
    if (auto refused = outOfRange(value, board)) {
        return *refused;
    }
    // Only the version is read here; the whole replay is the verifier's to judge.
    std::string version;
    // The replay is a text that itself holds JSON, so it needs a second parse. Broken JSON, a
    // non-object, and a missing, non-text or empty "game" all leave the version empty and share
    // the one refusal below.
    try {
        const Json parsed = Json::parse(replay->asString());
        const Json* game = parsed.isObject() ? parsed.find("game") : nullptr;
        if (game != nullptr && game->isString()) {
            version = game->asString();
        }
    } catch (const engine::JsonError&) {
    }
    if (version.empty()) {
        return refusal(400, "malformed", "the replay is not a replay of the game");
    }
    // Versions must match exactly as text; there is no ordering or range, so "1.2" does not cover
    // "1.2.1".
    if (std::find(checkedVersions_.begin(), checkedVersions_.end(), version) ==
        checkedVersions_.end()) {
        std::string known;
        for (const std::string& checked : checkedVersions_) {
            known += (known.empty() ? "" : ", ") + checked;
        }
        return refusal(422, "unchecked-version",
                       "this server checks runs of version " +
                           (known.empty() ? std::string("none") : known) + ", not " + version);
    }
    const std::int64_t now = clock_();
    if (!posts_.allow(player, now)) {
        return refusal(429, "rate-limited", "too many posts from this player; try again later");
    }
    // A fresh random id is offered with every post, but the reply takes its id from the outcome,
    // since a duplicate concerns a run that is already queued or checked.
    const RunPostOutcome outcome = runs_->enqueue(
        {{player, timeMs, board.id, static_cast<std::int64_t>(value), key->asString()},
         version,
         replay->asString()},
        randomHex(16), now);
    switch (outcome.result) {
    case RunPostResult::replayed:
        return refusal(409, "replayed", "this signed time stamp was used already");
    case RunPostResult::keyReused:
        return refusal(409, "key-reused", "this key was used for another run");
    case RunPostResult::stored:
    case RunPostResult::duplicate:
        break;
    }
    // Only a newly stored run is announced; a duplicate adds no work. The test for an empty
    // function matters because calling one throws. The callback runs on the request's thread
    // before the answer is returned, so a slow one delays the post.
    if (outcome.result == RunPostResult::stored && queued_) {
        queued_();
    }
    Json reply(Json::Object{});
    reply.set("board", board.id);
    reply.set("run", outcome.status.id);
    reply.set("state", outcome.status.state);
    reply.set("duplicate", outcome.result == RunPostResult::duplicate);
    // 202 because the run is only accepted for checking; the client follows its state through
    // readRun with the returned id.
    return answer(outcome.result == RunPostResult::stored ? 202 : 200, reply);
}

ServiceResponse BoardService::readRun(const std::string& id) {
    if (runs_ == nullptr) {
        return refusal(503, "no-checks", "this server checks no runs");
    }
    if (!isHexId(id)) {
        return refusal(400, "malformed", "not a run id");
    }
    const std::optional<RunStatus> status = runs_->status(id);
    if (!status) {
        return refusal(404, "not-found", "no run has this id");
    }
    Json reply(Json::Object{});
    reply.set("run", status->id);
    reply.set("board", status->board);
    reply.set("state", status->state);
    reply.set("reason", status->reason);
    reply.set("score", status->score);
    return answer(200, reply);
}

ServiceResponse BoardService::readTopRun(const BoardRule& board) {
    if (runs_ == nullptr) {
        return refusal(503, "no-checks", "this server checks no runs");
    }
    const std::vector<BoardEntry> top = store_.top(board.id, 1);
    // Only the player in first place is considered. If that player has no verified replay the
    // answer is 404, even when someone lower has one. The test for an empty list must come first,
    // because top[0] does not exist then.
    const std::optional<std::string> replay =
        top.empty() ? std::nullopt : runs_->bestVerifiedReplay(board.id, top[0].player);
    if (!replay) {
        return refusal(404, "not-found", "the board has no checked run to watch yet");
    }
    Json reply(Json::Object{});
    reply.set("board", board.id);
    reply.set("name", top[0].name);
    reply.set("score", top[0].score);
    reply.set("replay", *replay);
    return answer(200, reply);
}

// Needs no run store: before acceptRuns the version list is simply empty. Clients can learn here
// what a run post must satisfy before sending a large replay.
ServiceResponse BoardService::readRunRules() {
    Json versions(Json::Array{});
    for (const std::string& version : checkedVersions_) {
        versions.push(Json(version));
    }
    Json reply(Json::Object{});
    reply.set("versions", versions);
    // The limit is asked for with the sample path in runRoute, through the same bodyLimit that
    // handle applies to real posts.
    reply.set("max_body_bytes", static_cast<std::int64_t>(rules_.bodyLimit("POST", runRoute)));
    reply.set("most_frames", static_cast<std::int64_t>(rules_.mostRunFrames()));
    reply.set("plain_scores", rules_.runs.plainScores);
    return answer(200, reply);
}

ServiceResponse BoardService::readBoard(const ServiceRequest& request, const BoardRule& board) {
    // An absent parameter gives the fallback, while a present but bad one gives nullopt, so
    // "top=abc" or "top=51" is refused instead of quietly becoming 10.
    auto number = [&](const char* name, int fallback) -> std::optional<int> {
        auto found = request.query.find(name);
        if (found == request.query.end()) {
            return fallback;
        }
        const std::optional<std::int64_t> value = integerOf(found->second);
        if (!value || *value < 0 || *value > longestList) {
            return std::nullopt;
        }
        return static_cast<int>(*value);
    };
    const std::optional<int> top = number("top", 10);
    const std::optional<int> around = number("around", 2);
    auto player = request.query.find("player");
    if (!top || !around || (player != request.query.end() && !isHexId(player->second))) {
        return refusal(400, "malformed",
                       "top and around are counts from 0 to " + std::to_string(longestList) +
                           ", player a player id");
    }
    // What a read costs grows with the rows it asks for: each one asked is bounded.
    const int rows = *top + (player != request.query.end() ? 2 * *around + 1 : 0);
    if (rows > rules_.maxRowsPerRead) {
        return refusal(400, "too-many-rows",
                       "a read asks for at most " + std::to_string(rules_.maxRowsPerRead) +
                           " rows (top + 2 * around + 1)");
    }
    // Asked after the parameters are checked, so a malformed or too large read does not reach the
    // limiter.
    if (!reads_.allow(request.remoteAddress, clock_())) {
        return refusal(429, "rate-limited", "too many board reads from this address");
    }
    Json reply(Json::Object{});
    reply.set("board", board.id);
    reply.set("title", board.title);
    const bool named = player != request.query.end();
    const BoardView view =
        store_.view(board.id, named ? std::optional(player->second) : std::nullopt, *top, *around);
    reply.set("top", entriesJson(view.top));
    if (named) {
        // With a player named, both fields are present even if the store has no standing for them;
        // without one, both are left out.
        reply.set("standing", view.standing ? entryJson(*view.standing) : Json());
        reply.set("around", entriesJson(view.around));
    }
    return answer(200, reply);
}

ServiceResponse BoardService::readBests(const std::string& player) {
    if (!isHexId(player)) {
        return refusal(400, "malformed", "not a player id");
    }
    // The record is fetched first to tell an unknown player, who gets 404, from a known one
    // without scores, who gets an empty "best" object. It also supplies the name.
    const std::optional<PlayerRecord> record = store_.player(player);
    if (!record) {
        return refusal(404, "unknown-player", "no player has this id");
    }
    Json best(Json::Object{});
    for (const auto& [board, score] : store_.bests(player)) {
        best.set(board, score);
    }
    Json reply(Json::Object{});
    reply.set("player", player);
    reply.set("name", record->name);
    reply.set("best", best);
    return answer(200, reply);
}

} // namespace boards
