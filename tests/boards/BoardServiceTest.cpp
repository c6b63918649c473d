// The board server's rules, against SQLite always and against PostgreSQL when the run
// provides one: registration, the refusals of bad posts (nothing of them stored),
// signatures, replays, idempotent retries, the rate limit and the board reads.
#include "BoardTesting.hpp"

#include "boards/server/BoardStore.hpp"
#include "engine/Json.hpp"
#include "engine/Utf8.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boards;
using namespace boards::testing;
using engine::Json;

constexpr const char* lab = "board-lab-hard-wins";
constexpr const char* survival = "board-survival-seconds";

// Drives BoardService directly, with no HTTP in between, and runs each TEST_P once per storage
// named at the end of the file. Time stands still unless a test or post() moves `now`, so limits
// and stamps can be checked to the millisecond without sleeping.
class Boards : public ::testing::TestWithParam<std::string> {
  protected:
    // Builds from the bottom up, since the store works on the database and the service on the
    // store. After GTEST_SKIP here the test body is not run, so the pointers left null are not
    // used.
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (!database_->available()) {
            GTEST_SKIP() << "no PostgreSQL in this run (tests/boards/with-postgres provides one)";
        }
        rules = testRules();
        sql = openDatabase(database_->address);
        store = std::make_unique<BoardStore>(*sql);
        // The clock is a function that reads `now` at each call, so changing the member moves the
        // service's time at once.
        service = std::make_unique<BoardService>(rules, *store, [this] { return now; });
    }

    // Registers through the service itself, so the id and secret are ones it issued. The secret is
    // what post() and the bad posts sign with.
    Registration join(const std::string& name) {
        const ServiceResponse answer =
            call("POST", "/v1/players", Json(Json::Object{{"name", name}}).dump());
        EXPECT_EQ(answer.status, 201) << answer.body;
        const Json body = Json::parse(answer.body);
        return {body.find("player")->asString(), body.find("secret")->asString()};
    }

    // Sends an unsigned request. The address is the same one each time, so requests made through
    // here share whatever budget the service keeps per address; a test that needs another address
    // builds its own request.
    ServiceResponse call(const std::string& method, const std::string& path,
                         const std::string& body = "",
                         std::map<std::string, std::string> query = {}) {
        ServiceRequest request{method, path, std::move(query), {}, body, "127.0.0.1"};
        return service->handle(request);
    }

    // Moves the clock on by 1 ms before signing. The service refuses a stamp that is not newer
    // than the player's last as a replay, so two posts in a row without the step would get 409.
    // The service reads the same clock, so the stamp is never stale.
    ServiceResponse post(const Registration& who, const std::string& board, std::int64_t score,
                         const std::string& key) {
        return service->handle(
            signedPost(who.player, who.secret, board, postBody(score, key), ++now));
    }

    // An empty `player` leaves the parameter out altogether, which asks for the board without
    // anyone's standing.
    Json board(const std::string& id, const std::string& player, int top, int around) {
        std::map<std::string, std::string> query{{"top", std::to_string(top)},
                                                 {"around", std::to_string(around)}};
        if (!player.empty()) {
            query["player"] = player;
        }
        const ServiceResponse answer = call("GET", "/v1/boards/" + id, "", query);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return Json::parse(answer.body);
    }

    // The order of these members matters. The store refers to `*sql` and the service to `*store`,
    // and members are destroyed in reverse order, so each user goes before what it uses.
    std::unique_ptr<TestDatabase> database_;
    BoardRules rules;
    std::unique_ptr<SqlDatabase> sql;
    std::unique_ptr<BoardStore> store;
    std::unique_ptr<BoardService> service;
    // Milliseconds, as are the stamps in the signed headers: 60'000 is a minute. The starting
    // value is arbitrary, but fixed, so runs repeat exactly.
    std::int64_t now = 1'800'000'000'000;
};

// For refusals, whose body carries a "code"; an answer without that field has nothing to read
// here.
std::string codeOf(const ServiceResponse& answer) {
    return Json::parse(answer.body).find("code")->asString();
}

// "#rank name score" for each entry of a list, to compare whole boards at once.
std::vector<std::string> lines(const Json& list) {
    std::vector<std::string> shown;
    for (const Json& entry : list.asArray()) {
        shown.push_back("#" + std::to_string(entry.find("rank")->asInt()) + " " +
                        entry.find("name")->asString() + " " +
                        std::to_string(entry.find("score")->asInt()));
    }
    return shown;
}

TEST_P(Boards, RegistrationGivesAnIdAndASecretAndCleansTheName) {
    // The raw string passes the escapes on to the JSON parser. The bell, the right-to-left
    // override and the NUL are dropped, the spaces between the words shrink to one and the ends
    // are trimmed, leaving "Ann Lee".
    const ServiceResponse answer =
        call("POST", "/v1/players", R"({"name":"  Ann\u0007\u202e  Lee\u0000 "})");
    ASSERT_EQ(answer.status, 201) << answer.body;
    const Json body = Json::parse(answer.body);
    EXPECT_EQ(body.find("name")->asString(), "Ann Lee");
    EXPECT_EQ(body.find("secret")->asString().size(), 64u);
    EXPECT_EQ(store->player(body.find("player")->asString())->name, "Ann Lee");

    // Well-formed JSON whose name is empty once cleaned gets 422. A name that is not text, or a
    // body that is not JSON, gets 400.
    EXPECT_EQ(call("POST", "/v1/players", R"({"name":"\u0001\u0002 "})").status, 422);
    EXPECT_EQ(call("POST", "/v1/players", R"({"name":7})").status, 400);
    EXPECT_EQ(call("POST", "/v1/players", "not json").status, 400);
    // An overlong name is shortened, not refused: of these 30 characters the first 24 are kept.
    const ServiceResponse longName =
        call("POST", "/v1/players", R"({"name":"abcdefghijklmnopqrstuvwxyz0123"})");
    EXPECT_EQ(Json::parse(longName.body).find("name")->asString(), "abcdefghijklmnopqrstuvwx");
}

// One row of the refusal table: what is wrong, the status and code expected, and how to build the
// request. The name appears only in failure messages.
struct BadPost {
    const char* name;
    int status;
    const char* code;
    // Turns a good, signed post into the bad one.
    std::function<ServiceRequest(const Registration& who, const Registration& other,
                                 std::int64_t now)>
        make;
};

// Shared by the good post and most of the bad ones. Had a refused post with score 5 been stored
// under it, the good post at the end of the test would count as a retry and get 200 instead of
// 201.
const std::string key = "key-0001";

// The request is correctly signed for whatever it is given. A case that only passes a bad score,
// board or time is thus refused for that value and not for its signature.
ServiceRequest good(const Registration& who, std::int64_t now, std::int64_t score = 5,
                    const std::string& board = lab) {
    return signedPost(who.player, who.secret, board, postBody(score, key), now);
}

// Signs the body exactly as given, so a malformed body still arrives with a valid signature and
// the refusal can only be about its content.
ServiceRequest withBody(const Registration& who, std::int64_t now, const std::string& body) {
    return signedPost(who.player, who.secret, lab, body, now);
}

// Each row spoils one thing and leaves the rest valid, so the code shows which rule caught it. The
// functions take `now` from the test and run only when it calls them.
const std::vector<BadPost> badPosts = {
    {"no signature headers", 401, "unsigned",
     [](auto& who, auto&, auto now) {
         ServiceRequest request = good(who, now);
         request.headers.clear();
         return request;
     }},
    {"no signature", 401, "unsigned",
     [](auto& who, auto&, auto now) {
         ServiceRequest request = good(who, now);
         request.headers.erase("x-board-signature");
         return request;
     }},
    {"signed with another player's secret", 401, "bad-signature",
     [](auto& who, auto& other, auto now) {
         // The player exists and the secret is a real one, but they do not belong together.
         return signedPost(who.player, other.secret, lab, postBody(5, key), now);
     }},
    {"body changed after signing", 401, "bad-signature",
     [](auto& who, auto&, auto now) {
         ServiceRequest request = good(who, now);
         // The signature was made over a score of 5; the body now says 50.
         request.body = postBody(50, key);
         return request;
     }},
    {"signed for another board", 401, "bad-signature",
     [](auto& who, auto&, auto now) {
         ServiceRequest request = good(who, now, 5, survival);
         // Score and key fit both boards, so only the board named in the path differs from what
         // was signed. It shows that the signature covers the board.
         request.path = std::string("/v1/boards/") + lab + "/scores";
         return request;
     }},
    {"time changed after signing", 401, "bad-signature",
     [](auto& who, auto&, auto now) {
         ServiceRequest request = good(who, now);
         // One millisecond is well inside the five minutes allowed, so it is the signature that
         // fails and not the age.
         request.headers["x-board-time"] = std::to_string(now + 1);
         return request;
     }},
    {"stale by over five minutes", 401, "stale",
     [](auto& who, auto&, auto now) { return good(who, now - 301'000); }},
    {"from over five minutes ahead", 401, "stale",
     [](auto& who, auto&, auto now) { return good(who, now + 301'000); }},
    {"unknown player", 401, "unknown-player",
     [](auto&, auto& other, auto now) {
         // The id has the right form but nobody holds it, which gives 401. The next row has an id
         // of the wrong form, which gives 400.
         return signedPost("0123456789abcdef", other.secret, lab, postBody(5, key), now);
     }},
    {"player id not an id", 400, "malformed",
     [](auto&, auto& other, auto now) {
         return signedPost("x' OR '1'='1", other.secret, lab, postBody(5, key), now);
     }},
    {"time not a number", 400, "malformed",
     [](auto& who, auto&, auto now) {
         ServiceRequest request = good(who, now);
         // Starts with digits on purpose: a parser that stops at the first letter would read 12
         // and call the post stale, where the whole value has to be refused as malformed.
         request.headers["x-board-time"] = "12abc";
         return request;
     }},
    {"body not JSON", 400, "malformed",
     [](auto& who, auto&, auto now) { return withBody(who, now, "score=5"); }},
    {"body an array", 400, "malformed",
     [](auto& who, auto&, auto now) { return withBody(who, now, "[5]"); }},
    {"score as text", 400, "malformed",
     [](auto& who, auto&, auto now) {
         return withBody(who, now, R"({"score":"5","key":"key-0001"})");
     }},
    {"no key", 400, "malformed",
     [](auto& who, auto&, auto now) { return withBody(who, now, R"({"score":5})"); }},
    {"key too short", 400, "malformed",
     [](auto& who, auto&, auto now) { return withBody(who, now, postBody(5, "k1")); }},
    {"key with SQL in it", 400, "malformed",
     [](auto& who, auto&, auto now) {
         return withBody(who, now, postBody(5, "k'); DROP TABLE posts; --"));
     }},
    {"score not whole", 422, "out-of-range",
     [](auto& who, auto&, auto now) {
         // 3.5 is a number, so the body is well formed and the value is at fault: 422, where the
         // score written as text gets 400.
         return withBody(who, now, R"({"score":3.5,"key":"key-0001"})");
     }},
    {"score below the board's least", 422, "out-of-range",
     [](auto& who, auto&, auto now) { return good(who, now, 0); }},
    {"score over the board's most", 422, "out-of-range",
     [](auto& who, auto&, auto now) { return good(who, now, 86401, survival); }},
    {"score far beyond any integer", 422, "out-of-range",
     [](auto& who, auto&, auto now) {
         // Valid JSON, yet no 64-bit integer can hold it. In C++ converting such a double to an
         // integer is undefined, so the case checks that it ends as a plain out-of-range refusal.
         return withBody(who, now, R"({"score":1e300,"key":"key-0001"})");
     }},
    {"unknown board", 404, "unknown-board",
     [](auto& who, auto&, auto now) { return good(who, now, 5, "board-x'; DROP TABLE posts"); }},
    {"body over the limit", 413, "too-large",
     [](auto& who, auto&, auto now) {
         // The score and the key are good and an extra field makes up the size, so only the length
         // can be the reason for refusal.
         return withBody(who, now,
                         R"({"score":5,"key":"key-0001","pad":")" + std::string(4000, 'x') + "\"}");
     }},
};

TEST_P(Boards, EveryBadPostIsRefusedWithItsStatusAndNothingIsStored) {
    const Registration who = join("Ann");
    const Registration other = join("Bob");
    for (const BadPost& bad : badPosts) {
        // The clock steps on for each row, so no request repeats an earlier stamp and a replay
        // refusal cannot hide the one under test.
        const ServiceResponse answer = service->handle(bad.make(who, other, ++now));
        EXPECT_EQ(answer.status, bad.status) << bad.name << ": " << answer.body;
        EXPECT_EQ(codeOf(answer), bad.code) << bad.name;
    }
    EXPECT_TRUE(store->acceptedKeys(who.player).empty());
    EXPECT_TRUE(store->bests(who.player).empty());
    // Some rows sign with the other player's secret, so nothing may have been booked to that
    // player either.
    EXPECT_TRUE(store->acceptedKeys(other.player).empty());
    // The refusals used up nothing: the good post still goes through.
    EXPECT_EQ(service->handle(good(who, ++now)).status, 201);
}

TEST_P(Boards, AnErrorThatEchoesThePathIsUtf8WhateverBytesThePathHeld) {
    // GET /v1/boards/%C3%28 arrives decoded as the bytes C3 28.
    const ServiceResponse answer = call("GET", "/v1/boards/\xC3(");
    EXPECT_EQ(answer.status, 404);
    // C3 opens a two-byte UTF-8 character and needs a byte from 80 to BF after it; 28, the "(", is
    // not one. Copied as it is into the message, the pair would make the whole body invalid text.
    EXPECT_TRUE(engine::isValidUtf8(answer.body)) << answer.body;
    const Json body = Json::parse(answer.body);
    EXPECT_EQ(body.find("code")->asString(), "unknown-board");
}

TEST_P(Boards, TheSameSignedRequestSentAgainIsAReplay) {
    const Registration who = join("Ann");
    const ServiceRequest request = good(who, ++now, 7);
    EXPECT_EQ(service->handle(request).status, 201);
    // The very same request, stamp and all. The stamp is checked ahead of the key, so this is a
    // 409 replay and not a 200 duplicate.
    const ServiceResponse again = service->handle(request);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(codeOf(again), "replayed");
    // An older stamp, even freshly signed, is one too.
    const ServiceResponse older =
        service->handle(signedPost(who.player, who.secret, lab, postBody(9, "key-0002"), now - 10));
    // The stamp is only 10 ms old, so it is not stale, and the key is new, so it is not a retry.
    // What refuses it is that a later stamp from this player was already accepted.
    EXPECT_EQ(codeOf(older), "replayed");
    EXPECT_EQ(store->acceptedKeys(who.player), std::vector<std::string>{key});
    // Still 7: the refused post carried a 9, which would show here had it been stored.
    EXPECT_EQ(store->bests(who.player).at(lab), 7);
}

TEST_P(Boards, ARetryWithTheSameKeyCountsOnce) {
    const Registration who = join("Ann");
    const ServiceResponse first = post(who, lab, 4, "retry-key-1");
    EXPECT_EQ(first.status, 201);
    // post() signs afresh with a later stamp, so this is not a replay. The service knows it by its
    // key and score, answers 200 instead of 201 and marks it as a duplicate.
    const ServiceResponse retry = post(who, lab, 4, "retry-key-1");
    EXPECT_EQ(retry.status, 200) << retry.body;
    EXPECT_TRUE(Json::parse(retry.body).find("duplicate")->asBool());
    EXPECT_EQ(store->acceptedKeys(who.player).size(), 1u);

    // The same key for another score is a client fault, refused and not stored.
    const ServiceResponse reused = post(who, lab, 40, "retry-key-1");
    EXPECT_EQ(reused.status, 409);
    EXPECT_EQ(codeOf(reused), "key-reused");
    EXPECT_EQ(store->bests(who.player).at(lab), 4);
}

TEST_P(Boards, ABoardKeepsEachPlayersBest) {
    const Registration who = join("Ann");
    EXPECT_EQ(post(who, survival, 30, "best-key-1").status, 201);
    // A lower score is accepted and recorded like any other; the answer reports the best that
    // still stands, 30, and not the 12 just sent.
    const ServiceResponse lower = post(who, survival, 12, "best-key-2");
    EXPECT_EQ(lower.status, 201);
    EXPECT_EQ(Json::parse(lower.body).find("best")->asInt(), 30);
    EXPECT_EQ(store->bests(who.player).at(survival), 30);
    EXPECT_EQ(store->acceptedKeys(who.player).size(), 2u) << "both posts are on record";
}

TEST_P(Boards, EachPlayerIsRateLimited) {
    const Registration ann = join("Ann");
    const Registration bob = join("Bob");
    // Each post moves the clock by a single millisecond, too little to earn back another post, so
    // the budget is used up after exactly `burst` of them.
    const int burst = static_cast<int>(rules.postBurst);
    for (int i = 0; i < burst; ++i) {
        ASSERT_EQ(post(ann, lab, i + 1, "rate-key-" + std::to_string(i)).status, 201) << i;
    }
    const ServiceResponse limited = post(ann, lab, 999, "rate-key-over");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(codeOf(limited), "rate-limited");
    // The loop posted 1, 2 and so on up to `burst`, so the best equals `burst`. The refused 999
    // would stand out.
    EXPECT_EQ(store->bests(ann.player).at(lab), burst) << "the limited post is not stored";
    EXPECT_EQ(post(bob, lab, 3, "rate-key-bob").status, 201) << "others are not held back";
    now += 60'000; // a minute later the bucket has refilled
    EXPECT_EQ(post(ann, lab, 999, "rate-key-later").status, 201);
}

TEST_P(Boards, ReadsTheTopAndThePlayersAroundOneWithRanks) {
    // Equal scores share a rank; the earlier to reach a score is listed first.
    const std::vector<std::pair<std::string, std::int64_t>> scores = {
        {"Ann", 50}, {"Bob", 40}, {"Cid", 40}, {"Dee", 30}, {"Eve", 20}, {"Fay", 10}};
    std::map<std::string, Registration> players;
    for (const auto& [name, score] : scores) {
        // Players post in the order of the list and each post is later than the one before, which
        // puts Bob ahead of Cid although both have 40.
        players[name] = join(name);
        ASSERT_EQ(post(players[name], lab, score, "read-key-" + name).status, 201);
    }
    // Three from the top and one on each side of Dee. Bob and Cid share rank 2, so rank 3 is
    // skipped and Dee is fourth.
    const Json view = board(lab, players["Dee"].player, 3, 1);
    EXPECT_EQ(view.find("title")->asString(), "Lab, level 3 wins");
    EXPECT_EQ(lines(*view.find("top")),
              (std::vector<std::string>{"#1 Ann 50", "#2 Bob 40", "#2 Cid 40"}));
    EXPECT_EQ(lines(*view.find("around")),
              (std::vector<std::string>{"#2 Cid 40", "#4 Dee 30", "#5 Eve 20"}));
    EXPECT_EQ(view.find("standing")->find("rank")->asInt(), 4);

    // At the top end there is nobody above Ann, and the missing rows are not made up from below:
    // with two to each side she gets herself and two more.
    const Json first = board(lab, players["Ann"].player, 0, 2);
    EXPECT_EQ(lines(*first.find("around")),
              (std::vector<std::string>{"#1 Ann 50", "#2 Bob 40", "#2 Cid 40"}));
    // The same at the bottom end: two above Fay and none below.
    const Json last = board(lab, players["Fay"].player, 1, 2);
    EXPECT_EQ(lines(*last.find("around")),
              (std::vector<std::string>{"#4 Dee 30", "#5 Eve 20", "#6 Fay 10"}));

    // Ann has posted on the lab board only. A board she is absent from is still a good read, with
    // a null standing and not an error.
    const Json absent = board(survival, players["Ann"].player, 3, 2);
    EXPECT_TRUE(absent.find("top")->asArray().empty());
    EXPECT_TRUE(absent.find("standing")->isNull());

    const ServiceResponse bests = call("GET", "/v1/players/" + players["Bob"].player + "/best");
    EXPECT_EQ(Json::parse(bests.body).find("best")->find(lab)->asInt(), 40);
    // Of the right form but unknown, so 404.
    EXPECT_EQ(call("GET", "/v1/players/0123abcd/best").status, 404);
}

TEST_P(Boards, BadReadsAreRefused) {
    EXPECT_EQ(call("GET", "/v1/boards/nope").status, 404);
    EXPECT_EQ(call("GET", std::string("/v1/boards/") + lab, "", {{"top", "-1"}}).status, 400);
    EXPECT_EQ(call("GET", std::string("/v1/boards/") + lab, "", {{"top", "100000"}}).status, 400);
    EXPECT_EQ(call("GET", std::string("/v1/boards/") + lab, "", {{"player", "x'--"}}).status, 400);
    EXPECT_EQ(call("GET", "/v2/boards").status, 404);
    // The path exists, but not with this method; the service answers 404 here too.
    EXPECT_EQ(call("DELETE", "/v1/players").status, 404);
}

TEST_P(Boards, AReadCostsAtMostItsRowsAndReadsAreLimitedPerAddress) {
    const Registration ann = join("Ann");
    const std::string path = std::string("/v1/boards/") + lab;
    // Builds the request by hand because call() has a fixed address, and the limit under test is
    // kept per address.
    auto read = [&](int top, int around, const std::string& address) {
        ServiceRequest request{"GET",
                               path,
                               {{"top", std::to_string(top)},
                                {"around", std::to_string(around)},
                                {"player", ann.player}},
                               {},
                               "",
                               address};
        return service->handle(request);
    };
    // top + 2 * around + 1 rows at most: the game's read (3, 1) is well within.
    EXPECT_EQ(read(3, 1, "10.0.0.1").status, 200);
    // This costs maxRowsPerRead - 1 + 0 + 1 rows, exactly the most allowed.
    EXPECT_EQ(read(rules.maxRowsPerRead - 1, 0, "10.0.0.1").status, 200);
    // 50 + 2 * 50 + 1 = 151 rows: each number is moderate, but the sum is over the limit.
    const ServiceResponse costly = read(50, 50, "10.0.0.1");
    EXPECT_EQ(costly.status, 400);
    EXPECT_EQ(codeOf(costly), "too-many-rows");
    EXPECT_EQ(read(rules.maxRowsPerRead, 0, "10.0.0.1").status, 400) << "one over with the player";

    int answered = 0;
    ServiceResponse last;
    // `now` is not moved in this loop, so nothing refills and the count of answers is exact. The
    // address has not been used before, so it starts with its full budget; the five extra reads
    // are the refused ones.
    for (int i = 0; i < static_cast<int>(rules.readBurst) + 5; ++i) {
        last = read(3, 1, "10.0.0.2");
        answered += last.status == 200 ? 1 : 0;
    }
    EXPECT_EQ(answered, static_cast<int>(rules.readBurst));
    EXPECT_EQ(last.status, 429);
    EXPECT_EQ(codeOf(last), "rate-limited");
    EXPECT_EQ(read(3, 1, "10.0.0.3").status, 200) << "another address is not held back";
    // Comes from the address that call() uses, which has its own budget.
    EXPECT_EQ(call("GET", "/v1/players/" + ann.player + "/best").status, 200);
    now += 60'000;
    EXPECT_EQ(read(3, 1, "10.0.0.2").status, 200) << "a minute later";
}

TEST_P(Boards, ReadinessReachesTheDatabaseAndLivenessDoesNot) {
    // Both answer 200 while the database is up; they differ only once it is down, which the
    // Switchable test below shows.
    EXPECT_EQ(call("GET", "/v1/health").status, 200);
    EXPECT_EQ(call("GET", "/v1/ready").status, 200);
}

// A database that can be taken down: its sessions fail while it is.
struct Switchable : SqlDatabase {
    struct Session : SqlSession {
        Session(std::unique_ptr<SqlSession> real, const bool& down)
            : real(std::move(real)), down(down) {}
        // Called ahead of the real session, so while the database is down the work does not reach
        // it.
        void check() const {
            if (down) {
                throw SqlError("server closed the connection unexpectedly");
            }
        }
        // The comma operator evaluates left to right: when check() throws, the real call is not
        // made.
        void begin(bool write) override { check(), real->begin(write); }
        void commit() override { check(), real->commit(); }
        // Passed on even while down, so that a transaction begun before the failure can still be
        // ended and the real session is not left inside it.
        void rollback() override { real->rollback(); }
        std::vector<SqlRow> query(const std::string& sql,
                                  const std::vector<SqlValue>& parameters) override {
            check();
            return real->query(sql, parameters);
        }
        std::int64_t execute(const std::string& sql,
                             const std::vector<SqlValue>& parameters) override {
            check();
            return real->execute(sql, parameters);
        }
        std::vector<SqlResult> runEach(const std::vector<SqlStatement>& statements,
                                       bool thenCommit) override {
            check();
            return real->runEach(statements, thenCommit);
        }
        void lockForMigration() override { real->lockForMigration(); }
        std::unique_ptr<SqlSession> real;
        const bool& down;
    };
    // Open sessions fail in check(), new ones here, as with a real server that has gone away: the
    // first lose their connection, the others are refused.
    std::unique_ptr<SqlSession> connect() override {
        if (down) {
            throw SqlError("connection refused");
        }
        return std::make_unique<Session>(real->connect(), down);
    }
    std::string describe() const override { return "switchable"; }
    // Has to be set before the first connect(), which goes through it.
    std::unique_ptr<SqlDatabase> real;
    bool down = false;
};

TEST(BoardsWithoutADatabase, AreAliveButNotReady) {
    TestDatabase database("sqlite");
    Switchable switchable;
    switchable.real = openDatabase(database.address);
    const BoardRules rules = testRules();
    BoardStore store(switchable);
    BoardService service(rules, store);
    const ServiceRequest ready{"GET", "/v1/ready", {}, {}, "", "127.0.0.1"};
    const ServiceRequest health{"GET", "/v1/health", {}, {}, "", "127.0.0.1"};
    EXPECT_EQ(service.handle(ready).status, 200);
    switchable.down = true;
    // The HTTP layer answers what throws with 503 "busy".
    EXPECT_THROW(service.handle(ready), SqlError);
    // Answered while `down` is still set, so this request cannot have needed a working session.
    EXPECT_EQ(service.handle(health).status, 200);
    switchable.down = false;
    // The same service and store as before the failure: they recover without being built again.
    EXPECT_EQ(service.handle(ready).status, 200) << "ready again once it answers";
}

TEST_P(Boards, MigrationsRunOnceWhateverTheNumberOfStarts) {
    const Registration who = join("Ann");
    ASSERT_EQ(post(who, lab, 3, "keep-key-1").status, 201);
    // Opens the same database a second time while the first is still in use, as another start of
    // the server would. The schema version must not move and the score stored earlier must still
    // be there.
    auto second = openDatabase(database_->address);
    BoardStore again(*second);
    EXPECT_EQ(again.schemaVersion(), store->schemaVersion());
    EXPECT_EQ(again.bests(who.player).at(lab), 3);
}

// The function turns each parameter into the last part of the test's name, as in
// "Storage/Boards.BadReadsAreRefused/Sqlite"; GoogleTest would otherwise number them. The Postgres
// half skips itself in SetUp when the run has no server.
INSTANTIATE_TEST_SUITE_P(Storage, Boards, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) {
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

} // namespace
