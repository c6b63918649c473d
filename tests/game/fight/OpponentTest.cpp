// The duel opponent: its costume cycle, its shield rhythm, and the pulls of the player's hits.
#include "../enemies/FixtureScene.hpp"
#include "game/fight/FightPlayerWinScript.hpp"
#include "game/fight/Player2Script.hpp"
#include "game/player/HoverBoardScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using fixtures::FixtureWorld;
using game::FightPlayerWinScript;
using game::Player2Script;

namespace {

// Follows the duel opponent along a timeline of timers that start at creation, and checks what the
// player's hits do to the static BeatEnemy. Costume changes fall at 0.01 s and every five seconds
// after that; the shield goes up at 0.01 s and switches every three seconds. A hit taken while the
// shield is down lowers BeatEnemy 0.01 s later, by an amount read from the player's costume. Tests
// that need a hit to land therefore wait 3.1 s first, into the gap between the drop at 3.01 s and
// the raise at 6.01 s.
int heard(const support::World& world, const std::string& clip) {
    auto played = world.soundsPlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

// Borrowed from the world's scene, so the reference must not outlive that world. The component is
// dereferenced unchecked, so the scene has to contain a Player2 with this script.
Player2Script& opponent(support::World& world) {
    return *world.get("Player2").getComponent<Player2Script>();
}

struct CostumeCase {
    int draw;
    const char* arena;
    // The costume's name as written to Player2Text. It does not depend on the arena, unlike the
    // sprite: draw 3 is labelled "Hood" everywhere but looks like p2_lumo in Lab and p2_oreo in
    // Snow.
    const char* label;
    const char* sprite;
    const char* state;
    const char* sound;
};

std::ostream& operator<<(std::ostream& out, const CostumeCase& c) {
    return out << c.draw << " in \"" << c.arena << "\"";
}

class OpponentCostume : public ::testing::TestWithParam<CostumeCase> {};

TEST_P(OpponentCostume, IsDrawnDressedForTheArenaAndAnnounced) {
    const CostumeCase& c = GetParam();
    FixtureWorld world("fight.json",
                       {{"WhichLevel", "Fight"}, {"FightLevelText", c.arena}, {"SoundText", "1"}});
    world.rig({c.draw});
    world.frames(1); // the first change comes 0.01 s after creation
    EXPECT_EQ(world.label("Player2Text"), c.label);
    EXPECT_EQ(world.get("Player2").sprite, c.sprite);
    EXPECT_EQ(world.get("Player2").animator->currentState(), c.state);
    EXPECT_EQ(heard(world, c.sound), 1);
    EXPECT_TRUE(world.get("Transit2").activeSelf());
    // Brings the count to frame 60, at 1.0 s. The effect began at 0.01 s and ends at 1.01 s, so it
    // is still shown here and gone in frame 61.
    world.frames(59);
    EXPECT_TRUE(world.get("Transit2").activeSelf());
    world.frames(1);
    EXPECT_FALSE(world.get("Transit2").activeSelf()) << "the change effect shows for 1 s";
}

// Draws 3 and 4 are repeated because their sprites depend on the arena. An empty arena text gives
// draw 3 the same p2_hood as the cave.
INSTANTIATE_TEST_SUITE_P(
    Draws, OpponentCostume,
    ::testing::Values(CostumeCase{1, "Lab", "Fire", "p2_firep", "FightAnim", "Explosion"},
                      CostumeCase{2, "Lab", "Cave1", "p2_cave1", "FightAnim2", "Shoot"},
                      CostumeCase{3, "Lab", "Hood", "p2_lumo", "FightAnim3", "Zap"},
                      CostumeCase{3, "Train", "Hood", "p2_lumo", "FightAnim3", "Zap"},
                      CostumeCase{3, "Snow", "Hood", "p2_oreo", "FightAnim3", "Zap"},
                      CostumeCase{3, "Cave", "Hood", "p2_hood", "FightAnim3", "Zap"},
                      CostumeCase{3, "", "Hood", "p2_hood", "FightAnim3", "Zap"},
                      CostumeCase{4, "Cave", "Snow2", "p2_snow2", "FightAnim", "Spike"},
                      CostumeCase{4, "Snow", "Snow2", "p2_spikes", "FightAnim", "Spike"},
                      CostumeCase{5, "Lab", "Rock", "p2_rock", "FightAnim2", "RockSound"},
                      CostumeCase{6, "Lab", "Cave2", "p2_cave2", "FightAnim3", "Explosion"}));

TEST(Opponent, ChangesCostumeEveryFiveSecondsEvenToTheSameOne) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}, {"SoundText", "1"}});
    world.rig({5, 5});
    world.frames(1);
    // About 4.92 s in, just before the change due at 5.01 s; the 0.2 s below carry the test past
    // it.
    world.seconds(4.9);
    EXPECT_EQ(heard(world, "RockSound"), 1);
    world.seconds(0.2);
    EXPECT_EQ(heard(world, "RockSound"), 2) << "a repeat is announced again";
    EXPECT_TRUE(world.get("Transit2").activeSelf());
}

TEST(Opponent, WithSoundOffItChangesAndTakesHitsSilently) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}, {"SoundText", "0"}});
    world.rig({1});
    world.seconds(3.1); // past the first raise and drop
    world.touch("Player2", "Respawn");
    world.frames(1);
    EXPECT_EQ(world.label("Player2Text"), "Fire");
    EXPECT_LT(FightPlayerWinScript::BeatEnemy, 10);
    // Covers the whole run, so the costume change at the start has to be silent as well as the
    // hit.
    EXPECT_TRUE(world.soundsPlayed().empty());
}

TEST(Opponent, OutsideADuelItHidesButKeepsItsCyclesAndTakesNoHit) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Lab1"}});
    EXPECT_FALSE(world.get("Player2").activeSelf());
    EXPECT_FALSE(world.get("EnemyFire").activeSelf());
    world.rig({2});
    world.frames(1);
    EXPECT_EQ(world.label("Player2Text"), "Cave1") << "the costume cycle runs on a hidden opponent";
    float before = FightPlayerWinScript::BeatEnemy;
    engine::Object shot(world.engine->scene(), 999, "Shot");
    // The hit is handed to the script directly, because a hidden opponent takes part in no
    // contacts and touch() could not deliver one.
    shot.tag = "Respawn";
    opponent(world).EOpen();
    opponent(world).OnTriggerEnter(shot);
    // A pull comes 0.01 s after its hit, so checking without running frames would prove nothing.
    world.frames(2);
    EXPECT_EQ(FightPlayerWinScript::BeatEnemy, before);
}

TEST(Opponent, ItsShieldRisesAtAHundredthOfASecondAndTurnsEveryThreeSeconds) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}, {"PlayerText", "Hood"}});
    Player2Script& player2 = opponent(world);
    engine::Object shot(world.engine->scene(), 999, "Shot");
    shot.tag = "Respawn";
    float start = FightPlayerWinScript::BeatEnemy;

    EXPECT_EQ(player2.EShield, "") << "not raised before 0.01 s";
    // EShield is still empty, and that counts as unshielded: this hit pulls by the 10 that belongs
    // to "Hood".
    player2.OnTriggerEnter(shot); // a hit before the first frame: the shield is not up yet
    world.frames(1);              // 1/60 s: the pull has come, and the shield is up
    EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, start - 10);
    EXPECT_EQ(player2.EShield, "Yes");
    EXPECT_FLOAT_EQ(world.get("Player2").color.a, 0.5f);

    player2.OnTriggerEnter(shot);
    world.frames(1);
    EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, start - 10) << "ignored behind the shield";

    // Two frames have run, so this reaches frame 180, the last one before the drop at 3.01 s.
    world.frames(178); // 3.0 s
    EXPECT_EQ(player2.EShield, "Yes");
    world.frames(1); // 3.017 s: dropped at 3.01 s
    EXPECT_EQ(player2.EShield, "No");
    EXPECT_FLOAT_EQ(world.get("Player2").color.a, 1.0f);
    world.seconds(3);
    EXPECT_EQ(player2.EShield, "Yes") << "raised again at 6.01 s";
}

TEST(Opponent, AHitFlashesAndPullsAHundredthOfASecondLater) {
    FixtureWorld world("fight.json",
                       {{"WhichLevel", "Fight"}, {"PlayerText", "Player1"}, {"SoundText", "1"}});
    world.seconds(3.1);
    float start = FightPlayerWinScript::BeatEnemy;
    // Taken as a baseline because the costume is not rigged here, and the costumes of draws 1 and
    // 6 announce themselves with this same clip.
    int explosions = heard(world, "Explosion");
    engine::Object& toucher = world.get("Touch");
    toucher.tag = "Respawn";
    toucher.position = world.get("Player2").worldPosition();
    // The contact frame plays the sound at once, while the pull and the flash wait for the frame
    // after it.
    world.frames(1);
    EXPECT_EQ(heard(world, "Explosion"), explosions + 1);
    EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, start);
    EXPECT_FALSE(world.get("BoomP2").activeSelf());
    world.frames(1);
    EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, start - 3);
    EXPECT_TRUE(world.get("BoomP2").activeSelf());
    world.seconds(0.9);
    EXPECT_FALSE(world.get("BoomP2").activeSelf());
}

struct PullCase {
    const char* costume;
    float shot;
    float ultimate;
};

// The two pushes are called directly, past the shield and the delay, and no frame runs, so
// BeatEnemy shows their sum: for "Hood" 100 - 10 = 90, then 90 - 80 = 10. Names without an entry
// of their own, such as "Random" or an empty text, pull by the smallest amount, 3.
TEST(Opponent, PullsByThePlayersCostumeAndTheUltimateEightTimesAsFar) {
    for (const PullCase& c :
         {PullCase{"Cave2", -10, -80}, PullCase{"Hood", -10, -80}, PullCase{"Rock", -9, -72},
          PullCase{"Snow2", -8, -64}, PullCase{"Lab2", -7, -56}, PullCase{"Cave1", -6, -48},
          PullCase{"FireP", -5, -40}, PullCase{"Snow1", -4, -32}, PullCase{"Lab1", -3, -24},
          PullCase{"Player1", -3, -24}, PullCase{"Random", -3, -24}, PullCase{"", -3, -24}}) {
        FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}, {"PlayerText", c.costume}});
        FightPlayerWinScript::BeatEnemy = 100;
        opponent(world).EnemyBarPush();
        EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, 100 + c.shot) << c.costume;
        opponent(world).EnemyBarPush2();
        EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, 100 + c.shot + c.ultimate) << c.costume;
    }
}

struct ContactCase {
    const char* tag;
    float pulled;
};

// "Finish" counts as a hit on the scored enemies but does nothing to the opponent. Every row waits
// for the shield to drop first, so a 0 comes from the tag and not from the shield.
TEST(Opponent, OnlyAShotOrTheUltimatePowerPulls) {
    for (const ContactCase& c :
         {ContactCase{"Respawn", -10}, ContactCase{"PowerU", -80}, ContactCase{"Finish", 0},
          ContactCase{"Player", 0}, ContactCase{"Head", 0}}) {
        FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}, {"PlayerText", "Hood"}});
        world.seconds(3.1);
        float start = FightPlayerWinScript::BeatEnemy;
        world.touch("Player2", c.tag);
        EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, start + c.pulled) << c.tag;
    }
}

TEST(Opponent, HoldingPDropsTheShieldOnlyWhileTheUltimateIsReady) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}});
    world.frames(1);
    ASSERT_EQ(opponent(world).EShield, "Yes");
    // A static value that other tests can leave behind, so it is set before the key is held. With
    // it "off", three frames of holding P leave the shield up.
    game::HoverBoardScript::UPowerOn = "off";
    world.hold(engine::Key::P);
    world.frames(3);
    EXPECT_EQ(opponent(world).EShield, "Yes");
    game::HoverBoardScript::UPowerOn = "on";
    // Taken as a baseline because the costume and shield cycles keep calls of their own pending.
    // None of those falls due within the next three frames, so the difference of 3 comes from the
    // held key, one call a frame.
    std::size_t pending = world.engine->scene().scheduler().pendingCalls();
    world.frames(3);
    EXPECT_EQ(opponent(world).EShield, "No");
    EXPECT_EQ(world.engine->scene().scheduler().pendingCalls(), pending + 3)
        << "each drop schedules its own raise";
    world.release(engine::Key::P);
}

} // namespace
