// The notice over the game while progress is not saved, and for a moment once it is again.
#include "app/StoreNotice.hpp"
#include "engine/Log.hpp"
#include "engine/Store.hpp"
#include "support/TempPath.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A log that does not echo, which keeps the store errors provoked here out of the test output.
class QuietLog : public engine::Log {
  public:
    QuietLog() { setEcho(false); }
};

TEST(StoreNotice, SaysNothingWhileSaving) {
    QuietLog log;
    // An in-memory database has no file that could fail to be written.
    engine::Store store(":memory:", log);
    app::StoreNotice notice(store);
    notice.update(1);
    EXPECT_FALSE(notice.visible());
}

TEST(StoreNotice, ShowsWhileTheFileCannotBeWrittenThenSavedAgainForAMoment) {
    const fs::path folder = support::tempPath("store-notice");
    fs::remove_all(folder);
    // A folder takes the name SQLite needs for that file, so opening the database beside it cannot
    // work normally.
    fs::create_directories(folder / "progress.db-shm"); // SQLite cannot make its shared memory
    const std::string path = (folder / "progress.db").string();
    {
        // The database is made under another name, away from the blocking folder, and closed with
        // this block before it is renamed.
        QuietLog log;
        engine::Store first((folder / "made.db").string(), log);
        first.setInt("Crystals", 3);
        first.save();
        first.syncToDisk();
    }
    fs::rename(folder / "made.db", path);
    QuietLog log;
    engine::Store store(path, log);
    app::StoreNotice notice(store);
    notice.update(0.1);
    ASSERT_TRUE(notice.visible());
    EXPECT_THAT(notice.text(), HasSubstr("not being saved"));

    fs::remove(folder / "progress.db-shm");
    // The obstacle is gone, but the store has to be told to try again before the notice can
    // change.
    store.tryAgain();
    notice.update(0.1);
    EXPECT_EQ(notice.text(), app::StoreNotice::savedAgain);
    // Letting exactly the display time pass is enough to hide the notice.
    notice.update(app::StoreNotice::againSeconds);
    EXPECT_FALSE(notice.visible());
    fs::remove_all(folder);
}

} // namespace
