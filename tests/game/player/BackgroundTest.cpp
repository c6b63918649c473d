// The background: the world's art, the random tint, and the mode clock of survival and
// fight mode with its world ranges.
#include "RunWorld.hpp"

#include "engine/Scene.hpp"
#include "game/player/BackgroundScript.hpp"

#include <gtest/gtest.h>

using game::BackgroundScript;
using playertest::RunWorld;

namespace {

// Drives the background through whole simulated runs and reads back its sprite, its colour and the
// labels it writes. A test picks labels with startRun, fixes the random draw with rig, steps
// frames, then compares. The draw is taken in the first frame, so rig has to come after startRun
// and before that frame. Tests of late clock values write Seco directly through this accessor and
// step one more frame, which spares them minutes of simulated play. The accessor throws if the
// object lacks the component, so the reference is valid as long as its world lives.
BackgroundScript& clockOf(RunWorld& world) {
    return world.component<BackgroundScript>("Background");
}

struct WorldArtCase {
    const char* world;
    const char* sprite;
};

class WorldArt : public ::testing::TestWithParam<WorldArtCase> {};

// The sprite is compared before any frame has run and again after one, so the art must be right
// from the moment the scene starts, and the first update must not replace it. "survive" is no
// world with art of its own: it shows the lab's.
TEST_P(WorldArt, ShowsTheArtOfTheWorldLabel) {
    RunWorld world;
    world.startRun({{"LevelText", GetParam().world}});
    EXPECT_EQ(world.background().sprite, GetParam().sprite);
    world.frames(1);
    EXPECT_EQ(world.background().sprite, GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldArt,
                         ::testing::Values(WorldArtCase{"lab", "bg_lab"},
                                           WorldArtCase{"icecave", "bg_icecave"},
                                           WorldArtCase{"cave", "bg_cave"},
                                           WorldArtCase{"survive", "bg_lab"}),
                         [](const auto& info) {
                             return std::string(playertest::caseName(info.param.world));
                         }); // authored

struct TintCase {
    int draw;
    engine::Color color;
};

class Tints : public ::testing::TestWithParam<TintCase> {};

// Draws 2 to 6 each have a colour, while 1 and 7 to 9 leave plain white. With draw 3 the
// background becomes (0.1, 0.5, 0.5), and the script's cnum1 and cnum3 hold the red 0.1 and the
// blue 0.5. The second look at red after 3 s catches a script that draws again in a later frame.
TEST_P(Tints, OneDrawAtTheStartTintsTheBackground) {
    RunWorld world;
    world.startRun();
    world.rig({GetParam().draw});
    world.frames(1);
    const engine::Color& color = world.background().color;
    const engine::Color& expected = GetParam().color;
    EXPECT_NEAR(color.r, expected.r, 1e-6);
    EXPECT_NEAR(color.g, expected.g, 1e-6);
    EXPECT_NEAR(color.b, expected.b, 1e-6);
    EXPECT_EQ(color.a, 1);
    BackgroundScript& clock = clockOf(world);
    EXPECT_NEAR(clock.cnum1, expected.r, 1e-6);
    EXPECT_NEAR(clock.cnum3, expected.b, 1e-6);
    world.seconds(3);
    EXPECT_NEAR(world.background().color.r, expected.r, 1e-6) << "drawn once";
}

INSTANTIATE_TEST_SUITE_P(
    Draws, Tints,
    ::testing::Values(TintCase{1, {1, 1, 1, 1}}, TintCase{2, {0.2, 0.2, 0.2, 1}},
                      TintCase{3, {0.1, 0.5, 0.5, 1}}, TintCase{4, {0.9, 0.9, 0.1, 1}},
                      TintCase{5, {0.5, 0.1, 0.7, 1}}, TintCase{6, {0.9, 0.3, 0.3, 1}},
                      TintCase{7, {1, 1, 1, 1}}, TintCase{8, {1, 1, 1, 1}},
                      TintCase{9, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string("Draw" + std::to_string(info.param.draw)); });

// Draw 8 gives white, so the colour a second after the call is the one the flash itself ends on,
// with no tint to confuse it. The comparison is exact: a fade that stops just short of 1 fails.
TEST(Tint, NoTintLeavesTheFlashEndingOnWhite) {
    RunWorld world;
    world.startRun();
    world.rig({8});
    world.frames(1);
    world.call("BackgroundScript", "UltimatePower1");
    world.seconds(1.0);
    EXPECT_EQ(world.background().color, (engine::Color{1, 1, 1, 1}));
}

// The flash's steps fall due before the frame's own colour is set, so in survival the
// range colour is all the player sees, as the flash never shows through.
TEST(Tint, SurvivalsRangeColourCoversTheUltimatesFlash) {
    RunWorld world;
    world.startRun({{"WhichLevel", "Survival"}, {"LevelText", "survive"}});
    world.rig({1}); // no tint
    // The clock's first step comes after 0.7 s, so one second is enough to bring it into the lab
    // range and have the range colour set before the flash starts.
    world.seconds(1);
    const engine::Color labColour{0.4, 0.7, 0.1, 1};
    ASSERT_EQ(world.background().color, labColour);
    world.call("BackgroundScript", "UltimatePower1");
    // These 60 frames are the same second within which the flash has ended in the test above, so
    // its whole length is watched. Checking only the last frame would miss a flash that showed
    // briefly.
    for (int frame = 0; frame < 60; ++frame) {
        world.frames(1);
        ASSERT_EQ(world.background().color, labColour) << "frame " << frame << " of the flash";
    }
}

// One frame of the clock at a chosen value, in a level with the range colours (the cave
// world's last level) and in one without.
struct RangeCase {
    int seco;
    const char* world; // "LevelText" after the frame
    const char* sprite;
    engine::Color color;
    int secoAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase. Without it a failing row would be printed as raw bytes instead of, say, "Seco 30000".
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << "Seco " << c.seco;
}

const engine::Color untouched{1, 1, 1, 1};

class ClockRanges : public ::testing::TestWithParam<RangeCase> {};

// The first frame uses up the draw, so whatever the second frame changes comes from the chosen
// clock value. With Seco 30001 both levels switch the label to "icecave" and the sprite to
// bg_icecave, but only Cave3 turns (0.1, 0.5, 0.5); Lab2 stays white. The run starts in "cave" so
// that a value outside the ranges shows up as an unchanged label.
TEST_P(ClockRanges, RewriteTheWorldArtAndColourOfTheirRange) {
    const RangeCase& c = GetParam();
    for (const char* level : {"Cave3", "Lab2"}) {
        SCOPED_TRACE(level);
        RunWorld world;
        world.startRun({{"WhichLevel", level}, {"LevelText", "cave"}});
        world.rig({1}); // no tint
        world.frames(1);
        clockOf(world).Seco = c.seco;
        world.frames(1);
        EXPECT_EQ(world.label("LevelText"), c.world);
        EXPECT_EQ(world.background().sprite, c.sprite);
        const engine::Color expected = std::string(level) == "Cave3" ? c.color : untouched;
        EXPECT_NEAR(world.background().color.r, expected.r, 1e-9);
        EXPECT_NEAR(world.background().color.g, expected.g, 1e-9);
        EXPECT_NEAR(world.background().color.b, expected.b, 1e-9);
        EXPECT_EQ(clockOf(world).Seco, c.secoAfter) << "no routine runs outside the two modes";
        EXPECT_EQ(world.label("CountingText"), std::to_string(c.secoAfter));
    }
}

// The ranges exclude both their ends: 30000, 90000, 180000 and 200000 belong to none. That is why
// 200000 still reads "cave", the starting label, although its neighbours on both sides give "lab".
// Above 200000 the frame still applies the lab's art and a colour, and then puts the clock back to
// 0.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ClockRanges,
    ::testing::Values(RangeCase{-5, "cave", "bg_cave", untouched, -5},
                      RangeCase{0, "cave", "bg_cave", untouched, 0},
                      RangeCase{1, "lab", "bg_lab", {0.4, 0.7, 0.1, 1}, 1},
                      RangeCase{29999, "lab", "bg_lab", {0.4, 0.7, 0.1, 1}, 29999},
                      RangeCase{30000, "cave", "bg_cave", untouched, 30000},
                      RangeCase{30001, "icecave", "bg_icecave", {0.1, 0.5, 0.5, 1}, 30001},
                      RangeCase{89999, "icecave", "bg_icecave", {0.1, 0.5, 0.5, 1}, 89999},
                      RangeCase{90000, "cave", "bg_cave", untouched, 90000},
                      RangeCase{90001, "cave", "bg_cave", {0.2, 0.2, 0.2, 1}, 90001},
                      RangeCase{179999, "cave", "bg_cave", {0.2, 0.2, 0.2, 1}, 179999},
                      RangeCase{180000, "cave", "bg_cave", untouched, 180000},
                      RangeCase{180001, "lab", "bg_lab", {0.5, 0.1, 0.7, 1}, 180001},
                      RangeCase{199999, "lab", "bg_lab", {0.5, 0.1, 0.7, 1}, 199999},
                      RangeCase{200000, "cave", "bg_cave", untouched, 200000},
                      RangeCase{200001, "lab", "bg_lab", {0.1, 0.5, 0.1, 1}, 0},
                      RangeCase{900000, "lab", "bg_lab", {0.1, 0.5, 0.1, 1}, 0}),
    [](const auto& info) {
        // Test names must be unique and caseName keeps only letters and digits, so the row for -5
        // loses its minus sign. A new row for 5 would get the same name.
        return std::string(playertest::caseName("Seco" + std::to_string(info.param.seco)));
    });

TEST(ModeClock, AnOrdinaryLevelNeverCountsNorRewritesTheWorld) {
    RunWorld world;
    world.startRun({{"WhichLevel", "Snow2"}, {"LevelText", "icecave"}});
    world.seconds(60);
    EXPECT_EQ(clockOf(world).Seco, 0);
    EXPECT_EQ(world.label("LevelText"), "icecave");
    EXPECT_EQ(world.label("CountingText"), "0");
    EXPECT_EQ(world.background().animator->speed, 1);
}

struct ModeCase {
    const char* level;
    double animationSpeed;
};

class ModeClocks : public ::testing::TestWithParam<ModeCase> {};

// Each frame adds a routine, and the earlier ones keep running. After 100 frames there are 100
// more than at creation; one more frame and ten paused ones make 111. The click itself runs no
// frame, or the last count would be off.
TEST_P(ModeClocks, StartOneMoreRoutineEveryFrameAndNeverStopOne) {
    RunWorld world;
    world.startRun({{"WhichLevel", GetParam().level}, {"LevelText", GetParam().level}});
    const auto& scheduler = world.engine->scene().scheduler();
    // Taken before the first frame, as that frame already adds a routine.
    const std::size_t atCreation = scheduler.liveRoutines(); // the music loop and one clock
    world.frames(100);
    EXPECT_EQ(scheduler.liveRoutines(), atCreation + 100);
    EXPECT_EQ(world.background().animator->speed, GetParam().animationSpeed);
    const int seco = clockOf(world).Seco;
    EXPECT_GT(seco, 0);
    world.frames(1);
    EXPECT_GT(clockOf(world).Seco, seco);
    EXPECT_EQ(world.label("CountingText"), std::to_string(clockOf(world).Seco))
        << "after the frame's routine steps";
    ASSERT_TRUE(world.click("PauseButton"));
    world.frames(10);
    EXPECT_EQ(scheduler.liveRoutines(), atCreation + 111) << "paused frames start them too";
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeClocks,
                         ::testing::Values(ModeCase{"Survival", 3}, ModeCase{"Fight", 4}),
                         [](const auto& info) {
                             return std::string(playertest::caseName(info.param.level));
                         });

// The clock grows with about the square of the time played; these are its world
// changes at 60 frames a second.
struct PhaseCase {
    double seconds;
    const char* world;
};

// Time is measured from the start of the run. The clock passes 30000 between 26 and 28 s and 90000
// between 45 and 47 s: three times the value takes only about 1.7 times as long, as the growing
// number of routines speeds it up. A change to the frame rate or to the routines' step moves all
// these times.
TEST(ModeClock, SurvivalCarriesTheRunThroughTheWorldsAndStartsOverAfter200000) {
    RunWorld world;
    world.startRun({{"WhichLevel", "Survival"}, {"LevelText", "survive"}});
    world.frames(1);
    EXPECT_EQ(world.label("LevelText"), "survive") << "the first step comes after 0.7 s";
    const std::vector<PhaseCase> phases = {{1, "lab"},      {26, "lab"},  {28, "icecave"},
                                           {45, "icecave"}, {47, "cave"}, {64, "cave"},
                                           {66, "lab"}};
    // One frame has already run, so the first wait is 1 - 1/60 s. Leaving it out would shift every
    // phase by a frame.
    double played = 1.0 / 60;
    for (const PhaseCase& phase : phases) {
        world.seconds(phase.seconds - played);
        played = phase.seconds;
        EXPECT_EQ(world.label("LevelText"), phase.world) << phase.seconds << " s";
    }
    // The display shows the clock after the frame's routine steps, and 0 again in the frame
    // those steps take it past 200000.
    int restarts = 0;
    // The phases end at 66 s, with the clock between 180000 and 200000, and these 6 s carry it
    // past the end. A shown value below the previous one marks a restart and must be exactly 0,
    // not a remainder.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const int before = clockOf(world).Seco;
        world.frames(1);
        const int shown = std::stoi(world.label("CountingText"));
        EXPECT_EQ(shown, clockOf(world).Seco);
        if (shown < before) {
            EXPECT_EQ(shown, 0);
            ++restarts;
        }
    }
    EXPECT_GE(restarts, 1);
}

// A window prepares the next world's art before the clock reaches it; the scene says which.
struct ArtAheadCase {
    const char* level;
    int seco;
    const char* asked; // empty: nothing asked for
};

// At 27500 the change at 30001 is 2501 away and its art is asked for; at 20000 it is 10001 away
// and nothing is. At 198500 a change is near too, but the lab's art is already on screen.
TEST(ModeClock, AsksForTheNextWorldsArtShortlyBeforeTheChange) {
    const std::vector<ArtAheadCase> cases = {
        {"Survival", 20000, ""},           // the change is far off
        {"Survival", 27500, "bg_icecave"}, // lab now, icecave from 30001
        {"Survival", 88000, "bg_cave"},    // icecave now, cave from 90001
        {"Survival", 178000, "bg_lab"},    // cave now, lab from 180001
        {"Survival", 198500, ""},          // lab again after 200000: already shown
        {"Fight", 28000, "bg_icecave"},    // fight's clock has the same worlds
        {"Snow2", 27500, ""},              // no mode clock: no world change coming
    };
    for (const ArtAheadCase& c : cases) {
        RunWorld world;
        world.startRun({{"WhichLevel", c.level}, {"LevelText", "icecave"}});
        world.frames(1);
        clockOf(world).Seco = c.seco;
        // This frame both brings the shown sprite in line with the new clock value and makes the
        // request, so the list is read after it.
        world.frames(1);
        const auto& soon = clockOf(world).scene().spritesSoon();
        if (std::string(c.asked).empty()) {
            EXPECT_TRUE(soon.empty()) << c.level << " at " << c.seco;
            continue;
        }
        // Stops the test here on a wrong count, since the lines below index the first entry.
        ASSERT_EQ(soon.size(), 1u) << c.level << " at " << c.seco;
        EXPECT_EQ(soon[0].first, c.asked) << c.level << " at " << c.seco;
        EXPECT_EQ(soon[0].second.size, world.background().worldBounds().size)
            << "the size it will be drawn at (the art scrolls)";
        EXPECT_NE(world.background().sprite, c.asked) << "not yet shown";
    }
}

// Fight's clock runs faster than survival's: it is in the ice cave after 10 s, where survival
// needs over 26. Draw 1 rules out a tint, so white means that no range colour was applied.
TEST(ModeClock, FightCyclesTheWorldsWithoutTheColours) {
    RunWorld world;
    world.startRun({{"WhichLevel", "Fight"}, {"LevelText", "fight"}});
    world.rig({1});
    world.frames(1);
    world.seconds(10);
    EXPECT_EQ(world.label("LevelText"), "icecave");
    EXPECT_EQ(world.background().sprite, "bg_icecave");
    EXPECT_EQ(world.background().color, (engine::Color{1, 1, 1, 1}));
    world.seconds(7);
    EXPECT_EQ(world.label("LevelText"), "cave");
}

// Draw 6 alone would give (0.9, 0.3, 0.3). After one second the lab range's 0.4 and 0.7 must have
// replaced it.
TEST(ModeClock, SurvivalColoursCoverTheTint) {
    RunWorld world;
    world.startRun({{"WhichLevel", "Survival"}, {"LevelText", "survive"}});
    world.rig({6});
    world.seconds(1);
    EXPECT_NEAR(world.background().color.r, 0.4, 1e-9);
    EXPECT_NEAR(world.background().color.g, 0.7, 1e-9);
}

// 5000 lies in the lab range, so a clock that kept it would have rewritten the label to "lab". The
// unchanged "icecave" shows that the value was dropped before it had any effect.
TEST(ModeClock, APositiveAuthoredStartIsReportedAndTheClockStartsAtZero) {
    RunWorld world;
    world.useScene(2, playertest::fixtureText("positive-clock.json"));
    world.start(2);
    world.frames(5);
    EXPECT_EQ(clockOf(world).Seco, 0);
    EXPECT_EQ(world.label("LevelText"), "icecave") << "an ordinary level keeps its world";
    EXPECT_TRUE(
        world.logged("BackgroundScript: the scene sets Seco to 5000; the mode clock starts at 0"));
}

} // namespace
