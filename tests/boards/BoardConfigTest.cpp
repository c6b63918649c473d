// The board server's command line and configuration file: what it accepts, and a clear
// refusal of what it does not.
#include "boards/server/BoardRules.hpp"
#include "boards/server/PlayerName.hpp"
#include "boards/server/PostgresDatabase.hpp"
#include "boards/server/RepeatedErrorLog.hpp"
#include "boards/server/RequestFraming.hpp"
#include "boards/server/ServerOptions.hpp"
#include "boards/server/Sql.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boards;

// The last argument is the data folder used when --data names none: with no arguments the database
// lies in "/data", while in the second case "/d" wins and "/x" leaves no trace.
TEST(ServerOptions, DefaultToLoopbackAndAnSqliteFileInTheDataFolder) {
    const ParsedOptions parsed = parseServerOptions({}, "boards.toml", "/data");
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.database, "/data/boards.db");
    EXPECT_FALSE(parsed.options.listen) << "boards.toml's loopback address stands";

    const ParsedOptions set = parseServerOptions(
        {"--data", "/d", "--port", "0", "--workers", "3", "--listen", "::1"}, "c", "/x");
    EXPECT_TRUE(set.error.empty()) << set.error;
    EXPECT_EQ(set.options.database, "/d/boards.db");
    // Port 0 has to pass, since binding to it asks the system for a free port.
    EXPECT_EQ(set.options.port, 0);
    EXPECT_EQ(set.options.workers, 3);
    EXPECT_TRUE(isLoopbackAddress(*set.options.listen));
    EXPECT_FALSE(isLoopbackAddress("0.0.0.0"));
}

TEST(ServerOptions, RefuseWhatTheyCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "65536"},
        {"--port", "80x"},
        {"--workers", "0"},
        {"--listen", "evil.com"},
        {"--listen", "127.0.0.1; rm"},
        {"--frobnicate", "1"},
        {"--data"},
        {"--port=x"},
        {"--data", "/d", "stray"},
    };
    for (const auto& arguments : bad) {
        EXPECT_FALSE(parseServerOptions(arguments, "c", "/d").error.empty()) << arguments[0];
    }
}

TEST(ServerOptions, AreReadTheGetoptWayAndAnUnknownOneIsNamedWhereverItIs) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--data", "/d", "--frobnicate"}, "unknown option --frobnicate"},
        {{"--frobnicate=3", "--data", "/d"}, "unknown option --frobnicate"},
        {{"--quiet", "--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--data", "/d", "--port"}, "--port needs a value"},
    };
    for (const auto& [arguments, error] : cases) {
        EXPECT_EQ(parseServerOptions(arguments, "c", "/d").error, error) << arguments.back();
    }
    const ParsedOptions version = parseServerOptions({"--version"}, "c", "");
    EXPECT_TRUE(version.error.empty()) << version.error;
    EXPECT_TRUE(version.options.version);

    const ParsedOptions equals =
        parseServerOptions({"--port=9000", "--quiet", "--data=/srv", "--log", "/l"}, "c", "/x");
    EXPECT_TRUE(equals.error.empty()) << equals.error;
    EXPECT_EQ(equals.options.port, 9000);
    EXPECT_EQ(equals.options.database, "/srv/boards.db");
    EXPECT_EQ(equals.options.logFile, "/l");
}

TEST(ServerOptions, WithNoDataFolderKnownTheBoardsMustBeNamed) {
    // No HOME, no service folder: never a folder below wherever it was started.
    EXPECT_NE(parseServerOptions({}, "c", "").error.find("--data"), std::string::npos);
    EXPECT_EQ(parseServerOptions({"--data", "/d"}, "c", "").options.database, "/d/boards.db");
}

TEST(DatabaseAddress, IsLoggedWithoutItsCredentials) {
    EXPECT_EQ(openDatabase("postgresql://ann:pw@db.local:5432/boards?sslmode=require&password=x")
                  ->describe(),
              "PostgreSQL postgresql://db.local:5432/boards");
    EXPECT_EQ(openDatabase("/data/boards.db")->describe(), "SQLite /data/boards.db");
    EXPECT_EQ(openDatabase("postgresql:///boards?host=/run/pg&user=ann&password=pw")->describe(),
              "PostgreSQL postgresql:///run/pg/boards");
}

TEST(DatabaseAddress, OneLibpqCannotReadIsRefusedWithoutBeingRepeated) {
    for (const char* address : {"postgresql://ann:s3cret@db/boards?frobnicate=s3cret",
                                "postgresql://ann:s3cret@[db/boards", "postgres:ann:s3cret@db",
                                "user=ann password=s3cret host='db"}) {
        try {
            openDatabase(address);
            ADD_FAILURE() << "accepted";
        } catch (const SqlError& error) {
            const std::string said = error.what();
            EXPECT_EQ(said.find("s3cret"), std::string::npos) << said;
            EXPECT_EQ(said.find("ann"), std::string::npos) << said;
        }
    }
}

TEST(DatabaseAddress, ErrorTextsLoseTheUserAndPassword) {
    const PostgresDatabase database("postgresql://ann:s3cret@db.local:5433/boards");
    EXPECT_EQ(database.withoutSecrets("FATAL: password authentication failed for user \"ann\" "
                                      "(s3cret)"),
              "FATAL: password authentication failed for user (hidden) ((hidden))");
    EXPECT_EQ(database.describe(), "PostgreSQL postgresql://db.local:5433/boards");
}

TEST(RepeatedErrors, AreLoggedOnceWithACountThenWhenTheStateChanges) {
    std::vector<std::string> lines;
    std::int64_t now = 0;
    RepeatedErrorLog log(
        "database", [&](const std::string& line) { lines.push_back(line); }, [&] { return now; });
    for (int i = 0; i < 500; ++i) {
        log.failed("connection refused");
        now += 10; // 500 requests in 5 s
    }
    EXPECT_EQ(lines, std::vector<std::string>{"database error: connection refused"});
    log.failed("no space left");
    log.succeeded();
    log.succeeded();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "database error: connection refused",
                         "database error repeated 499 more times: connection refused",
                         "database error: no space left",
                         "database answering again after 501 errors",
                     }));
    lines.clear();
    log.failed("connection refused");
    for (int i = 0; i < 100; ++i) {
        now += 1000; // a long outage: a count a minute
        log.failed("connection refused");
    }
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "database error repeated 60 more times: connection refused");
}

TEST(RepeatedErrors, TheCountNotYetWrittenIsWrittenOnTheWayOut) {
    std::vector<std::string> lines;
    {
        RepeatedErrorLog log("database", [&](const std::string& line) { lines.push_back(line); });
        for (int i = 0; i < 3; ++i) {
            log.failed("connection refused");
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "database error: connection refused",
                         "database error repeated 2 more times: connection refused",
                     }));
}

TEST(RequestFraming, AmbiguousCompressedOrOversizedBodiesAreRefusedBeforeTheyAreRead) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        Headers headers;
        int status; // 0: accepted
        const char* code;
    };
    const std::vector<Case> cases = {
        {"a length within the limit", {{"Content-Length", "100"}}, 0, ""},
        {"chunked alone", {{"Transfer-Encoding", "chunked"}}, 0, ""},
        {"no body at all", {{"Host", "x"}}, 0, ""},
        {"identity encoding", {{"Content-Encoding", "identity"}, {"Content-Length", "2"}}, 0, ""},
        {"two lengths", {{"Content-Length", "5"}, {"content-length", "6"}}, 400, "malformed"},
        {"two equal lengths", {{"Content-Length", "5"}, {"Content-Length", "5"}}, 400, "malformed"},
        {"length and chunked",
         {{"Content-Length", "5"}, {"Transfer-Encoding", "chunked"}},
         400,
         "malformed"},
        {"chunked twice",
         {{"Transfer-Encoding", "chunked"}, {"Transfer-Encoding", "chunked"}},
         400,
         "malformed"},
        {"another coding", {{"Transfer-Encoding", "gzip, chunked"}}, 400, "malformed"},
        {"a length not a number", {{"Content-Length", "+5"}}, 400, "malformed"},
        {"a length list", {{"Content-Length", "5, 5"}}, 400, "malformed"},
        {"a folded value", {{"X-Thing", "a\r\n b"}}, 400, "malformed"},
        {"a name with a space", {{"Content-Length ", "5"}}, 400, "malformed"},
        {"a folded framing header as libmicrohttpd gives it",
         {{"Content-Length", "14"}, {"Transfer-Encodingchunked", ""}},
         400,
         "malformed"},
        {"over the limit", {{"Content-Length", "1025"}}, 413, "too-large"},
        {"far over the limit", {{"Content-Length", "99999999999999999999"}}, 400, "malformed"},
        {"gzip",
         {{"Content-Encoding", "gzip"}, {"Content-Length", "20"}},
         415,
         "unsupported-encoding"},
        {"deflate, chunked",
         {{"Content-Encoding", "deflate"}, {"Transfer-Encoding", "chunked"}},
         415,
         "unsupported-encoding"},
    };
    for (const Case& test : cases) {
        const std::optional<FramingRefusal> refused = checkRequestFraming(test.headers, 1024);
        if (test.status == 0) {
            EXPECT_FALSE(refused) << test.what << ": " << refused->why;
        } else {
            ASSERT_TRUE(refused) << test.what;
            EXPECT_EQ(refused->status, test.status) << test.what;
            EXPECT_EQ(refused->code, test.code) << test.what;
        }
    }
}

TEST(BoardRules, ABodyLimitCanBeSetPerRoute) {
    const BoardRules rules = parseBoardRules("[server]\nmax_body_bytes = 2048\n"
                                             "[server.body_limits]\n"
                                             "\"POST /v1/boards/*/scores\" = 65536\n"
                                             "\"POST /v1/players\" = 512\n"
                                             "[[board]]\nid = \"a\"\nmin = 1\nmax = 2\n",
                                             "limits.toml");
    EXPECT_EQ(rules.bodyLimit("POST", "/v1/boards/a/scores"), 65536u);
    EXPECT_EQ(rules.bodyLimit("POST", "/v1/players"), 512u);
    EXPECT_EQ(rules.bodyLimit("GET", "/v1/boards/a/scores"), 2048u) << "another method";
    EXPECT_EQ(rules.bodyLimit("POST", "/v1/boards/a/b/scores"), 2048u) << "* is one segment";
    EXPECT_EQ(rules.bodyLimit("POST", "/v1/health"), 2048u);
    for (const char* bad : {"\"/v1/players\" = 5", "\"post /v1/players\" = 5", "\"POST v1\" = 5",
                            "\"POST /v1\" = -1"}) {
        EXPECT_THROW(parseBoardRules(std::string("[server.body_limits]\n") + bad +
                                         "\n[[board]]\nid = \"a\"\nmin = 1\nmax = 2\n",
                                     "bad.toml"),
                     std::runtime_error)
            << bad;
    }
}

TEST(BoardRules, TheShippedFileHasTheGamesFourBoards) {
    const BoardRules rules = loadBoardRules(HOVERBOARD_BOARDS_CONFIG);
    ASSERT_EQ(rules.boards.size(), 4u);
    EXPECT_EQ(rules.listen, "127.0.0.1");
    const BoardRule* survival = rules.board("board-survival-seconds");
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(survival->min, 1);
    // A run of 86400 seconds is a full day.
    EXPECT_EQ(survival->max, 86400);
}

TEST(BoardRules, TheServicesFileHasTheSameBoardsAndTrustsOnlyTheLocalProxy) {
    const BoardRules shipped = loadBoardRules(HOVERBOARD_BOARDS_CONFIG);
    const BoardRules service = loadBoardRules(HOVERBOARD_SERVICE_BOARDS_CONFIG);
    ASSERT_EQ(service.boards.size(), shipped.boards.size());
    for (std::size_t i = 0; i < shipped.boards.size(); ++i) {
        EXPECT_EQ(service.boards[i].id, shipped.boards[i].id);
        EXPECT_EQ(service.boards[i].min, shipped.boards[i].min);
        EXPECT_EQ(service.boards[i].max, shipped.boards[i].max);
    }
    EXPECT_EQ(service.listen, "127.0.0.1") << "behind the proxy, never on the open internet";
    for (const std::string& proxy : service.trustedProxies) {
        EXPECT_TRUE(isLoopbackAddress(proxy)) << proxy;
    }
    EXPECT_TRUE(shipped.trustedProxies.empty()) << "a bare server trusts no X-Real-IP";
}

// Each text has one mistake, and the message has to name it. 9007199254740993 is 2^53 + 1, the
// first whole number a double cannot hold. An exception that is not a runtime_error is not caught
// here and fails the test as well.
TEST(BoardRules, ABrokenFileIsReportedWithWhatIsWrong) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[server\n", "bad.toml:1"},
        {"[server]\nport = 70000\n[[board]]\nid = \"a\"\nmin = 1\nmax = 2\n", "port"},
        {"[[board]]\nid = \"A b\"\nmin = 1\nmax = 2\n", "id of lower-case"},
        {"[[board]]\nid = \"a\"\nmin = 5\nmax = 2\n", "min <= max"},
        {"[[board]]\nid = \"a\"\nmin = 1\nmax = 9007199254740993\n", "2^53"},
        {"[server]\nport = 1\n", "no [[board]]"},
    };
    for (const auto& [text, mentioned] : bad) {
        try {
            parseBoardRules(text, "bad.toml");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(mentioned), std::string::npos) << error.what();
        }
    }
}

TEST(PlayerNames, AreValidPrintableAndShort) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Ann", "Ann"},
        {"  Ann   Lee ", "Ann Lee"},
        {"A\x01n\x7fn\xc2\x85", "Ann"}, // C0, DEL and C1 controls
        {"\xe2\x80\xae"
         "Ann\xe2\x80\x8b",
         "Ann"},                                        // a direction override, a zero width
        {"Ann\xff\xc3", "Ann"},                         // stray and cut-off bytes
        {"\xc0\xaf", std::nullopt},                     // an overlong '/'
        {"\xc3\xa9l\xc3\xa8ve", "\xc3\xa9l\xc3\xa8ve"}, // accents kept
        {std::string(30, 'x'), std::string(24, 'x')},
        {std::string(30, '\x01'), std::nullopt},
        // Nothing visible once the invisible is gone: marks, fillers, joiners, tags.
        {"\xe2\x80\x8e", std::nullopt},                     // U+200E left-to-right mark
        {"\xe2\x81\xa0\xe2\x81\xa0", std::nullopt},         // U+2060 word joiner
        {"\xe3\x85\xa4", std::nullopt},                     // U+3164 Hangul filler
        {"\xf3\xa0\x81\x81\xf3\xa0\x81\xbf", std::nullopt}, // tag characters
        {"\xcc\x81\xcc\x81", std::nullopt},                 // combining marks alone
        {"\xe2\x80\x83 \xc2\xa0", std::nullopt},            // spaces of all widths
        {"\xee\x80\x80", std::nullopt},                     // private use
        {"A\xe3\x85\xa4\xe2\x80\x8e"
         "B",
         "AB"},                                                   // dropped from a real name
        {"Ann\xe2\x80\x83Lee", "Ann Lee"},                        // an em space is a space
        {"\xe2\x98\x85", "\xe2\x98\x85"},                         // a symbol is visible
        {"\xe5\xbc\xa0\xe4\xbc\x9f", "\xe5\xbc\xa0\xe4\xbc\x9f"}, // so are CJK letters
        {"e\xcc\x81", "e\xcc\x81"},                               // a mark on a letter
    };
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(cleanedPlayerName(given), kept) << given;
    }
}

} // namespace
