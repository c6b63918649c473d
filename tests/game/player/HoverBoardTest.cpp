// The hover board: the ultimate power's cycle, its burst and the background flash, the
// shield control in the arenas that forbid it, the board of each costume.
#include "RunWorld.hpp"

#include "game/player/BackgroundScript.hpp"
#include "game/player/HoverBoardScript.hpp"
#include "game/player/PlayerScript.hpp"

#include <gtest/gtest.h>

using engine::Key;
using game::HoverBoardScript;
using playertest::RunWorld;

namespace {

// Follows the ultimate power through its cycle of waiting, ready and used, then checks the shield
// control by arena and the board by costume. The Ultimate tests share a run started in SetUp and
// read the power from the static UPowerOn and from the button's visibility, which must agree.
// Times are tested just before and just after each due moment, since calls fall on whole frames.
// The arena and board tests build their own worlds, because the labels or the stored costume have
// to be set up before or with the start of the run.
struct Ultimate : ::testing::Test {
    RunWorld world;
    void SetUp() override { world.startRun(); }
    bool ready() { return HoverBoardScript::UPowerOn == "on"; }
    bool buttonShown() { return world.get("UltimateButton").activeSelf(); }
};

// The wait is checked at 14.9 s and 15.1 s. The use at 15.1 s keeps the power on for one more
// second, and the next wait counts from the moment it goes off: 0.9 + 0.2 + 14.8 = 15.9 s after
// the click it is still off, and at 16.1 s, past 1 + 15, it is on again.
TEST_F(Ultimate, IsReadyFifteenSecondsAfterTheStartAndAfterEachUse) {
    EXPECT_EQ(HoverBoardScript::UPowerOn, "off");
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(world.get("UltiPower").activeSelf());
    world.seconds(14.9);
    EXPECT_FALSE(ready());
    world.seconds(0.2);
    EXPECT_TRUE(ready());
    EXPECT_TRUE(buttonShown());

    world.mark();
    ASSERT_TRUE(world.click("UltimateButton"));
    EXPECT_TRUE(world.get("UltiPower").activeSelf());
    // The click reaches both the board and the rider: six clips belong to the burst, and "Lazer"
    // is the shot of a rider with no stored costume. The order is part of the check.
    EXPECT_EQ(world.playedSinceMark(), (std::vector<std::string>{"Explosion", "Explosion", "Tada",
                                                                 "Zap", "ZapC1", "Spike", "Lazer"}))
        << "the burst, then the rider's shot";
    EXPECT_EQ(world.player().sprite, "player_player1_fire");
    world.seconds(0.9);
    EXPECT_TRUE(ready()) << "still on for a second after the use";
    EXPECT_TRUE(world.get("UltiPower").activeSelf());
    world.seconds(0.2);
    EXPECT_FALSE(ready());
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(world.get("UltiPower").activeSelf());
    world.seconds(14.8);
    EXPECT_FALSE(ready());
    world.seconds(0.2);
    EXPECT_TRUE(ready());
    EXPECT_TRUE(buttonShown());
}

// Each held frame fires again and queues its own hiding call a second later, and each hiding call
// queues a showing 15 s after that. The first hiding call ends the burst, so it alone decides when
// the power comes back.
TEST_F(Ultimate, HoldingPFiresEveryFrameForASecondThenWaitsFifteenSecondsFromTheFirst) {
    world.seconds(15.1);
    ASSERT_TRUE(ready());
    const int burstsBefore = world.played("Tada");
    world.hold(Key::P);
    int frames = 0;
    // The bound of 200 frames ends the loop if the power never goes off; the check for about 60
    // frames then fails instead of the test hanging.
    while (ready() && frames < 200) {
        world.frames(1);
        ++frames;
    }
    world.release(Key::P);
    const int bursts = world.played("Tada") - burstsBefore;
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(bursts, frames - 1)
        << "each frame while on, with all six sounds; the frame whose due call turns it off "
           "fires no more";
    // Each burst plays "Explosion" twice and "Tada" once, so the totals keep this ratio however
    // many frames fired.
    EXPECT_EQ(world.played("Explosion"), 2 * world.played("Tada"));
    EXPECT_FALSE(buttonShown());

    // Counted from the first hiding call, which ended the loop: 14.85 s is just short of the wait
    // and 15.05 s just past it. The presses spread over about a second, so the last showing is due
    // near 16 s, and the further 2 s run past it.
    world.seconds(14.85);
    EXPECT_FALSE(ready());
    world.seconds(0.2); // 15 s after the first hiding call
    EXPECT_TRUE(ready());
    world.seconds(2.0); // the later hiding calls have all run; their showings changed nothing
    EXPECT_TRUE(ready());
    EXPECT_TRUE(buttonShown());
}

// Game time alone counts: 10 s before the pause and 4.9 s after it make 14.9 s, still too early,
// and 0.2 s more pass the mark. The 30 s in the pause add nothing.
TEST_F(Ultimate, PauseHoldsTheWait) {
    world.seconds(10);
    ASSERT_TRUE(world.click("PauseButton"));
    world.seconds(30);
    EXPECT_FALSE(ready());
    ASSERT_TRUE(world.click("ResumeButton"));
    world.seconds(4.9);
    EXPECT_FALSE(ready());
    world.seconds(0.2);
    EXPECT_TRUE(ready());
}

// The gate stops the clips only; the blast must still appear, as it is what acts in play.
TEST_F(Ultimate, BurstIsSilentWithTheSoundGateClosed) {
    world.seconds(15.1);
    world.get("SoundText").setText("0");
    world.mark();
    world.call("HoverBoardScript", "UltimatePower");
    EXPECT_TRUE(world.playedSinceMark().empty());
    EXPECT_TRUE(world.get("UltiPower").activeSelf());
}

TEST_F(Ultimate, FlashDarkensLightensDarkensAndEndsOnTheWorldTint) {
    world.rig({4}); // the level's tint: 0.9, 0.9, 0.1
    world.frames(1);
    // A reference to the live object, so every later read sees the colour of that moment.
    const engine::Object& background = world.background();
    EXPECT_NEAR(background.color.b, 0.1, 1e-6);
    world.call("BackgroundScript", "UltimatePower1");
    std::vector<double> reds;
    // Each reading is taken before its wait, so the samples fall at 0, 0.3, 0.6 and 0.9 s after
    // the call. The last one must equal the level's own red of 0.9, not plain white.
    for (int step = 0; step < 4; ++step) {
        reds.push_back(background.color.r);
        world.seconds(0.3);
    }
    EXPECT_NEAR(reds[0], 0.2, 1e-6);
    EXPECT_NEAR(reds[1], 1.0, 1e-6);
    EXPECT_NEAR(reds[2], 0.2, 1e-6);
    EXPECT_NEAR(reds[3], 0.9, 1e-6);
    EXPECT_NEAR(background.color.g, 0.9, 1e-6);
    EXPECT_NEAR(background.color.b, 0.1, 1e-6);
    EXPECT_EQ(background.color.a, 1);
}

// Reaches the flash through the key, where the test above calls it directly; 0.2 is the red of its
// first dark step.
TEST_F(Ultimate, PWhileReadyAlsoStartsTheFlash) {
    world.seconds(15.1);
    world.tap(Key::P);
    EXPECT_NEAR(world.background().color.r, 0.2, 1e-6);
}

struct ArenaCase {
    const char* arena;
    bool shieldShown;
};

class Arenas : public ::testing::TestWithParam<ArenaCase> {};

// WhichLevel is the same for every row, so only the arena label can make the difference. The
// control is then switched on by hand, to show that the hiding is repeated each frame and not done
// once at the start.
TEST_P(Arenas, HideTheShieldControlInTheSnowAndCaveArenas) {
    RunWorld world;
    world.startRun({{"FightLevelText", GetParam().arena}, {"WhichLevel", "Lab2"}});
    world.frames(1);
    EXPECT_EQ(world.get("Shield").activeSelf(), GetParam().shieldShown);
    world.get("Shield").setActive(true);
    world.frames(1);
    EXPECT_EQ(world.get("Shield").activeSelf(), GetParam().shieldShown) << "every frame";
}

INSTANTIATE_TEST_SUITE_P(FightLevels, Arenas,
                         ::testing::Values(ArenaCase{"Snow", false}, ArenaCase{"Cave", false},
                                           ArenaCase{"Lab", true}, ArenaCase{"Train", true},
                                           ArenaCase{"", true}),
                         [](const auto& info) {
                             return std::string(playertest::caseName(info.param.arena));
                         });

// The order of the pairs matters: "Random" and the empty code come right after Snow2, and "Dragon"
// after Cave1, so the board they are expected to keep is the one set just before them. Moving a
// row changes what the next ones should show.
TEST(Boards, FollowTheCostumeLabelAndKeepTheBoardForCodesWithoutOne) {
    RunWorld world;
    world.store->setString("PlayerCustume", "Rock");
    world.startRun();
    world.frames(1);
    EXPECT_EQ(world.board().sprite, "board_rock");
    const std::vector<std::pair<const char*, const char*>> boards = {
        {"Snow2", "board_snow2"}, {"Random", "board_snow2"}, {"", "board_snow2"},
        {"Cave1", "board_cave1"}, {"Dragon", "board_cave1"}, {"Hood", "board_hood"}};
    for (const auto& [costume, board] : boards) {
        game::PlayerScript::PlayerCustume = costume;
        // The board follows the static costume in a frame, not at the assignment.
        world.frames(1);
        EXPECT_EQ(world.board().sprite, board) << costume;
    }
}

TEST(Boards, CrystalContactPlaysCoinsUnderTheSoundGate) {
    RunWorld world;
    world.startRun();
    engine::Object crystal(world.engine->scene(), 9999, "Crystal");
    crystal.tag = "Cryst";
    world.mark();
    // The contact is handed over directly, so the crystal needs neither an area nor a place near
    // the board; its tag is what counts.
    world.component<HoverBoardScript>("HoverBoard").OnTriggerEnter(crystal);
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Coins"});
}

} // namespace
