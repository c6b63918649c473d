// How each costume looks and sounds through the rider's actions: one row per costume.
#include "RunWorld.hpp"

#include "game/player/PlayerScript.hpp"

#include <gtest/gtest.h>

using game::PlayerScript;
using playertest::RunWorld;

namespace {

// Puts every costume row through the same four checks in the running play scene and compares
// sprites, animation states and clip names with the row. The fixture stores the row's code before
// the run starts, so the rider is created already wearing it, and each test then calls the rider's
// methods directly, without buttons or keys. Simulated time moves just when a test asks for frames
// or seconds, and a mark splits the sounds of the action from the earlier ones.
struct Jump {
    int draw; // 0: the costume jumps without a draw
    const char* sprite;
    const char* state;
    bool jumpSoundAgain; // "Jump" once more half a second in
};

// Rows fill these fields by position and most are plain strings, so two swapped sprites would
// still compile and show up only as a failing test.
struct CostumeCase {
    const char* code;
    const char* standing;
    const char* fast;         // PlayerFast
    const char* standingFast; // the stand while the fast flag is up
    const char* firing;
    std::vector<std::string> shotSounds;
    std::vector<Jump> jumps;
    const char* board; // "" keeps the authored board
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CostumeCase. It names the row in failure messages, with "(none)" for the empty code, which would
// otherwise print as nothing.
void PrintTo(const CostumeCase& c, std::ostream* out) {
    *out << (*c.code ? c.code : "(none)");
}

// Shared by the Player1 row and the three rows at the end that borrow its look, so a renamed
// sprite changes in one place.
const char* p1 = "player_player1_stand";
const char* p1a = "player_player1_jump";
const char* p1b = "player_player1_fire";

const std::vector<CostumeCase> costumes = {
    {"Player1",
     p1,
     p1a,
     p1a,
     p1b,
     {"Lazer"},
     {{0, p1a, "PlayerAnimation", false}},
     "board_player1"},
    {"FireP",
     "player_firep_stand",
     "player_firep_jump",
     "player_firep_jump",
     "player_firep_fire",
     {"Wind"},
     {{0, "player_firep_jump", "PlayerAnimation2", false}},
     "board_firep"},
    {"Rock",
     "player_rock_stand",
     "player_rock_jump",
     "player_rock_jump",
     "player_rock_jump",
     {"RockSound"},
     {{1, "player_rock_jump", "PlayerAnimation", false},
      {2, "player_rock_jump", "PlayerAnimation3", false}},
     "board_rock"},
    {"Hood",
     "player_hood_stand",
     "player_hood_stand",
     "player_hood_stand",
     "player_hood_stand",
     {"Explosion"},
     {{0, "player_hood_jump", "PlayerAnimation", false}},
     "board_hood"},
    {"Lab1",
     "player_lab1_stand",
     "player_lab1_jump",
     "player_lab1_jump",
     "player_lab1_fire",
     {"Zap"},
     {{1, "player_lab1_jump", "PlayerAnimation", false},
      {2, "player_lab1_stand", "PlayerAnimation2", false}},
     "board_lab1"},
    {"Lab2",
     "player_lab2_stand",
     "player_lab2_jump",
     "player_lab2_jump",
     "player_lab2_fire",
     {"Zap"},
     {{1, "player_lab2_jump", "PlayerAnimation", false},
      {2, "player_lab2_stand", "PlayerAnimation2", false}},
     "board_lab2"},
    {"Snow1",
     "player_snow1_stand",
     "player_snow1_jump",
     "player_snow1_jump",
     "player_snow1_fire",
     {"Spike"},
     {{0, "player_snow1_jump", "PlayerAnimation", false}},
     "board_snow1"},
    {"Snow2",
     "player_snow2_stand",
     "player_snow2_jump",
     "player_snow2_jump",
     "player_snow2_fire",
     {"Spike", "Shoot"},
     {{0, "player_snow2_jump", "PlayerAnimation3", true}},
     "board_snow2"},
    {"Cave1",
     "player_cave1_stand",
     "player_cave1_jump",
     "player_cave1_jump",
     "player_cave1_fire",
     {"Shoot"},
     {{1, "player_cave1_jump", "PlayerAnimation", false},
      {2, "player_cave1_stand", "PlayerAnimation2", false},
      {3, "player_cave1_jump", "PlayerAnimation3", true}},
     "board_cave1"},
    {"Cave2",
     "player_cave2_stand",
     "player_cave2_jump",
     "player_cave2_jump",
     "player_cave2_fire",
     {"Explosion"},
     {{1, "player_cave2_jump", "PlayerAnimation", false},
      {2, "player_cave2_jump", "PlayerAnimation2", false}},
     "board_cave2"},
    // No look of their own: the first costume's, and a stand that ignores the fast flag.
    {"Random", p1, p1a, p1, p1b, {"Lazer"}, {{0, p1a, "PlayerAnimation", false}}, ""},
    {"", p1, p1a, p1, p1b, {"Lazer"}, {{0, p1a, "PlayerAnimation", false}}, ""},
    {"Zombie", p1, p1a, p1, p1b, {"Lazer"}, {{0, p1a, "PlayerAnimation", false}}, ""},
};

// GoogleTest builds a new fixture for each test and row, so every check starts in its own world,
// and no jump or shot carries over from another test.
class CostumeLooks : public ::testing::TestWithParam<CostumeCase> {
  protected:
    RunWorld world;
    // The code must be stored before startRun, because the first sprite check comes with no frame
    // in between. For the empty code nothing is stored at all, which covers a player who has never
    // chosen a costume.
    void SetUp() override {
        if (*GetParam().code) {
            world.store->setString("PlayerCustume", GetParam().code);
        }
        world.startRun();
    }
    PlayerScript& rider() { return world.component<PlayerScript>("Player"); }
};

// The sprite is read before the first frame, so it must already be right at creation; the label
// and the board are given one frame to follow. A row with an empty board expects "board_player1",
// the board the scene starts with.
TEST_P(CostumeLooks, StandsAndRidesItsBoardFromCreation) {
    const CostumeCase& c = GetParam();
    EXPECT_EQ(world.player().sprite, c.standing);
    world.frames(1);
    EXPECT_EQ(world.label("PlayerText"), c.code);
    EXPECT_EQ(world.board().sprite, *c.board ? c.board : "board_player1");
}

TEST_P(CostumeLooks, JumpsWithTheSpriteAndStateOfEachDraw) {
    const CostumeCase& c = GetParam();
    for (const Jump& jump : c.jumps) {
        SCOPED_TRACE(jump.draw);
        world.seconds(2); // the previous jump is over
        // Rigged after the wait and right before the jump, so nothing that draws during those two
        // seconds can use the number up.
        if (jump.draw != 0) {
            world.rig({jump.draw});
        }
        world.mark();
        rider().PlayerJump();
        // Shows that the jump took the rigged number. With draw 0 nothing was rigged, so there the
        // check holds in any case.
        EXPECT_EQ(world.engine->random().riggedLeft(), 0u);
        EXPECT_EQ(world.player().sprite, jump.sprite);
        EXPECT_EQ(world.animationState(), jump.state);
        // Just past the half second at which some jumps sound again, so a second "Jump" is in the
        // list by now, and one that should not come would be caught.
        world.seconds(0.6);
        std::vector<std::string> expected{"Jump"};
        if (jump.jumpSoundAgain) {
            expected.push_back("Jump");
        }
        EXPECT_EQ(world.playedSinceMark(), expected);
        // Now 1.8 s after the jump, past the return to the stand at 1.7 s.
        world.seconds(1.2);
        EXPECT_EQ(world.player().sprite, c.standing);
        EXPECT_EQ(world.animationState(), "PlayerIdleAnimation");
    }
}

// The sounds are compared as an ordered list: Snow2 must play "Spike" and then "Shoot", and an
// extra or missing clip fails too.
TEST_P(CostumeLooks, FiresWithItsSoundsAndSprite) {
    const CostumeCase& c = GetParam();
    world.frames(1);
    world.mark();
    rider().PlayerFire();
    EXPECT_EQ(world.playedSinceMark(), c.shotSounds);
    EXPECT_EQ(world.player().sprite, c.firing);
}

// No frame runs here, so each sprite comes straight from the call before it. The first
// PlayerStand2 runs with the fast flag up and the second after PlayerSlow has lowered it; the
// second is needed because slowing alone leaves the sprite as it was.
TEST_P(CostumeLooks, FastSpriteAndTheStandWhileFast) {
    const CostumeCase& c = GetParam();
    rider().PlayerFast();
    EXPECT_EQ(world.player().sprite, c.fast);
    rider().PlayerStand2();
    EXPECT_EQ(world.player().sprite, c.standingFast);
    rider().PlayerSlow();
    rider().PlayerStand2();
    EXPECT_EQ(world.player().sprite, c.standing);
}

INSTANTIATE_TEST_SUITE_P(Costumes, CostumeLooks, ::testing::ValuesIn(costumes),
                         [](const auto& info) {
                             // GoogleTest accepts only non-empty names of letters, digits and
                             // underscores, so the empty code could not serve as a test name as it
                             // stands.
                             return std::string(playertest::caseName(info.param.code));
                         });

} // namespace
