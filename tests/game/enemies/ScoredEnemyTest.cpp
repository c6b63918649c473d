// The scored enemies: counted hits with their hide and return, the win step, the harmful
// contacts in and out of a duel, and their looks.
#include "FixtureScene.hpp"
#include "game/enemies/Enemy2Script.hpp"
#include "game/enemies/Enemy3Script.hpp"
#include "game/fight/FightEnemyWinScript.hpp"

#include <gtest/gtest.h>

using fixtures::FixtureWorld;
using game::Enemy2Script;
using game::Enemy3Script;
using game::FightEnemyWinScript;

namespace {

// Drives the two scored kinds, Flyer for Enemy2Script and Walker for Enemy3Script, through
// contacts and reads the results from static counters, the scene index and the duel marker. A
// counting contact lowers the kind's counter at once, hides the enemy shortly after and brings it
// back seconds later. An active enemy that finds its counter at 0 in a frame loads scene 3 and
// puts the counter back to 100; a harmful contact loads scene 4 or, in a duel, pushes the marker.
// The counters outlive a scene, and several tests count single frames of 1/60 s, so added or
// dropped frames change what they prove.
TEST(ScoredEnemy, ATargetOfSevenNeedsExactlySevenHitsAndTheNextFrameWins) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}, {"WhichLevel", "Lab1"}});
    // The operation's name does not give the target: it stores 7.
    ASSERT_TRUE(world.call("Enemy3Script", "Play3Game10"));
    ASSERT_EQ(Enemy3Script::Enemy3Score, 7);
    const char* walkers[] = {"Walker", "Walker2"};
    for (int hit = 1; hit <= 6; ++hit) {
        // hit % 2 alternates the targets, starting with Walker2 and ending the six hits on Walker.
        world.touch(walkers[hit % 2], "Respawn");
        world.seconds(3.1); // back from its hit before the next one
        ASSERT_EQ(Enemy3Script::Enemy3Score, 7 - hit);
        ASSERT_EQ(world.label("ScoreText"), std::to_string(7 - hit));
    }
    EXPECT_EQ(world.sceneIndex(), 2);

    // The last hit is set up by hand rather than with touch(), so that the contact frame and the
    // frame after it can be checked apart. Six hits have left the counter at 1.
    engine::Object& toucher = world.get("Touch");
    toucher.tag = "Finish";
    toucher.position = world.get("Walker").worldPosition();
    world.frames(1); // the seventh hit, at this frame's physics step
    EXPECT_EQ(Enemy3Script::Enemy3Score, 0);
    EXPECT_EQ(world.sceneIndex(), 2);
    world.frames(1); // the next frame of an active kind-3 enemy takes the win
    EXPECT_EQ(world.sceneIndex(), 3);
    // Taking the win also resets the counter, so 100 rather than 0 is what remains.
    EXPECT_EQ(Enemy3Script::Enemy3Score, 100);
}

// Both hits land in the same frame and take the counter from 2 to 0. A hit enemy stays shown for
// another 0.05 s, about three frames, so the flyers are still active in the next frame and the win
// needs no return.
TEST(ScoredEnemy, WinsWhenTheFirstHiddenEnemyOfTheKindComesBack) {
    FixtureWorld world("enemies.json", {{"LevelText", "cave"}, {"WhichLevel", "Cave3"}});
    world.call("Enemy2Script", "Play2Game5");
    // Overrides the target of 5 just set, so that the two flyers can use it up with one hit each.
    Enemy2Script::Enemy2Score = 2;
    world.get("Touch").position = world.get("Flyer").worldPosition();
    world.get("Touch").tag = "Respawn";
    world.get("Touch2").position = world.get("Flyer2").worldPosition();
    world.get("Touch2").tag = "PowerU";
    world.frames(1);
    EXPECT_EQ(Enemy2Script::Enemy2Score, 0);
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 3) << "an active kind-2 enemy wins in its next frame";
    EXPECT_EQ(Enemy2Script::Enemy2Score, 100);
}

// The win is taken by an enemy's own frame, so a counter at 0 does nothing while both walkers are
// hidden. The test then schedules one return and pins the win to the very frame in which it falls
// due.
TEST(ScoredEnemy, ACounterUsedUpWhileEveryEnemyOfItsKindIsHiddenWinsOnTheirReturn) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}});
    for (const char* walker : {"Walker", "Walker2"}) {
        world.get(walker).setActive(false);
    }
    Enemy3Script::Enemy3Score = 0;
    world.seconds(2);
    EXPECT_EQ(world.sceneIndex(), 2) << "no active kind-3 enemy takes the win";
    // The scheduled call still comes due although its object is inactive; the return of a hidden
    // enemy depends on that.
    world.get("Walker2").getComponent<Enemy3Script>()->invoke("RestoreGameObject", 0.5);
    // Half a second is 30 frames. This runs 29 of them, leaving the return to the single frame
    // below.
    world.seconds(0.5 - 1.0 / 60);
    EXPECT_EQ(world.sceneIndex(), 2);
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 3) << "brought back before its frame, it wins in that frame";
    EXPECT_EQ(Enemy3Script::Enemy3Score, 100);
}

// Unlike a win, a loss does not reset the counter: the target of 10, less two hits, is still 8
// after scene 4 and shows again once scene 2 is reloaded.
TEST(ScoredEnemy, ALostLevelKeepsItsCounterForTheNextRun) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}});
    world.call("Enemy3Script", "Play3Game20");
    world.touch("Walker", "Respawn");
    world.touch("Walker2", "Respawn");
    // Both walkers are hidden by their hits, and a hidden enemy takes no contacts, so the fatal
    // touch must wait until Walker is back after 3 s.
    world.seconds(3.1);
    world.touch("Walker", "Player");
    ASSERT_EQ(world.sceneIndex(), 4);
    EXPECT_EQ(Enemy3Script::Enemy3Score, 8);
    world.engine->requestLoad(2);
    world.frames(1);
    EXPECT_EQ(world.label("ScoreText"), "8");
}

struct TargetCase {
    const char* className;
    const char* operation;
    // Points at the script's static counter, so a row can both spoil and read the value that its
    // operation writes.
    int* counter;
    int value;
};

// The setters are reached by class and operation name in a scene that holds no enemy, so they must
// work on static state alone.
TEST(ScoredEnemy, TargetSettersStoreTheirValuesWithoutAnEnemyInTheScene) {
    support::World world;
    world.useScene(1, fixtures::resultScene);
    world.start(1);
    for (const TargetCase& c :
         {TargetCase{"Enemy2Script", "Play2Game5", &Enemy2Script::Enemy2Score, 5},
          TargetCase{"Enemy2Script", "Play2Game10", &Enemy2Script::Enemy2Score, 10},
          TargetCase{"Enemy2Script", "RestartGameScore", &Enemy2Script::Enemy2Score, 100},
          TargetCase{"Enemy3Script", "Play3Game10", &Enemy3Script::Enemy3Score, 7},
          TargetCase{"Enemy3Script", "Play3Game20", &Enemy3Script::Enemy3Score, 10},
          TargetCase{"Enemy3Script", "RestartGameScore", &Enemy3Script::Enemy3Score, 100}}) {
        *c.counter = -1;
        // The counter was set to -1 just before, a value no row expects. Without that, a setter
        // that does nothing could pass on a value left from earlier, such as 100.
        ASSERT_TRUE(world.call(c.className, c.operation)) << c.operation;
        EXPECT_EQ(*c.counter, c.value) << c.className << "." << c.operation;
    }
}

struct HideCase {
    const char* enemy;
    const char* tag;
    double hiddenSeconds; // from the contact to its return
};

class ScoredHit : public ::testing::TestWithParam<HideCase> {};

// Frames are counted from the start of the scene. The contact comes in frame 1 and the hide in
// frame 4, since 1/60 + 0.05 s is 4/60 s. The return is due hiddenSeconds after the contact, which
// is frame 181 for 3 s and frame 256 for 4.25 s.
TEST_P(ScoredHit, CountsAtOnceHidesAfterAMomentAndComesBack) {
    const HideCase& c = GetParam();
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}, {"WhichLevel", "Lab2"}});
    // A reference, so the later checks see the live counter of the kind being hit. It stands at
    // 100 before the contact.
    int& counter =
        std::string(c.enemy) == "Flyer" ? Enemy2Script::Enemy2Score : Enemy3Script::Enemy3Score;
    engine::Object& enemy = world.get(c.enemy);
    world.get("Touch").tag = c.tag;
    world.get("Touch").position = enemy.worldPosition();
    world.frames(1); // contact at 1/60 s
    EXPECT_EQ(counter, 99);
    EXPECT_TRUE(enemy.activeSelf()) << "still shown for 0.05 s";
    // Moves the box far away, so that it does not lie on the enemy when that comes back.
    world.get("Touch").position = {-40, -40};
    world.frames(3); // 4/60 s: 0.05 s after the contact has passed
    EXPECT_FALSE(enemy.activeSelf());

    world.touch(c.enemy, "Respawn");
    EXPECT_EQ(counter, 99) << "a hidden enemy takes no hits";

    // Adding 0.5 before the cast rounds to the nearest frame, and the 1 is the contact's own
    // frame. The 6 below stands for the four frames already run and two for touch(); one more is
    // held back to see the enemy still hidden. For 3 s that waits 181 - 6 - 1 = 174 frames.
    int returnFrame = 1 + static_cast<int>(c.hiddenSeconds * 60 + 0.5);
    world.frames(returnFrame - 6 - 1);
    EXPECT_FALSE(enemy.activeSelf());
    world.frames(1);
    EXPECT_TRUE(enemy.activeSelf());
}

// Three tags count as hits for both kinds, but "PowerU" keeps a Walker away for 4.25 s where a
// Flyer returns after 3 s.
INSTANTIATE_TEST_SUITE_P(
    Tags, ScoredHit,
    ::testing::Values(HideCase{"Flyer", "Respawn", 3}, HideCase{"Flyer", "Finish", 3},
                      HideCase{"Flyer", "PowerU", 3}, HideCase{"Walker", "Respawn", 3},
                      HideCase{"Walker", "Finish", 3}, HideCase{"Walker", "PowerU", 4.25}));

TEST(ScoredEnemy, HitsInTheSameMomentEachCountAndEachBringItBack) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}});
    for (const char* box : {"Touch", "Touch2"}) {
        world.get(box).tag = "Respawn";
        world.get(box).position = world.get("Walker").worldPosition();
    }
    world.frames(1);
    EXPECT_EQ(Enemy3Script::Enemy3Score, 98);
    // Two calls for each of the two hits, a hide and a return. The scheduler's total is compared,
    // so nothing else may be pending in this scene at that moment.
    EXPECT_EQ(world.engine->scene().scheduler().pendingCalls(), 4u);
}

struct HarmCase {
    const char* enemy;
    const char* tag;
    const char* shield;
    const char* level;
    const char* arena;
    int scene;      // after the contact
    float pushedBy; // the opponent's marker, 0.01 s after the contact
};

class ScoredHarm : public ::testing::TestWithParam<HarmCase> {};

TEST_P(ScoredHarm, EndsTheRunOrPushesTheOpponentsMarkerInADuel) {
    const HarmCase& c = GetParam();
    FixtureWorld world(
        "enemies.json",
        {{"ShieldText", c.shield}, {"WhichLevel", c.level}, {"FightLevelText", c.arena}});
    FightEnemyWinScript::BeatPlayer = 40;
    engine::Object& toucher = world.get("Touch");
    toucher.tag = c.tag;
    toucher.position = world.get(c.enemy).worldPosition();
    world.frames(1);
    EXPECT_EQ(FightEnemyWinScript::BeatPlayer, 40) << "the push comes 0.01 s later";
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), c.scene);
    EXPECT_EQ(FightEnemyWinScript::BeatPlayer, 40 + c.pushedBy);
    // Both counters still at 100 add up to 200, so a harmful contact that also counted as a hit
    // would show as 199.
    EXPECT_EQ(Enemy2Script::Enemy2Score + Enemy3Script::Enemy3Score, 200) << "not a hit";
}

// The harmful tag differs by kind: "Head" for Flyer and "Player" for Walker, and the other one's
// tag does nothing. The arena text matters in level "Fight" alone, so Walker in Cave1 still ends
// the run although the arena says "Cave". Other arenas, an empty text included, push by 10.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ScoredHarm,
    ::testing::Values(HarmCase{"Flyer", "Head", "", "Lab1", "", 4, 0},
                      HarmCase{"Flyer", "Player", "", "Lab1", "", 2, 0},
                      HarmCase{"Flyer", "Head", "invincible", "Lab1", "", 2, 0},
                      HarmCase{"Flyer", "Head", "", "Fight", "Lab", 2, 10},
                      HarmCase{"Flyer", "Head", "", "Fight", "Cave", 2, 15},
                      HarmCase{"Flyer", "Head", "invincible", "Fight", "Cave", 2, 0},
                      HarmCase{"Walker", "Player", "", "Cave1", "Cave", 4, 0},
                      HarmCase{"Walker", "Head", "", "Cave1", "", 2, 0},
                      HarmCase{"Walker", "Player", "invincible", "Survival", "", 2, 0},
                      HarmCase{"Walker", "Player", "", "Fight", "Train", 2, 10},
                      HarmCase{"Walker", "Player", "", "Fight", "Cave", 2, 15},
                      HarmCase{"Walker", "Player", "", "Fight", "", 2, 10}));

TEST(ScoredEnemy, TheShieldStopsHarmButNotHits) {
    FixtureWorld world("enemies.json", {{"ShieldText", "invincible"}});
    // The harmful contacts come before the hits because a hit hides its enemy, and a hidden one
    // would ignore them with or without a shield.
    world.touch("Flyer", "Head");
    world.touch("Walker", "Player");
    world.touch("Flyer", "PowerU");
    world.touch("Walker", "Finish");
    EXPECT_EQ(world.sceneIndex(), 2);
    EXPECT_EQ(Enemy2Script::Enemy2Score, 99);
    EXPECT_EQ(Enemy3Script::Enemy3Score, 99);
}

struct FirstLevelCase {
    const char* level;
    bool fastShown;
    bool highShown;
};

// Lab1 drops both groups, while Snow1 and Cave1 drop just the fast one. An empty level text counts
// as no first level and leaves both shown.
TEST(ScoredEnemy, TheFirstLevelsLeaveOutTheFastGroupAndTheLabOneTheHighGroup) {
    for (const FirstLevelCase& c :
         {FirstLevelCase{"Lab1", false, false}, FirstLevelCase{"Snow1", false, true},
          FirstLevelCase{"Cave1", false, true}, FirstLevelCase{"Lab2", true, true},
          FirstLevelCase{"Cave3", true, true}, FirstLevelCase{"Survival", true, true},
          FirstLevelCase{"", true, true}}) {
        FixtureWorld world("enemies.json", {{"WhichLevel", c.level}});
        world.frames(1);
        EXPECT_EQ(world.get("MoveFastObject").activeSelf(), c.fastShown) << c.level;
        EXPECT_EQ(world.get("MoveObject2b").activeSelf(), c.highShown) << c.level;
    }
}

struct SpeedCase {
    const char* level;
    const char* arena;
    double mover;  // Enemy2MoveScript's animation speed
    double mover4; // EnemyMove4Script's
};

// An expected 0.5 means that the script did not touch the speed. Enemy2MoveScript goes by the
// arena text even outside a duel, as Lab3 with "Cave" gives 1.7, whereas EnemyMove4Script goes by
// the level: 1.7 in Survival, 1 in a duel.
TEST(ScoredEnemy, MotionSpeedsByModeAndArena) {
    for (const SpeedCase& c :
         {SpeedCase{"Survival", "", 1.7, 1.7}, SpeedCase{"Fight", "Cave", 1.7, 1},
          SpeedCase{"Fight", "Lab", 0.5, 1}, SpeedCase{"Lab3", "Cave", 1.7, 0.5},
          SpeedCase{"Snow2", "", 0.5, 0.5}}) {
        FixtureWorld world("enemies.json", {{"WhichLevel", c.level}, {"FightLevelText", c.arena}});
        world.get("Mover").animator->speed = 0.5; // an authored pace, to see what is left alone
        world.get("Mover4").animator->speed = 0.5;
        world.frames(1);
        EXPECT_DOUBLE_EQ(world.get("Mover").animator->speed, c.mover) << c.level << " " << c.arena;
        EXPECT_DOUBLE_EQ(world.get("Mover4").animator->speed, c.mover4)
            << c.level << " " << c.arena;
    }
}

} // namespace
