// The opponent's board and fire follow its costume; the fire's touch pushes the opponent's
// marker by the player's costume.
#include "../enemies/FixtureScene.hpp"
#include "game/fight/FightEnemyWinScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using fixtures::FixtureWorld;
using game::FightEnemyWinScript;

namespace {

// Checks how the opponent's board, fire and spike images follow the costume named in Player2Text,
// and how far the fire pushes the opponent's marker when it touches the player. The gear reads the
// text in its own frame, so a costume drawn in one frame shows on the gear by the next. The arena
// changes the gear of some costumes, and a text that names no costume leaves it as it was. The
// push depends on the player's costume instead, read from PlayerText, and a shield cancels it.
struct GearCase {
    const char* costume;
    const char* arena;
    const char* board;
    const char* fire;
    bool rockSpikes;
    bool hoodSpikes;
};

std::ostream& operator<<(std::ostream& out, const GearCase& c) {
    return out << "\"" << c.costume << "\" in \"" << c.arena << "\"";
}

class OpponentGear : public ::testing::TestWithParam<GearCase> {};

// The costume is written into the text directly rather than drawn, which also allows texts that no
// draw produces. It has to be written after the first frame, because the opponent's own first
// change, due at 0.01 s, would overwrite it; the next change is five seconds away.
TEST_P(OpponentGear, DressesForTheCostumeAndTheArena) {
    const GearCase& c = GetParam();
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}, {"FightLevelText", c.arena}});
    world.get("Player2").setActive(false); // its own costume cycle stays out of the way
    // Detached so that hiding the opponent does not take the board out of play as well.
    world.get("Hover2").setParent(nullptr);
    const std::string authoredBoard = world.get("Hover2").sprite;
    const std::string authoredFire = world.get("EnemyFire").sprite;
    world.frames(1); // the hidden opponent's first costume change falls due in this frame
    world.get("Hover2").sprite = authoredBoard;   // undone, so a text that names no costume
    world.get("EnemyFire").sprite = authoredFire; // shows the authored gear
    // Starting from shown, a costume without spikes has to hide them, and a text that names no
    // costume keeps both, as the last two rows expect.
    world.get("ESpikeImage2").setActive(true);    // so that every change shows
    world.get("ESpikeImage3").setActive(true);
    world.get("Player2Text").setText(c.costume);
    world.frames(1);
    EXPECT_EQ(world.get("Hover2").sprite, c.board);
    EXPECT_EQ(world.get("EnemyFire").sprite, c.fire);
    EXPECT_EQ(world.get("ESpikeImage2").activeSelf(), c.rockSpikes);
    EXPECT_EQ(world.get("ESpikeImage3").activeSelf(), c.hoodSpikes);
}

// "Hood" varies most with the arena: the lumo gear in Lab and Train, the oreo gear in Snow, and
// its own with the hood spikes in Cave. Names must match exactly, so "FireP" is not "Fire" and
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    TablesAAndB, OpponentGear,
    ::testing::Values(GearCase{"Fire", "Lab", "p2_board_firep", "p2_fire_firep", false, false},
                      GearCase{"Cave1", "Lab", "p2_board_cave1", "p2_fire_cave1", false, false},
                      GearCase{"Hood", "Lab", "p2_board_lumo", "p2_fire_lumo", false, false},
                      GearCase{"Hood", "Train", "p2_board_lumo", "p2_fire_lumo", false, false},
                      GearCase{"Hood", "Snow", "p2_board_oreo", "p2_fire_oreo", false, false},
                      GearCase{"Hood", "Cave", "p2_board_hood", "p2_fire_hood", false, true},
                      GearCase{"Snow2", "Cave", "p2_board_snow2", "p2_fire_snow2", false, false},
                      GearCase{"Snow2", "Train", "p2_board_spikes", "p2_fire_spikes", false, false},
                      GearCase{"Rock", "Snow", "p2_board_rock", "p2_fire_rock", true, false},
                      GearCase{"Cave2", "Cave", "p2_board_cave2", "p2_fire_cave2", false, false},
                      GearCase{"", "Cave", "bomb_rest", "bomb_rest", true, true},
                      GearCase{"FireP", "Cave", "bomb_rest", "bomb_rest", true, true}));

TEST(OpponentGear, TheRockSpikesGoAgainAtTheNextCostume) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}});
    // A 5 draws "Rock" and a 2 draws "Cave1" at the change five seconds later.
    world.rig({5, 2});
    world.frames(1);
    // The first frame writes the costume into the text; this second one gives the gear time to
    // follow it.
    world.frames(1);
    EXPECT_TRUE(world.get("ESpikeImage2").activeSelf());
    world.seconds(5);
    EXPECT_EQ(world.label("Player2Text"), "Cave1");
    EXPECT_FALSE(world.get("ESpikeImage2").activeSelf());
}

// No frame is run before the checks, so the fire and the rock spikes must already be hidden when
// the scene has been created.
TEST(OpponentGear, TheFireSitsOutEveryLevelButTheDuel) {
    for (const char* level : {"Lab1", "Survival", ""}) {
        FixtureWorld world("fight.json", {{"WhichLevel", level}});
        EXPECT_FALSE(world.get("EnemyFire").activeSelf()) << level;
        EXPECT_FALSE(world.get("ESpikeImage2").activeSelf()) << level;
    }
}

struct PushCase {
    const char* costume;
    float pushed;
};

class FireTouch : public ::testing::TestWithParam<PushCase> {};

// Creation leaves the marker's value at -10, so it is set to 0 before the touch and then reads as
// the push itself. The clip must be heard exactly once for the one touch.
TEST_P(FireTouch, PushesTheOpponentsMarkerByThePlayersCostume) {
    FixtureWorld world(
        "fight.json",
        {{"WhichLevel", "Fight"}, {"PlayerText", GetParam().costume}, {"SoundText", "1"}});
    world.frames(1);
    FightEnemyWinScript::BeatPlayer = 0;
    world.touch("EnemyFire", "Player");
    EXPECT_FLOAT_EQ(FightEnemyWinScript::BeatPlayer, GetParam().pushed);
    // Kept in a variable so that begin() and end() below belong to the same container.
    auto played = world.soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "ZapC1"), 1);
}

// The push grows from 6 for "Cave2" to 20 for "Lab1". An empty costume text gets the full 20 as
// well, so a missing name costs the most.
INSTANTIATE_TEST_SUITE_P(Costumes, FireTouch,
                         ::testing::Values(PushCase{"Cave2", 6}, PushCase{"Hood", 7},
                                           PushCase{"Rock", 8}, PushCase{"Snow2", 10},
                                           PushCase{"Lab2", 12}, PushCase{"Cave1", 14},
                                           PushCase{"FireP", 16}, PushCase{"Snow1", 18},
                                           PushCase{"Lab1", 20}, PushCase{"Player1", 20},
                                           PushCase{"", 20}));

TEST(FireTouch, PassesThroughAShieldedPlayerAndAnythingButThePlayer) {
    FixtureWorld world("fight.json",
                       {{"WhichLevel", "Fight"}, {"ShieldText", "invincible"}, {"SoundText", "1"}});
    world.frames(1);
    FightEnemyWinScript::BeatPlayer = 0;
    world.touch("EnemyFire", "Player");
    // The shield is taken down before the other tags are tried; otherwise it could be the reason
    // that they do nothing. The value stays at 0 through all three touches, so one check at the
    // end covers them.
    world.get("ShieldText").setText("");
    world.touch("EnemyFire", "Head");
    world.touch("EnemyFire", "Respawn");
    EXPECT_FLOAT_EQ(FightEnemyWinScript::BeatPlayer, 0);
    auto played = world.soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "ZapC1"), 0);
}

} // namespace
