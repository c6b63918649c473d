// The player's four shots: which fire with which costume, their looks, the flight and its
// stop, the crystal sound; and the fire board.
#include "FixtureScene.hpp"

#include "engine/Registry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using fixtures::FixtureWorld;

namespace {

// Checks the four shots and the fire board in one fixture scene, by animator state, sprite, clips
// played and the number of calls waiting in the scheduler. The PlayerText label decides which
// shots fire and what they wear, and either the Right key or a direct call to a show operation
// fires them. A shot schedules its own stop half a second of game time ahead, so the tests count
// frames at 60 to the second. The board keeps one pulse call waiting in that same scheduler, and
// counts of pending calls have to allow for it. The last test reads the class registry instead of
// a running scene.
const std::array<const char*, 4> shots = {"Shot1", "Shot2", "Shot3", "Shot4"};
// The three arrays run in parallel: index i names a shot, its flying state and its idle state. The
// fires and looks of a CostumeCase use the same index, so the order has to stay the same in all of
// them.
const std::array<const char*, 4> fireStates = {"FireAnim", "FireAnim2", "FireAnim3", "FireAnim4"};
const std::array<const char*, 4> idleStates = {"FireIdleAnim", "FireIdleAnim2", "FireIdleAnim3",
                                               "FireIdleAnim4"};

// Firing and dressing are separate: with Player1 only Shot1 fires, yet all four shots wear
// shot_player1.
struct CostumeCase {
    const char* costume;
    std::array<bool, 4> fires;
    std::array<const char*, 4> looks; // "bomb_rest": the shot keeps the sprite it had
};

// GoogleTest prints a parameter through this operator, so a failing case shows its costume instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const CostumeCase& c) {
    return out << c.costume;
}

class ShotsByCostume : public ::testing::TestWithParam<CostumeCase> {};

TEST_P(ShotsByCostume, FireAndDressAsTheCostumeSays) {
    const CostumeCase& c = GetParam();
    FixtureWorld world("shots.json", {{"PlayerText", c.costume}});
    world.hold(engine::Key::Right);
    // One frame with the key down is enough to fire. The stops come 30 frames later, so the flying
    // states are still there to read after the release.
    world.frames(1);
    world.release(engine::Key::Right);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        engine::Object& shot = world.get(shots[i]);
        EXPECT_EQ(shot.animator->currentState(), c.fires[i] ? fireStates[i] : idleStates[i])
            << shots[i];
        EXPECT_EQ(shot.sprite, c.looks[i]) << shots[i];
    }
}

// Shot1 fires with every costume listed, even an unknown or empty one, which then leaves the
// sprites alone. A look can also go to a shot that does not fire, as Shot4 does with FireP. Snow2
// has no sprite of its own here and puts shot_snow1 on all four, while Snow1 puts it on Shot1
// only.
INSTANTIATE_TEST_SUITE_P(
    Costumes, ShotsByCostume,
    ::testing::Values(CostumeCase{"Player1",
                                  {true, false, false, false},
                                  {"shot_player1", "shot_player1", "shot_player1", "shot_player1"}},
                      CostumeCase{"Lab1",
                                  {true, false, false, false},
                                  {"shot_lab1", "shot_lab1", "shot_lab1", "shot_lab1"}},
                      CostumeCase{"Snow1",
                                  {true, false, false, false},
                                  {"shot_snow1", "bomb_rest", "bomb_rest", "bomb_rest"}},
                      CostumeCase{"FireP",
                                  {true, true, false, false},
                                  {"shot_firep", "shot_firep", "bomb_rest", "shot_firep"}},
                      CostumeCase{"Lab2",
                                  {true, true, false, false},
                                  {"shot_lab2", "shot_lab2", "shot_lab2", "shot_lab2"}},
                      CostumeCase{"Cave1",
                                  {true, true, false, false},
                                  {"shot_cave1", "shot_cave1", "shot_cave1", "shot_cave1"}},
                      CostumeCase{"Rock",
                                  {true, true, false, true},
                                  {"shot_rock", "shot_rock", "bomb_rest", "shot_rock"}},
                      CostumeCase{"Snow2",
                                  {true, true, true, false},
                                  {"shot_snow1", "shot_snow1", "shot_snow1", "shot_snow1"}},
                      CostumeCase{"Hood",
                                  {true, true, true, true},
                                  {"shot_hood", "shot_hood", "shot_hood", "shot_hood"}},
                      CostumeCase{"Cave2",
                                  {true, true, true, true},
                                  {"shot_cave2", "shot_cave2", "shot_cave2", "shot_cave2"}},
                      CostumeCase{"Random",
                                  {true, false, false, false},
                                  {"bomb_rest", "bomb_rest", "bomb_rest", "bomb_rest"}},
                      CostumeCase{"",
                                  {true, false, false, false},
                                  {"bomb_rest", "bomb_rest", "bomb_rest", "bomb_rest"}}));

TEST(PlayerShot, FliesForHalfASecondOfGameTimeThenIdlesAgain) {
    FixtureWorld world("shots.json", {{"PlayerText", "Player1"}});
    // Fires through the operation instead of the key, between two frames, so the half second
    // starts here and ends with the 30th frame of running time.
    ASSERT_TRUE(world.call("FireScript", "FireShow"));
    engine::Object& shot = world.get("Shot1");
    EXPECT_EQ(shot.animator->currentState(), "FireAnim");
    world.engine->setTimeScale(0);
    world.seconds(2);
    EXPECT_EQ(shot.animator->currentState(), "FireAnim") << "the stop waits on game time";
    world.engine->setTimeScale(1);
    // The 2 s of paused frames add nothing, so this is one frame short of the 30.
    world.frames(29);
    EXPECT_EQ(shot.animator->currentState(), "FireAnim");
    world.frames(1);
    EXPECT_EQ(shot.animator->currentState(), "FireIdleAnim");
}

// Player1 fires only Shot1, so each held frame adds exactly one stop. The stop of frame n runs in
// frame n + 30: after 60 frames those of frames 1 to 30 have run and those of frames 31 to 60 are
// waiting.
TEST(PlayerShot, HoldingRightFiresEveryFrameAndTheLastStopFollowsTheRelease) {
    FixtureWorld world("shots.json", {{"PlayerText", "Player1"}});
    const auto& scheduler = world.engine->scene().scheduler();
    world.hold(engine::Key::Right);
    world.seconds(1);
    world.release(engine::Key::Right);
    // The fire board's next pulse waits in the same scheduler and is there at every count.
    const std::size_t boardPulse = 1;
    EXPECT_EQ(scheduler.pendingCalls(), 30 + boardPulse) << "a stop for each of the last 30 frames";
    // Frame 89 has run the stops of frames 31 to 59; the one from frame 60 comes a frame later.
    world.frames(29);
    EXPECT_EQ(scheduler.pendingCalls(), 1 + boardPulse);
    world.frames(1);
    EXPECT_EQ(scheduler.pendingCalls(), boardPulse);
    EXPECT_EQ(world.get("Shot1").animator->currentState(), "FireIdleAnim");
}

TEST(PlayerShot, AVariantsShowDoesNothingForACostumeNotInItsList) {
    FixtureWorld world("shots.json", {{"PlayerText", "Snow1"}});
    // Taken as a baseline, so that calls already waiting, such as the board's pulse, do not
    // matter. A show that fires adds one stop to it.
    std::size_t pending = world.engine->scene().scheduler().pendingCalls();
    ASSERT_TRUE(world.call("FireScript1", "Fire2Show"));
    ASSERT_TRUE(world.call("FireScript2", "Fire3Show"));
    ASSERT_TRUE(world.call("FireScript3", "Fire4Show"));
    EXPECT_EQ(world.engine->scene().scheduler().pendingCalls(), pending);
    ASSERT_TRUE(world.call("FireScript", "FireShow"));
    EXPECT_EQ(world.engine->scene().scheduler().pendingCalls(), pending + 1);
}

TEST(PlayerShot, ACostumeSwitchChangesTheLookAtTheNextFrame) {
    FixtureWorld world("shots.json", {{"PlayerText", "Lab1"}});
    world.frames(1);
    // The look is read from the label during a frame, so right after the change the shot still
    // wears the old costume.
    world.get("PlayerText").setText("Cave2");
    EXPECT_EQ(world.get("Shot4").sprite, "shot_lab1");
    world.frames(1);
    EXPECT_EQ(world.get("Shot4").sprite, "shot_cave2");
}

struct ChimeCase {
    const char* soundText;
    int coins; // "Coins" heard when a crystal touches all four shots
};

// Shot1 stays silent on a crystal and the other three ring once each, which makes 3. An empty
// SoundText counts as sound off, just like "0".
TEST(PlayerShot, OnlyTheVariantsRingACrystalAndOnlyWithSoundOn) {
    for (const ChimeCase& c : {ChimeCase{"1", 3}, ChimeCase{"0", 0}, ChimeCase{"", 0}}) {
        FixtureWorld world("shots.json", {{"PlayerText", "Player1"}, {"SoundText", c.soundText}});
        world.frames(1);
        for (const char* shot : shots) {
            world.touch(shot, "Cryst");
        }
        // A contact with another tag must not ring, even on a shot that rings for crystals.
        world.touch("Shot2", "Enemy");
        auto played = world.soundsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Coins"), c.coins) << c.soundText;
        // The total is compared as well, so that a clip other than Coins would also fail the case.
        EXPECT_EQ(played.size(), static_cast<std::size_t>(c.coins)) << c.soundText;
    }
}

// The scale is 0.7 at 0.2 s, 0.8 at 0.3 s and 0.7 again at 0.4 s. Checking x twice and then y
// shows that both axes take part.
TEST(FireBoard, PulsesForAsLongAsTheSceneLives) {
    FixtureWorld world("shots.json", {});
    engine::Object& board = world.get("FireBoard");
    world.frames(12); // 0.2 s
    EXPECT_DOUBLE_EQ(board.scale.x, 0.7);
    world.frames(6);
    EXPECT_DOUBLE_EQ(board.scale.x, 0.8);
    world.frames(6);
    EXPECT_DOUBLE_EQ(board.scale.y, 0.7);
    world.seconds(10);
    // After more than 10 s of pulsing a single call is waiting, so each pulse schedules just one
    // successor. If one scheduled more, they would pile up.
    EXPECT_EQ(world.engine->scene().scheduler().pendingCalls(), 1u) << "one pulse call at a time";
}

TEST(FireBoard, ShowsInSurvivalWhateverTurnsItOffAndElsewhereOnlyWhenTurnedOn) {
    FixtureWorld survival("shots.json", {{"WhichLevel", "Survival"}});
    // Even in Survival the board starts transparent; it is shown during a frame, not at creation.
    EXPECT_EQ(survival.get("FireBoard").color.a, 0);
    // Turning it off does not last in Survival, because the next frame shows it again.
    survival.call("FireBoardScript", "FireBoardOff");
    survival.frames(1);
    EXPECT_EQ(survival.get("FireBoard").color.a, 1);

    FixtureWorld level("shots.json", {{"WhichLevel", "Lab1"}});
    // Several frames go by to show that outside Survival the board does not appear by itself.
    level.frames(5);
    EXPECT_EQ(level.get("FireBoard").color.a, 0);
    level.call("FireBoardScript", "FireBoardOn");
    level.frames(1);
    EXPECT_EQ(level.get("FireBoard").color.a, 1);
}

// Every shot takes FireStop and its sprite fields from the base shot's description: a field
// for each look it can take, none for a look it never wears.
TEST(ShotFields, EachShotTakesTheSpritesOfItsOwnLooksOnly) {
    struct Fields {
        const char* className;
        std::vector<const char*> sprites;
    };
    const std::vector<const char*> all = {"FLab2",  "FRock",  "FHood", "FFireP",  "FCave1",
                                          "FCave2", "FSnow1", "FLab1", "FPlayer1"};
    // FireScript2 has no FRock or FFireP, which fits the costume table: Rock and FireP leave Shot3
    // at bomb_rest while they dress the other three.
    const Fields shotFields[] = {
        {"FireScript", all},
        {"FireScript1", all},
        {"FireScript2", {"FLab2", "FHood", "FCave1", "FCave2", "FSnow1", "FLab1", "FPlayer1"}},
        {"FireScript3", all},
    };
    for (const Fields& shot : shotFields) {
        const engine::ClassInfo* info = engine::Registry::instance().find(shot.className);
        // Has to be an ASSERT, since the lines below dereference info and must not run when the
        // class is not registered.
        ASSERT_NE(info, nullptr) << shot.className;
        EXPECT_NE(info->operation("FireStop"), nullptr) << shot.className;
        // Goes through the full list for every class, so a field that should not be there fails as
        // surely as one that is missing.
        for (const char* sprite : all) {
            const bool expected =
                std::find(shot.sprites.begin(), shot.sprites.end(), sprite) != shot.sprites.end();
            const engine::FieldInfo* field = info->field(sprite);
            EXPECT_EQ(field != nullptr, expected) << shot.className << "." << sprite;
            // The EXPECT above does not stop the test, so a missing field still reaches this point
            // and must not be dereferenced.
            if (field != nullptr) {
                EXPECT_EQ(field->kind, engine::FieldKind::Sprite)
                    << shot.className << "." << sprite;
            }
        }
    }
}

} // namespace
