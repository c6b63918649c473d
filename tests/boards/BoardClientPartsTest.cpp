// The game's side of the boards without a server: the server address setting, the
// outbox's order, and the registration file's permissions.
#include "BoardTesting.hpp"

#include "app/services/leaderboard/BoardClient.hpp"
#include "app/services/leaderboard/BoardIdentityFile.hpp"
#include "app/services/leaderboard/LeaderboardOutbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using boards::testing::temporaryFolder;

// An accepted setting comes back as the address to use, without its trailing slash, and a refused
// one as an empty string. Both http and https pass, as does a bracketed IPv6 host; another scheme,
// no scheme, a path, credentials or a stray space refuses the whole setting instead of being cut
// away.
TEST(BoardServerAddress, TakesOnlyAPlainHttpAddress) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:8088", "http://127.0.0.1:8088"},
        {"http://127.0.0.1:8088/", "http://127.0.0.1:8088"},
        {"https://boards.example.org", "https://boards.example.org"},
        {"http://[::1]:8088", "http://[::1]:8088"},
        {"ftp://127.0.0.1", ""},
        {"127.0.0.1:8088", ""},
        {"http://127.0.0.1:8088/v1/boards", ""},
        {"http://user:pw@127.0.0.1", ""},
        {"http://127.0.0.1:8088;rm -rf", ""},
        {"http://a b", ""},
        {"", ""},
    };
    for (const auto& [setting, address] : cases) {
        EXPECT_EQ(app::boardServerAddress(setting), address) << setting;
    }
}

// Declared first in each test, so it is destroyed last, after the outbox whose database lies in
// it. A failed ASSERT returns from the test and so still removes the folder.
struct Folder {
    Folder() : path(temporaryFolder("boards-client")) {}
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

TEST(LeaderboardOutbox, SendsEachBoardsBestOnceAndDropsWhatItWouldNotChange) {
    Folder folder;
    app::LeaderboardOutbox outbox(folder.path + "/leaderboard.db");
    ASSERT_TRUE(outbox.usable()) << outbox.error();
    const std::string server = "http://127.0.0.1:1";
    for (auto [board, score] : std::vector<std::pair<std::string, std::int64_t>>{
             {"lab", 3}, {"cave", 2}, {"lab", 5}, {"lab", 4}}) {
        ASSERT_TRUE(outbox.enqueue(server, board, score, 100));
    }
    ASSERT_TRUE(outbox.enqueue("http://elsewhere:1", "lab", 9, 100));
    EXPECT_EQ(outbox.waiting(server), 4);

    const auto first = outbox.next(server);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->board, "lab");
    EXPECT_EQ(first->score, 5);
    EXPECT_EQ(outbox.waiting(server), 4) << "nothing is dropped before the board has the 5";
    const auto again = outbox.next(server);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->key, first->key) << "a post not yet sent comes again with the same key";
    outbox.markSent(*first);
    EXPECT_EQ(outbox.waiting(server), 1) << "lab's 3 and 4 change nothing once 5 is there";
    const auto second = outbox.next(server);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->board, "cave");
    EXPECT_NE(second->key, first->key);
    outbox.markRefused(second->id, "status 422 out-of-range");
    EXPECT_FALSE(outbox.next(server));
    EXPECT_EQ(outbox.waiting("http://elsewhere:1"), 1) << "another server's posts wait for it";
}

// A refused post (a redirect taken for a refusal, a rule the server changed) must not take
// the lower scores of its board with it: they may well be taken.
TEST(LeaderboardOutbox, ARefusedPostLeavesTheLowerOnesOfItsBoardToBeSent) {
    Folder folder;
    app::LeaderboardOutbox outbox(folder.path + "/leaderboard.db");
    ASSERT_TRUE(outbox.usable()) << outbox.error();
    const std::string server = "http://127.0.0.1:1";
    for (std::int64_t score : {3, 9, 4}) {
        ASSERT_TRUE(outbox.enqueue(server, "lab", score, 100));
    }
    const auto highest = outbox.next(server);
    ASSERT_TRUE(highest);
    EXPECT_EQ(highest->score, 9);
    outbox.markRefused(highest->id, "status 422 out-of-range");
    const auto next = outbox.next(server);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->score, 4);
    outbox.markSent(*next);
    EXPECT_EQ(outbox.waiting(server), 0) << "the 3 changes nothing once the 4 is there";
}

TEST(BoardIdentityFile, KeepsEachServersRegistrationForTheUserOnly) {
    Folder folder;
    const std::string path = folder.path + "/leaderboard-identity.json";
    app::BoardIdentityFile file(path);
    EXPECT_FALSE(file.load("http://a:1"));
    // A false result from save, as from forget below, means that it worked. The braces hold the
    // player's id, the secret and the name.
    ASSERT_FALSE(file.save("http://a:1", {"aa11", "secret-a", "Ann"}));
    ASSERT_FALSE(file.save("http://b:2", {"bb22", "secret-b", "Ann"}));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask keeps the permission bits, as st_mode also holds the file's type.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(file.load("http://a:1")->secret, "secret-a");
    EXPECT_EQ(file.load("http://b:2")->player, "bb22");

    chmod(path.c_str(), 0644); // whatever opened it up, loading closes it again
    EXPECT_TRUE(file.load("http://a:1"));
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ASSERT_FALSE(file.forget("http://a:1"));
    EXPECT_FALSE(file.load("http://a:1"));
    EXPECT_TRUE(file.load("http://b:2"));

    // The temporary stream replaces the old content and closes at the end of the statement, so
    // load reads the damaged text.
    std::ofstream(path) << "{ damaged";
    EXPECT_FALSE(file.load("http://b:2")) << "a damaged file means registering again";
}

} // namespace
