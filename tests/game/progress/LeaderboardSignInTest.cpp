// One sign-in per process from the main menu, the score posts and the leaderboard screen.
#include "ProgressWorld.hpp"

#include "game/progress/MainMenuScript.hpp"

using game::MainMenuScript;
using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Scene 1 is the menu under test and scene 2 an empty fixture, so loading 2 ends the menu without
// starting another one.
struct SignInWorld : FixtureWorld {
    SignInWorld() {
        useScene(1, fixture("menu-main.json"));
        useScene(2, fixture("empty.json"));
        start(1);
    }
    long signIns() const { return countRequests("leaderboard sign-in"); }
    // Leaves the menu after `seconds` and comes back.
    void stayThenLeave(double seconds) {
        // The parameter hides the inherited method of the same name, so this-> is needed to reach
        // it.
        this->seconds(seconds);
        load(2);
        load(1);
    }
};

// Both expected counts are running totals since the world began, not requests per visit.
struct VisitCase {
    const char* name;
    double firstStay;
    long signInsAfterFirst;
    long signInsAfterSecondVisit;
};

class SignIn : public testing::TestWithParam<VisitCase> {};

TEST_P(SignIn, IsAskedForOncePerProcessUnlessTheFirstMenuIsLeftEarly) {
    SignInWorld world;
    world.stayThenLeave(GetParam().firstStay);
    EXPECT_EQ(world.signIns(), GetParam().signInsAfterFirst);
    world.stayThenLeave(3.5);
    EXPECT_EQ(world.signIns(), GetParam().signInsAfterSecondVisit);
    // The third stay is compared with the second total again, so one further request would fail
    // here.
    world.stayThenLeave(3.5);
    EXPECT_EQ(world.signIns(), GetParam().signInsAfterSecondVisit) << "never a third";
}

// The three stays bracket two moments. After 0.5 s nothing has been asked, so the second visit
// makes the first request (0, then 1). After 2 s the request is out but a return still asks again
// (1, then 2). After 3.5 s a return no longer asks (1, then 1).
INSTANTIATE_TEST_SUITE_P(FirstStays, SignIn,
                         testing::Values(VisitCase{"UnderOneSecond", 0.5, 0, 1},
                                         VisitCase{"TwoSeconds", 2.0, 1, 2},
                                         VisitCase{"OverThreeSeconds", 3.5, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SignIn, ConfiguresAndActivatesTheServiceThenLogsTheAnswer) {
    SignInWorld world;
    world.seconds(1.1);
    std::vector<std::string> expected{"leaderboard initialised", "leaderboard logging on",
                                      "leaderboard activated", "leaderboard sign-in"};
    std::vector<std::string> leaderboard;
    for (const auto& request : world.services->requests) {
        // rfind with position 0 is a prefix test, which drops the requests of other services.
        // Comparing the whole vector then checks order and number as well as content.
        if (request.rfind("leaderboard", 0) == 0) {
            leaderboard.push_back(request);
        }
    }
    EXPECT_EQ(leaderboard, expected);
    EXPECT_TRUE(world.logged("Logged In To " + world.services->serviceName()));
    EXPECT_EQ(MainMenuScript::Authentic, "yes");
    // This brings the menu to about 3.1 s, by which time the flag has gone from yes back to no.
    world.seconds(2);
    EXPECT_EQ(MainMenuScript::Authentic, "no");
}

TEST(SignIn, AFailedSignInIsLoggedAndNotRetried) {
    SignInWorld world;
    world.services->leaderboardSucceeds = false;
    world.seconds(3.5);
    EXPECT_TRUE(world.logged("Unable To Log In To " + world.services->serviceName()));
    EXPECT_EQ(world.signIns(), 1);
}

TEST(SignIn, AnAnswerAfterTheMenuIsGoneIsStillLogged) {
    SignInWorld world;
    // After 59 frames the request is still to come. The 60th frame both makes it and carries out
    // the scene change, so the answer arrives when the menu that asked no longer exists.
    world.frames(59);
    world.engine->requestLoad(2); // the menu ends with the frame that asks
    world.frames(1);
    ASSERT_EQ(world.signIns(), 1);
    ASSERT_EQ(world.sceneIndex(), 2);
    world.frames(2);
    EXPECT_TRUE(world.logged("Logged In To " + world.services->serviceName()));
}

TEST(Leaderboards, GoToLeaderBoardLogsThenAsksForTheScreen) {
    SignInWorld world;
    world.call("MainMenuScript", "GoToLeaderBoard");
    EXPECT_TRUE(world.logged("Going To LeaderBoard"));
    EXPECT_EQ(world.countRequests("leaderboard screen"), 1);
}

TEST(Leaderboards, PostsGoToTheBoardsOfTheSettingsWithTheirAnswersLogged) {
    SignInWorld world;
    world.settings.set("leaderboard.cave_hard", "caves-board");
    MainMenuScript::PostToCave(*world.engine, 3);
    // Four billion is above the 32-bit signed maximum of 2147483647, so a narrower score type
    // anywhere on the way would change the number in the request.
    MainMenuScript::PostToSurvival(*world.engine, 4000000000LL);
    // The switch is flipped between the second and third post, before any frame has run. Two
    // successes and one failure therefore require each post's outcome to be settled when it is
    // made, not when its answer is delivered.
    world.services->leaderboardSucceeds = false;
    MainMenuScript::PostToLab(*world.engine, 1);
    world.frames(2);
    EXPECT_EQ(world.countRequests("score 3 to caves-board"), 1);
    EXPECT_EQ(world.countRequests("score 4000000000 to board-survival-seconds"), 1);
    EXPECT_EQ(world.countRequests("score 1 to board-lab-hard-wins"), 1);
    EXPECT_EQ(world.countLogged("Posted New Score To LeaderBoard"), 2);
    EXPECT_EQ(world.countLogged("Unable To Post New Score To LeaderBoard"), 1);
}

} // namespace
