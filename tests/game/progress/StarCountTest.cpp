// Win counters, stars, unlocks, cups, the star notice and the third-level posts.
#include "ProgressWorld.hpp"

#include "game/progress/StarCountScript.hpp"

#include <array>

using game::StarCountScript;
using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// A world with a small menu fixture as scene 1 and an empty scene 3. Tests start in 3, or move
// there, when they need wins added away from the menu.
struct StarWorld : FixtureWorld {
    StarWorld() {
        // Scenes are replaced in the constructor, before a test can call start.
        useScene(1, fixture("menu-stars.json"));
        useScene(3, fixture("empty.json"));
    }
    // Visible stars of a level, by the star names' prefix.
    int starsShown(const std::string& prefix) const {
        // Stars are hidden through their colour's alpha, not by switching the object off. This
        // counts the visible ones among the names ending in 1 to 5 and does not check that they
        // are consecutive.
        int shown = 0;
        for (int k = 1; k <= 5; ++k) {
            shown += get(prefix + std::to_string(k)).color.a > 0 ? 1 : 0;
        }
        return shown;
    }
    bool visible(const std::string& name) const { return get(name).color.a > 0; }
    // Tells whether a button can be used, which is separate from whether it is visible.
    bool open(const std::string& name) const { return get(name).interactable(); }
};

// Every win counter's store key. Tests loop over all nine so that a change to the wrong counter
// shows up too.
const std::array<const char*, 9> counterKeys{"LabEasy",  "LabMedium",  "LabHard",
                                             "IceEasy",  "IceMedium",  "IceHard",
                                             "CaveEasy", "CaveMedium", "CaveHard"};

// Starts with nothing in the store and checks both what the menu shows and what it writes back.
TEST(Stars, ANewInstallShowsNothingEarnedAndStoresEveryCounter) {
    StarWorld world;
    world.start(1);
    EXPECT_FALSE(world.active("TextStars"));
    EXPECT_EQ(world.label("TextStars"), "0");
    // The statistics, stars and locks are checked after a frame has run.
    world.frames(1);
    EXPECT_EQ(world.label("LabEStat"), "Lab/Easy Wins : 0");
    EXPECT_EQ(world.label("SnowMStat"), "Snow/Medium Wins : 0");
    EXPECT_EQ(world.label("CaveHStat"), "Cave/Hard Wins : 0");
    for (const char* prefix : {"LabLevel1Star", "LabLevel3Star", "IceCaveLevel2Star",
                               "CaveLevel1Star", "CaveLevel3Star"}) {
        EXPECT_EQ(world.starsShown(prefix), 0) << prefix;
    }
    for (const char* button : {"Lab2", "Lab2b", "Lab3", "Lab3b", "IceCave2", "IceCave2b",
                               "IceCave3", "IceCave3b", "Cave2", "Cave2b", "Cave3", "Cave3b"}) {
        EXPECT_FALSE(world.open(button)) << button;
    }
    // The number is what is left to nine: 9 - 0 = 9. The text names the level before the locked
    // one, so the third level speaks of level 2.
    EXPECT_EQ(world.label("Lab2Text"), "Win level 1 9 more times to open");
    EXPECT_EQ(world.label("Cave3Text"), "Win level 2 9 more times to open");
    for (const char* cup : {"CupLab", "CupSnow", "CupCave"}) {
        EXPECT_FALSE(world.visible(cup)) << cup;
    }
    for (const char* key : counterKeys) {
        // Asked first so that the 0 below is known to be a stored value and not the answer for an
        // absent key.
        ASSERT_TRUE(world.store->has(key)) << key;
        EXPECT_EQ(world.store->getInt(key), 0) << key;
    }
}

// A win count on one level, the stars it earns there and whether it opens the next level.
struct ThresholdCase {
    int wins;
    int stars;
    bool nextOpen;
};

class StarThresholds : public testing::TestWithParam<ThresholdCase> {};

// Uses the first ice level throughout; its wins must affect its own stars and the level right
// after it.
TEST_P(StarThresholds, FollowTheWinsOfTheLevel) {
    StarWorld world;
    world.store->setInt("IceEasy", GetParam().wins);
    world.start(1);
    world.frames(1);
    EXPECT_EQ(world.starsShown("IceCaveLevel1Star"), GetParam().stars);
    EXPECT_EQ(world.open("IceCave2"), GetParam().nextOpen);
    EXPECT_EQ(world.open("IceCave2b"), GetParam().nextOpen);
    // a locked level says how many more wins of the level before it open it
    const int left = 9 - GetParam().wins;
    // With 8 wins, left is 1 and the text says "once more"; with 2 it says "7 more times". Past
    // nine wins left is zero or negative (40 gives -31), but then the expected text is empty and
    // left is not used.
    EXPECT_EQ(world.label("IceCave2Text"),
              GetParam().nextOpen ? ""
              : left == 1         ? "Win level 1 once more to open"
                                  : "Win level 1 " + std::to_string(left) + " more times to open");
    EXPECT_FALSE(world.open("IceCave3")) << "only the next level opens";
    EXPECT_EQ(world.label("SnowEStat"), "Snow/Easy Wins : " + std::to_string(GetParam().wins));
}

// The rows sit on both sides of the steps: 2 and 3 around the first star, 8 and 9 around the third
// and the unlock, 14 and 15 around the fifth. The last two show that stars stop at five.
INSTANTIATE_TEST_SUITE_P(Wins, StarThresholds,
                         testing::Values(ThresholdCase{2, 0, false}, ThresholdCase{3, 1, false},
                                         ThresholdCase{8, 2, false}, ThresholdCase{9, 3, true},
                                         ThresholdCase{14, 4, true}, ThresholdCase{15, 5, true},
                                         ThresholdCase{16, 5, true}, ThresholdCase{40, 5, true}));

// Twelve wins would be enough to open a following level, but the third is the last of its world
// and must not open the earlier ones either.
TEST(Stars, NineWinsOnAThirdLevelOpenNothing) {
    StarWorld world;
    world.store->setInt("LabHard", 12);
    world.start(1);
    world.frames(1);
    EXPECT_EQ(world.starsShown("LabLevel3Star"), 4);
    EXPECT_FALSE(world.open("Lab2"));
    EXPECT_FALSE(world.open("Lab3"));
}

TEST(Stars, AStarOnceHiddenStaysHiddenInTheScene) {
    StarWorld world;
    world.store->setInt("CaveMedium", 6);
    world.start(1);
    world.frames(1);
    ASSERT_EQ(world.starsShown("CaveLevel2Star"), 2);
    // Changes the live counter while the scene stays loaded. Nine wins would show three stars in a
    // newly loaded menu, yet the third was already hidden at six; the lock, in contrast, does
    // follow the new value.
    StarCountScript::CaveMedium = 9;
    world.frames(1);
    EXPECT_EQ(world.starsShown("CaveLevel2Star"), 2) << "scene data is only ever hidden";
    EXPECT_TRUE(world.open("Cave3"));
}

// Wins for the easy, medium and hard level of one world, in that order.
struct CupCase {
    std::array<int, 3> wins;
    bool cup;
};

class Cups : public testing::TestWithParam<CupCase> {};

// Only the cave gets wins, so the other two cups must stay hidden in every case.
TEST_P(Cups, ShowOnceEachLevelOfTheWorldHasFifteenWins) {
    StarWorld world;
    world.store->setInt("CaveEasy", GetParam().wins[0]);
    world.store->setInt("CaveMedium", GetParam().wins[1]);
    world.store->setInt("CaveHard", GetParam().wins[2]);
    world.start(1);
    world.frames(1);
    EXPECT_EQ(world.visible("CupCave"), GetParam().cup);
    EXPECT_FALSE(world.visible("CupLab"));
    EXPECT_FALSE(world.visible("CupSnow"));
}

// The first two rows miss by a single win, once on the hard level and once on the easy one. The
// last shows that going beyond fifteen keeps the cup.
INSTANTIATE_TEST_SUITE_P(Worlds, Cups,
                         testing::Values(CupCase{{15, 15, 14}, false}, CupCase{{14, 15, 15}, false},
                                         CupCase{{15, 15, 15}, true}, CupCase{{30, 16, 15}, true}));

// The level last started, a counter with its wins, and whether the notice is due.
struct NoticeCase {
    // A StarCountScript method; StartInt4 stands for the fourth level, whose counter is IceEasy.
    const char* startSetter;
    const char* key;
    int wins;
    bool shown;
};

class StarNotice : public testing::TestWithParam<NoticeCase> {};

TEST_P(StarNotice, ShowsForTheLevelLastStartedAtAThreshold) {
    StarWorld world;
    world.store->setInt(GetParam().key, GetParam().wins);
    world.start(1);
    // Called after the scene has started and before the frame that decides whether the notice
    // shows.
    world.call("StarCountScript", GetParam().startSetter);
    world.frames(1);
    EXPECT_EQ(world.active("TextStars"), GetParam().shown);
}

// The notice needs an exact threshold on the level last started: 6 shows it and 7 does not, nor
// does 6 when level 0 or 5 was started. Being a multiple of three is not enough, since 0 and 18
// give no notice.
INSTANTIATE_TEST_SUITE_P(Levels, StarNotice,
                         testing::Values(NoticeCase{"StartInt4", "IceEasy", 6, true},
                                         NoticeCase{"StartInt4", "IceEasy", 7, false},
                                         NoticeCase{"StartInt0", "IceEasy", 6, false},
                                         NoticeCase{"StartInt5", "IceEasy", 6, false},
                                         NoticeCase{"StartInt9", "CaveHard", 15, true},
                                         NoticeCase{"StartInt9", "CaveHard", 18, false},
                                         NoticeCase{"StartInt1", "LabEasy", 0, false},
                                         NoticeCase{"StartInt1", "LabEasy", 3, true}));

TEST(StarNotice, CarriesTheLevelNumberAsItsText) {
    StarWorld world;
    world.start(3);
    // Set in scene 3, so the number has to survive the change to the menu before it can appear
    // there.
    world.call("StarCountScript", "StartInt7");
    world.load(1);
    EXPECT_EQ(world.label("TextStars"), "7");
}

struct AddCase {
    const char* operation;
    const char* key;
};

class AddOperations : public testing::TestWithParam<AddCase> {};

// Two calls must give 2, which tells adding from setting to 1. The other eight counters must stay
// 0 in the store.
TEST_P(AddOperations, RaiseOneCounterThatTheNextFrameStores) {
    StarWorld world;
    world.start(1);
    world.frames(1);
    world.call("StarCountScript", GetParam().operation);
    world.call("StarCountScript", GetParam().operation);
    // The store is read after this frame, because the call raises the counter and the writing is
    // left to the frame.
    world.frames(1);
    for (const char* key : counterKeys) {
        EXPECT_EQ(world.store->getInt(key), std::string(key) == GetParam().key ? 2 : 0) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AddOperations,
                         testing::Values(AddCase{"AddLabEasyStars", "LabEasy"},
                                         AddCase{"AddLabMediumStars", "LabMedium"},
                                         AddCase{"AddLabHardStars", "LabHard"},
                                         AddCase{"AddIceEasyStars", "IceEasy"},
                                         AddCase{"AddIceMediumStars", "IceMedium"},
                                         AddCase{"AddIceHardStars", "IceHard"},
                                         AddCase{"AddCaveEasyStars", "CaveEasy"},
                                         AddCase{"AddCaveMediumStars", "CaveMedium"},
                                         AddCase{"AddCaveHardStars", "CaveHard"}),
                         [](const auto& info) { return std::string(info.param.operation); });

// An operation on a third level and the board that must receive its total.
struct PostCase {
    const char* operation;
    const char* board;
};

class ThirdLevelPosts : public testing::TestWithParam<PostCase> {};

// Three wins must post 1, 2 and 3, the running total each time and not the single win added.
TEST_P(ThirdLevelPosts, PostTheNewTotalToTheWorldsBoard) {
    StarWorld world;
    world.start(3);
    world.call("StarCountScript", GetParam().operation);
    world.call("StarCountScript", GetParam().operation);
    world.call("StarCountScript", GetParam().operation);
    const std::string board = GetParam().board;
    // The requests are checked before any frame, so each must go out during the call.
    EXPECT_EQ(world.countRequests("score 1 to " + board), 1);
    EXPECT_EQ(world.countRequests("score 2 to " + board), 1);
    EXPECT_EQ(world.countRequests("score 3 to " + board), 1);
    // The confirmations are counted after a frame has run, one for each post.
    world.frames(1);
    EXPECT_EQ(world.countLogged("Posted New Score To LeaderBoard"), 3);
}

INSTANTIATE_TEST_SUITE_P(Worlds, ThirdLevelPosts,
                         testing::Values(PostCase{"AddLabHardStars", "board-lab-hard-wins"},
                                         PostCase{"AddIceHardStars", "board-snow-hard-wins"},
                                         PostCase{"AddCaveHardStars", "board-cave-hard-wins"}));

TEST(Stars, FirstAndSecondLevelWinsPostNothing) {
    StarWorld world;
    world.start(3);
    for (const char* operation : {"AddLabEasyStars", "AddLabMediumStars", "AddIceEasyStars",
                                  "AddIceMediumStars", "AddCaveEasyStars", "AddCaveMediumStars"}) {
        world.call("StarCountScript", operation);
    }
    for (const auto& request : world.services->requests) {
        // rfind with position 0 can match only at the start of the text, so this is a prefix test;
        // requests of other kinds are allowed.
        EXPECT_NE(request.rfind("score ", 0), 0u) << request;
    }
}

TEST(Stars, AWinAddedWhereNoCounterIsSavedIsLostAtTheNextCreation) {
    // Why the win screen saves the count itself: the menu reloads from the store.
    StarWorld world;
    world.store->setInt("LabEasy", 4);
    world.start(1);
    world.load(3);
    world.call("StarCountScript", "AddLabEasyStars");
    // Fatal, because the 4 below would prove nothing if the win had not been counted first.
    ASSERT_EQ(StarCountScript::LabEasy, 5);
    // Creating the menu again reads the stored 4 over the live 5, since nothing in scene 3 wrote
    // the win.
    world.load(1);
    EXPECT_EQ(StarCountScript::LabEasy, 4);
}

} // namespace
