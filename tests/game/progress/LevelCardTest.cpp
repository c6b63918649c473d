// The real menu's level cards: what a card promises ("x 7") is what its level asks for.
#include "ProgressWorld.hpp"

#include "engine/StateDump.hpp"

using progress_test::FixtureWorld;

namespace {

// The one target counter a start filled: the others stay at their resting 100.
std::string filledCounter(const FixtureWorld& world) {
    // Returns the value as text, or an empty string if no counter was filled. A level whose target
    // was itself 100 would look unfilled here.
    std::string filled;
    for (const char* name : {"Enemy3Script.Enemy3Score", "Enemy2Script.Enemy2Score",
                             "CrystalCoinsScript.CrystalScore"}) {
        bool found = false;
        std::string value = engine::staticText(*world.engine, name, found);
        EXPECT_TRUE(found) << name;
        if (value != "100") {
            // The result must still be empty when a changed counter turns up, so a second one is
            // reported as a failure.
            EXPECT_EQ(filled, "") << "a start fills one counter only";
            filled = value;
        }
    }
    return filled;
}

struct Card {
    const char* world;
    const char* card;
};

class LevelCards : public testing::TestWithParam<Card> {};

TEST_P(LevelCards, CaptionShowsTheCountBothOfItsButtonsSet) {
    // A card has two buttons, the second named with a trailing b. A click leaves the menu, so each
    // button gets a world of its own.
    for (std::string button : {std::string(GetParam().card), std::string(GetParam().card) + "b"}) {
        FixtureWorld world;
        for (const char* key :
             {"LabEasy", "LabMedium", "IceEasy", "IceMedium", "CaveEasy", "CaveMedium"}) {
            world.store->setInt(key, 9); // every level open
        }
        world.start(1);
        world.frames(2);
        ASSERT_TRUE(world.click("PlayButton"));
        ASSERT_TRUE(world.click(GetParam().world));
        // The caption has to be read before the click, because the frame after it replaces the
        // menu with scene 2 and the label is gone.
        std::string caption = world.label(std::string(GetParam().card) + "GoalText");
        ASSERT_TRUE(world.click(button)) << button;
        world.frames(1);
        ASSERT_EQ(world.sceneIndex(), 2);
        // The counters are static fields, so they can be read after the menu scene has ended. A
        // counter of 7 must match the caption "x 7".
        EXPECT_EQ(caption, "x " + filledCounter(world)) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelCards,
    testing::Values(Card{"LabWorldButton", "LabLevel1"}, Card{"LabWorldButton", "Lab2"},
                    Card{"LabWorldButton", "Lab3"}, Card{"IceCaveWorldButton", "IceCaveLevel1"},
                    Card{"IceCaveWorldButton", "IceCave2"}, Card{"IceCaveWorldButton", "IceCave3"},
                    Card{"CaveWorldButton", "CaveLevel1"}, Card{"CaveWorldButton", "Cave2"},
                    Card{"CaveWorldButton", "Cave3"}),
    [](const auto& info) { return std::string(info.param.card); });

} // namespace
