// Crystals, which count towards the crystal levels' target, and bombs, which only flash.
#include "FixtureScene.hpp"
#include "game/enemies/CrystalCoinsScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using fixtures::FixtureWorld;
using game::CrystalCoinsScript;

namespace {

// Checks crystals and bombs by touching them with tagged boxes and reading the counter, the
// sprites, the log and the clips played. Crystal pickups count CrystalCoinsScript::CrystalScore
// down from 100, or from a target set by one of the PlayCGame operations, and the last one loads
// scene 3 and puts the counter back to 100. That counter is static, so it outlives a scene change.
// Bombs leave it alone and only swap their sprite for a moment. Where exact timing matters, the
// tests place the box by hand, because touch() runs two frames.
int heard(const support::World& world, const std::string& clip) {
    auto played = world.soundsPlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

struct TargetCase {
    const char* operation;
    int target;
};

class CrystalTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CrystalTarget, TheLastPickupWinsFromThePickupItself) {
    FixtureWorld world("pickups.json", {{"SoundText", "1"}});
    ASSERT_TRUE(world.call("CrystalCoinsScript", GetParam().operation));
    ASSERT_EQ(CrystalCoinsScript::CrystalScore, GetParam().target);
    // Leaves exactly one pickup to go: with a target of 5 it takes four, and the counter reads 4,
    // 3, 2, 1.
    for (int left = GetParam().target - 1; left > 0; --left) {
        world.touch("Crystal", "Player");
        // A taken crystal is away for 3 s, so the next touch on the same one has to wait until it
        // is back.
        world.seconds(3.1);
        ASSERT_EQ(CrystalCoinsScript::CrystalScore, left);
        ASSERT_EQ(world.label("ScoreText3"), std::to_string(left));
    }
    engine::Object& toucher = world.get("Touch");
    toucher.tag = "Respawn";
    toucher.position = world.get("Crystal2").worldPosition();
    world.frames(1); // the pickup at this frame's physics step; the load at its end
    EXPECT_EQ(world.sceneIndex(), 3);
    EXPECT_EQ(CrystalCoinsScript::CrystalScore, 100);
}

INSTANTIATE_TEST_SUITE_P(Targets, CrystalTarget,
                         ::testing::Values(TargetCase{"PlayCGame10", 5},
                                           TargetCase{"PlayCGame15", 5},
                                           TargetCase{"PlayCGame20", 7}));

// The scene holds only Result, so the operation has to work through the class alone, without an
// instance to run on.
TEST(Crystal, RestartSetsTheTargetBackAndNeedsNoCrystalInTheScene) {
    support::World world;
    world.useScene(1, fixtures::resultScene);
    world.start(1);
    CrystalCoinsScript::CrystalScore = 3;
    ASSERT_TRUE(world.call("CrystalCoinsScript", "RestartCrystalScore"));
    EXPECT_EQ(CrystalCoinsScript::CrystalScore, 100);
}

struct PickupCase {
    const char* tag;
    bool counts;
};

// Every case starts from a counter of 100 in its own world, so one pickup leaves 99. The tag
// Cryst, an unlisted one and an empty one must neither count nor ring.
TEST(Crystal, ThePlayerAShotAndTheUltimatePowerAllCountAlike) {
    for (const PickupCase& c :
         {PickupCase{"Player", true}, PickupCase{"Respawn", true}, PickupCase{"Finish", true},
          PickupCase{"PowerU", true}, PickupCase{"Head", false}, PickupCase{"Cryst", false},
          PickupCase{"", false}}) {
        FixtureWorld world("pickups.json", {{"SoundText", "1"}});
        world.touch("Crystal", c.tag);
        EXPECT_EQ(CrystalCoinsScript::CrystalScore, c.counts ? 99 : 100) << c.tag;
        EXPECT_EQ(heard(world, "Coins"), c.counts ? 1 : 0) << c.tag;
    }
}

// The bomb differs here: with the same "0" in SoundText its explosion stays silent.
TEST(Crystal, RingsEvenWithEffectsTurnedOff) {
    FixtureWorld world("pickups.json", {{"SoundText", "0"}});
    world.touch("Crystal", "Player");
    EXPECT_EQ(heard(world, "Coins"), 1);
}

TEST(Crystal, IsGoneFromAMomentAfterThePickupUntilThreeSecondsAfterIt) {
    FixtureWorld world("pickups.json", {});
    engine::Object& crystal = world.get("Crystal");
    engine::Object& toucher = world.get("Touch");
    toucher.tag = "Player";
    toucher.position = crystal.worldPosition();
    world.frames(1); // taken at 1/60 s
    toucher.position = {-40, -40};
    EXPECT_TRUE(crystal.activeSelf());
    // 3 frames are 0.05 s, so at frame 4 the crystal is hidden, while in the pickup's own frame it
    // was still shown.
    world.frames(3); // past 0.05 s after the pickup
    EXPECT_FALSE(crystal.activeSelf());
    // Brings the total to frame 180. The pickup was in frame 1, so its 3 s, or 180 frames, end at
    // frame 181.
    world.frames(180 - 4);
    EXPECT_FALSE(crystal.activeSelf());
    world.frames(1);
    EXPECT_TRUE(crystal.activeSelf());
    world.touch("Crystal", "Player");
    EXPECT_EQ(CrystalCoinsScript::CrystalScore, 98) << "the same crystal can be taken again";
}

// The crystal stays active for 0.05 s after a pickup, so two boxes in the same physics step both
// count: 100 becomes 98, with one ring for each.
TEST(Crystal, SeveralTouchesInOneMomentEachCount) {
    FixtureWorld world("pickups.json", {});
    for (const char* box : {"Touch", "Touch2"}) {
        world.get(box).tag = "Respawn";
        world.get(box).position = world.get("Crystal").worldPosition();
    }
    world.frames(1);
    EXPECT_EQ(CrystalCoinsScript::CrystalScore, 98);
    EXPECT_EQ(heard(world, "Coins"), 2);
}

TEST(Crystal, ALostLevelKeepsTheCounter) {
    FixtureWorld world("pickups.json", {});
    world.call("CrystalCoinsScript", "PlayCGame20");
    world.touch("Crystal", "Player");
    // Goes to scene 4 and back to scene 2. The target of 7 less one pickup must still read 6, both
    // in the counter and on the label of the newly loaded scene.
    world.engine->requestLoad(4);
    world.frames(1);
    world.engine->requestLoad(2);
    world.frames(1);
    EXPECT_EQ(CrystalCoinsScript::CrystalScore, 6);
    EXPECT_EQ(world.label("ScoreText3"), "6");
}

// Blast and explosion are separate, since with SoundText at "0" a shot still changes the sprite
// but plays no clip.
struct BlastCase {
    const char* tag;
    const char* soundText;
    bool blasts;
    int explosions;
};

class BombBlast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(BombBlast, FlashesForAMomentOnAShot) {
    const BlastCase& c = GetParam();
    FixtureWorld world("pickups.json", {{"SoundText", c.soundText}});
    engine::Object& bomb = world.get("Bomb");
    EXPECT_EQ(bomb.sprite, "bomb_rest") << "at rest from creation";
    engine::Object& toucher = world.get("Touch");
    toucher.tag = c.tag;
    toucher.position = bomb.worldPosition();
    world.frames(1);
    toucher.position = {-40, -40};
    EXPECT_EQ(bomb.sprite, c.blasts ? "bomb_blast" : "bomb_rest");
    EXPECT_EQ(heard(world, "Explosion"), c.explosions);
    // 0.05 s after the blast the bomb is back at rest. Unlike a taken crystal, it stays active.
    world.frames(3);
    EXPECT_EQ(bomb.sprite, "bomb_rest");
    EXPECT_TRUE(bomb.activeSelf());
    // This line is logged when the sound label or the audio source is missing, and the fixture has
    // both.
    EXPECT_FALSE(world.logged("hehehe"));
}

// Only the tags Respawn and Finish set off a bomb; Player and PowerU, which do collect crystals,
// leave it at rest.
INSTANTIATE_TEST_SUITE_P(Tags, BombBlast,
                         ::testing::Values(BlastCase{"Respawn", "1", true, 1},
                                           BlastCase{"Finish", "1", true, 1},
                                           BlastCase{"Finish", "0", true, 0},
                                           BlastCase{"PowerU", "1", false, 0},
                                           BlastCase{"Player", "1", false, 0}));

// The text "(none)" makes the fixture leave out the SoundText object altogether, which is not the
// same as an empty text.
TEST(Bomb, WithoutASoundLabelItSaysSoAndStillBlasts) {
    FixtureWorld world("pickups.json", {{"SoundText", "(none)"}});
    engine::Object& toucher = world.get("Touch");
    toucher.tag = "Respawn";
    toucher.position = world.get("Bomb").worldPosition();
    world.frames(1);
    EXPECT_TRUE(world.logged("hehehe"));
    EXPECT_EQ(world.get("Bomb").sprite, "bomb_blast");
    EXPECT_EQ(heard(world, "Explosion"), 0);
}

TEST(Bomb, WithSoundOnAndNoAudioSourceItSaysSoAndStillBlasts) {
    support::World world;
    fixtures::hearEveryClip(world);
    // Built by hand so that the Bomb has no audio source. The box overlaps it from the start, so
    // the contact comes in the first frame, and with all clips registered a missing clip cannot be
    // the cause of the log line.
    world.useScene(2, R"({ "objects": [
      { "name": "SoundText", "text": "1" },
      { "name": "Touch", "tag": "Finish", "position": [3, 0], "trigger": { "size": [0.5, 0.5] } },
      { "name": "Bomb", "position": [3, 0], "trigger": { "size": [0.8, 0.8] },
        "components": [ { "class": "BoomScript",
                          "fields": { "Boom1": "bomb_blast", "Boom2": "bomb_rest" } } ] }
    ] })");
    world.start(2);
    world.frames(1);
    EXPECT_TRUE(world.logged("hehehe"));
    EXPECT_EQ(world.get("Bomb").sprite, "bomb_blast");
}

} // namespace
