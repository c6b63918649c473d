// The game-over screen.
#include "game/progress/ProgressWorld.hpp"

using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Starts the game-over scene with the sound gate open or closed and checks its sound, its image
// and the "GameOverText" it holds at "1".
struct OverWorld : FixtureWorld {
    explicit OverWorld(const char* sound = "1") {
        std::string scene = fixture("gameover.json");
        // The text replaced is 11 characters long, and the first match in the fixture has to be
        // the sound gate. Without a match, replace throws std::out_of_range.
        scene.replace(scene.find("\"text\": \"1\""), 11,
                      std::string("\"text\": \"") + sound + "\"");
        useScene(4, scene);
        start(4);
    }
};

TEST(GameOverScreen, PlaysFailHidesItsImageAndHoldsGameOver) {
    OverWorld world;
    EXPECT_EQ(world.soundsPlayed(), std::vector<std::string>{"Fail"});
    EXPECT_FALSE(world.active("HideImage"));
    EXPECT_FALSE(world.active("AdPanel"));
    world.get("GameOverText").setText("");
    // One frame is enough to write the blanked label back.
    world.frames(1);
    EXPECT_EQ(world.label("GameOverText"), "1");
}

TEST(GameOverScreen, IsSilentWithTheSoundGateClosed) {
    OverWorld world("0");
    world.seconds(1);
    EXPECT_TRUE(world.soundsPlayed().empty());
    EXPECT_EQ(world.label("GameOverText"), "1");
}

TEST(GameOverScreen, ClearTextShowsTheImageAndChangesNoText) {
    OverWorld world;
    world.call("GameOverScript", "ClearText");
    // A second call must leave the image shown, so the operation may not toggle it.
    world.call("GameOverScript", "ClearText");
    EXPECT_TRUE(world.active("HideImage"));
    EXPECT_EQ(world.label("GameOverText"), "1");
}

} // namespace
