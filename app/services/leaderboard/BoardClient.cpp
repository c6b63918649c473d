#include "app/services/leaderboard/BoardClient.hpp"

#include "boards/protocol/Signature.hpp"
#include "engine/Json.hpp"

#include <httplib.h>

#include <chrono>
#include <regex>

namespace app {

namespace {

using engine::Json;

constexpr time_t connectSeconds = 2;
constexpr time_t answerSeconds = 3;

std::string word(const httplib::Result& result) {
    try {
        const Json body = Json::parse(result->body);
        if (const Json* code = body.find("code"); code != nullptr && code->isString()) {
            return code->asString();
        }
    } catch (const engine::JsonError&) {
    }
    return {};
}

std::string describe(const httplib::Result& result) {
    if (!result) {
        return "no answer (" + httplib::to_string(result.error()) + ")";
    }
    const std::string code = word(result);
    return "status " + std::to_string(result->status) + (code.empty() ? "" : " " + code);
}

std::vector<SharedEntry> entries(const Json* list, const std::string& player) {
    std::vector<SharedEntry> read;
    if (list == nullptr || !list->isArray()) {
        return read;
    }
    for (const Json& item : list->asArray()) {
        const Json* rank = item.find("rank");
        const Json* name = item.find("name");
        const Json* score = item.find("score");
        const Json* id = item.find("player");
        if (rank == nullptr || !rank->isNumber() || name == nullptr || !name->isString() ||
            score == nullptr || !score->isNumber() || id == nullptr || !id->isString()) {
            continue;
        }
        read.push_back({static_cast<std::int64_t>(rank->asNumber()), name->asString(),
                        static_cast<std::int64_t>(score->asNumber()), id->asString() == player});
    }
    return read;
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

std::int64_t BoardClient::systemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

BoardClient::BoardClient(const std::string& address, Clock clock)
    : http_(std::make_unique<httplib::Client>(address)), clock_(std::move(clock)) {
    http_->set_connection_timeout(connectSeconds, 0);
    http_->set_read_timeout(answerSeconds, 0);
    http_->set_write_timeout(answerSeconds, 0);
    // A game posts now and then: a connection kept open would hold one of the server's
    // request threads while it idles.
    http_->set_keep_alive(false);
    http_->set_tcp_nodelay(true); // a request is two writes: no waiting on the first ack
}

BoardClient::~BoardClient() = default;

std::optional<BoardIdentity> BoardClient::registerPlayer(const std::string& name,
                                                         std::string& why) {
    const std::string body = Json(Json::Object{{"name", name}}).dump();
    const httplib::Result result = http_->Post("/v1/players", body, "application/json");
    if (!result || result->status != 201) {
        why = describe(result);
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(result->body);
        const Json* player = reply.find("player");
        const Json* secret = reply.find("secret");
        const Json* shown = reply.find("name");
        if (player != nullptr && player->isString() && secret != nullptr && secret->isString() &&
            !secret->asString().empty()) {
            return BoardIdentity{player->asString(), secret->asString(),
                                 shown != nullptr && shown->isString() ? shown->asString() : name};
        }
    } catch (const engine::JsonError&) {
    }
    why = "a registration answer without a player and secret";
    return std::nullopt;
}

SendResult BoardClient::post(const BoardIdentity& identity, const std::string& board,
                             std::int64_t score, const std::string& key) {
    Json content(Json::Object{});
    content.set("score", score);
    content.set("key", key);
    return signedPost(identity, "/v1/boards/" + board + "/scores", content.dump());
}

SendResult BoardClient::postRun(const BoardIdentity& identity, const std::string& board,
                                std::int64_t score, const std::string& key,
                                const std::string& replay) {
    Json content(Json::Object{});
    content.set("score", score);
    content.set("key", key);
    content.set("replay", replay);
    return signedPost(identity, "/v1/boards/" + board + "/runs", content.dump());
}

std::optional<RunCheckState> BoardClient::runState(const std::string& runId, std::string& why) {
    const httplib::Result result = http_->Get("/v1/runs/" + runId);
    if (!result || result->status != 200) {
        why = describe(result);
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(result->body);
        const Json* state = reply.find("state");
        const Json* reason = reply.find("reason");
        if (state != nullptr && state->isString()) {
            return RunCheckState{state->asString(), reason != nullptr && reason->isString()
                                                        ? reason->asString()
                                                        : std::string()};
        }
    } catch (const engine::JsonError&) {
    }
    why = "an answer without the run's state";
    return std::nullopt;
}

std::optional<BoardClient::TopRun> BoardClient::topRun(const std::string& board, std::string& why) {
    const httplib::Result result = http_->Get("/v1/boards/" + board + "/top-run");
    if (!result || result->status != 200) {
        why = describe(result);
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(result->body);
        const Json* name = reply.find("name");
        const Json* score = reply.find("score");
        const Json* replay = reply.find("replay");
        if (name != nullptr && name->isString() && score != nullptr && score->isNumber() &&
            replay != nullptr && replay->isString()) {
            return TopRun{name->asString(), static_cast<std::int64_t>(score->asNumber()),
                          replay->asString()};
        }
    } catch (const engine::JsonError&) {
    }
    why = "an answer without the run";
    return std::nullopt;
}

std::optional<BoardClient::Takes> BoardClient::whatItTakes(std::string& why) {
    const httplib::Result result = http_->Get("/v1/runs");
    if (result && result->status == 404) {
        return Takes::plainScores; // it checks no runs
    }
    if (!result || result->status != 200) {
        why = describe(result);
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(result->body);
        const Json* plain = reply.find("plain_scores");
        return plain != nullptr && plain->isBool() && plain->asBool() ? Takes::plainScores
                                                                      : Takes::runs;
    } catch (const engine::JsonError&) {
        why = "an answer that is not JSON";
        return std::nullopt;
    }
}

SendResult BoardClient::signedPost(const BoardIdentity& identity, const std::string& path,
                                   const std::string& body) {
    // Each stamp is good once on the server: never reuse one, even within a millisecond.
    const std::int64_t time = std::max(clock_(), lastTime_ + 1);
    lastTime_ = time;
    const httplib::Headers headers{
        {boards::playerHeader, identity.player},
        {boards::timeHeader, std::to_string(time)},
        {boards::signatureHeader,
         boards::signature(identity.secret, boards::signedMessage(time, "POST", path, body))},
    };
    const httplib::Result result = http_->Post(path, headers, body, "application/json");
    SendResult sent{SendStatus::retryLater, describe(result), {}};
    if (!result) {
        return sent;
    }
    const int status = result->status;
    const std::string code = word(result);
    if (status == 200 || status == 201 || status == 202) {
        sent.status = SendStatus::accepted;
        try {
            const Json reply = Json::parse(result->body);
            if (const Json* run = reply.find("run"); run != nullptr && run->isString()) {
                sent.runId = run->asString();
            }
        } catch (const engine::JsonError&) {
        }
    } else if (code == "unknown-player" || code == "bad-signature") {
        sent.status = SendStatus::reRegister;
    } else if (status == 429 || status >= 500 || code == "stale" || code == "replayed") {
        sent.status = SendStatus::retryLater;
    } else {
        sent.status = SendStatus::refused;
    }
    return sent;
}

std::optional<SharedBoardView> BoardClient::read(const std::string& board,
                                                 const std::string& player, int top, int around,
                                                 std::string& why) {
    httplib::Params query{{"top", std::to_string(top)}, {"around", std::to_string(around)}};
    if (!player.empty()) {
        query.emplace("player", player);
    }
    const httplib::Result result =
        http_->Get("/v1/boards/" + board, query, httplib::Headers{}, httplib::Progress{});
    if (!result || result->status != 200) {
        why = describe(result);
        return std::nullopt;
    }
    try {
        const Json reply = Json::parse(result->body);
        SharedBoardView view{board, entries(reply.find("top"), player),
                             entries(reply.find("around"), player), std::nullopt, std::nullopt};
        // The player's own entry is always among those around them.
        for (const SharedEntry& entry : view.around) {
            if (entry.isPlayer) {
                view.standing = entry;
            }
        }
        return view;
    } catch (const engine::JsonError&) {
        why = "an answer that is not JSON";
        return std::nullopt;
    }
}

} // namespace app
