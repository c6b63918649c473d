// The board server's command line and configuration file: what it accepts, and a clear
// refusal of what it does not.
#include "boards/server/BoardRules.hpp"
#include "boards/server/PlayerName.hpp"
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

// Each line is wrong in one way: 65536 is one above the highest port, "80x" has a digit prefix
// that must not be taken for 80, and the last flag lacks its value.
TEST(ServerOptions, RefuseWhatTheyCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "65536"},
        {"--port", "80x"},
        {"--workers", "0"},
        {"--listen", "evil.com"},
        {"--listen", "127.0.0.1; rm"},
        {"--frobnicate", "1"},
        {"--data"},
    };
    for (const auto& arguments : bad) {
        EXPECT_FALSE(parseServerOptions(arguments, "c", "/d").error.empty()) << arguments[0];
    }
}

// A password can stand before the host or in the query, so the described address drops the user
// part and the whole query, the harmless sslmode included.
TEST(DatabaseAddress, IsLoggedWithoutItsCredentials) {
    EXPECT_EQ(openDatabase("postgresql://ann:pw@db.local:5432/boards?sslmode=require&password=x")
                  ->describe(),
              "PostgreSQL postgresql://db.local:5432/boards");
    EXPECT_EQ(openDatabase("/data/boards.db")->describe(), "SQLite /data/boards.db");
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
    // Unwanted bytes are taken out and the rest is kept; only a name with nothing left gives
    // nullopt. Runs of spaces shrink to one, and 30 letters are cut to 24. One literal is split
    // before "Ann" because a hex escape swallows the hex digits after it, and 'A' is one.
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
    };
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(cleanedPlayerName(given), kept) << given;
    }
}

} // namespace
