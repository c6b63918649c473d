// The ice cave, the cave and survival stay locked in the level choice until bought.
#include "ProgressWorld.hpp"

using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Writes the three shop flags into the menu's labels, runs a frame and compares the three locks
// with the expected row.
struct LockCase {
    const char* snow;
    const char* cave;
    const char* survival;
    bool iceCaveLocked;
    bool caveLocked;
    bool survivalLocked;
};

class WorldLocks : public testing::TestWithParam<LockCase> {};

TEST_P(WorldLocks, OpenWhenTheirShopFlagReadsOne) {
    FixtureWorld world;
    world.useScene(1, fixture("menu-locks.json"));
    world.start(1);
    world.get("SnowBuyText").setText(GetParam().snow);
    world.get("CaveBuyText").setText(GetParam().cave);
    world.get("SurvivalBuyText").setText(GetParam().survival);
    // The locks follow the labels in a frame, so the texts must be set before this one.
    world.frames(1);
    EXPECT_EQ(world.active("IceCaveLock"), GetParam().iceCaveLocked);
    EXPECT_EQ(world.active("CaveLock"), GetParam().caveLocked);
    EXPECT_EQ(world.active("SurvivalLock"), GetParam().survivalLocked);
}

// The middle rows open one world without the others, which shows that each lock reads its own
// flag. The last row shows that an empty text, "yes" and "2" all leave a world locked: the text
// must be exactly "1".
INSTANTIATE_TEST_SUITE_P(Flags, WorldLocks,
                         testing::Values(LockCase{"0", "0", "0", true, true, true},
                                         LockCase{"1", "0", "0", false, true, true},
                                         LockCase{"0", "1", "1", true, false, false},
                                         LockCase{"1", "1", "1", false, false, false},
                                         LockCase{"", "yes", "2", true, true, true}));

} // namespace
