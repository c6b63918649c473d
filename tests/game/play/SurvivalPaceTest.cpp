// The spiked ball crosses the view at the pace its class sets on it: 1.7 times its
// lane's own pace in survival, the lane's pace in a level.
#include "PlayCourse.hpp"

#include "engine/Animation.hpp"
#include "game/core/Labels.hpp"

#include <gtest/gtest.h>

using namespace playcourse;

namespace {

constexpr double leftAt = -12; // where the ball counts as gone on the left

// How long the lane's state takes, at speed 1, from appearing on the right to `leftAt`:
// between the key where it appears on the right and the next one, in a straight line.
double crossingSeconds(const engine::AnimationState& lane) {
    for (std::size_t i = 0; i + 1 < lane.position.size(); ++i) {
        const auto& from = lane.position[i];
        const auto& to = lane.position[i + 1];
        if (from.value.x > 10 && to.value.x < leftAt) {
            return (to.time - from.time) * (from.value.x - leftAt) / (from.value.x - to.value.x);
        }
    }
    ADD_FAILURE() << "no crossing in " << lane.name;
    return 0;
}

struct PaceCase {
    const char* course;
    double pace;
};

class SpikedPace : public testing::TestWithParam<PaceCase> {};

TEST_P(SpikedPace, TheBallCrossesAtItsClassesPace) {
    support::World world;
    startCourse(world, course(GetParam().course));
    engine::Object& lane = world.get("SpikedLane");
    const engine::Object& ball = world.get("SpikedBall");
    const double expected =
        crossingSeconds(*lane.animator->states.at(GetParam().course)) / GetParam().pace;
    int entered = -1;
    int left = -1;
    double lastX = ball.worldPosition().x;
    for (int frame = 0; frame < 60 * 30 && left < 0; ++frame) {
        game::setLabel(world.find("ShieldText"), "invincible");
        world.frames(1);
        const double x = ball.worldPosition().x;
        if (x > lastX + 5) {
            entered = frame; // back on the right
        } else if (entered >= 0 && x < leftAt) {
            left = frame;
        }
        lastX = x;
    }
    ASSERT_GE(entered, 0) << "the ball never came in";
    ASSERT_GE(left, 0) << "the ball never left";
    EXPECT_NEAR((left - entered) / 60.0, expected, 0.05) << GetParam().course;
}

INSTANTIATE_TEST_SUITE_P(Courses, SpikedPace,
                         testing::Values(PaceCase{"Survival", 1.7}, PaceCase{"Lab1", 1.0},
                                         PaceCase{"Cave2", 1.0}),
                         [](const auto& info) { return std::string(info.param.course); });

} // namespace
