// A hit enemy is hidden and comes back 3 s later (4.25 s after the ultimate power for a
// walker, 4 s for the spiked ball) wherever its lane has carried it meanwhile. Every lane of
// every level must bring it back out of view or behind the rider, wherever it was hit.
//
// A lane moves the same whether its enemies are hit or not, so one undisturbed run of a
// course (the rider shielded) gives every enemy's place at every frame; every frame where
// the fire or the power could touch an enemy is a hit, and the place at the restore frame
// is where that hit brings it back. Real hits check that it does come back there.
#include "PlayCourse.hpp"

#include "engine/Animation.hpp"
#include "game/core/Labels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

using namespace playcourse;

namespace {

constexpr int framesPerSecond = 60;

// The lane time one course is watched for: the longest loop and the longest return.
constexpr int watchedFrames = 21 * framesPerSecond;
constexpr int returnMargin = 5 * framesPerSecond;

struct Track {
    Thing thing;
    std::vector<engine::Box> boxes; // per frame
    std::vector<bool> present;      // shown by its level (not hidden by its lane)
};

// The area one shot sweeps in its flight: its trigger box along every key of its fire state.
engine::Box sweptBox(const engine::Object& shot, const std::string& fireState) {
    const engine::AnimationState& flight = *shot.animator->states.at(fireState);
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const auto& key : flight.position) {
        const engine::Vec2 centre{key.value.x + shot.trigger->offset.x,
                                  key.value.y + shot.trigger->offset.y};
        left = std::min(left, centre.x - shot.trigger->size.x / 2);
        right = std::max(right, centre.x + shot.trigger->size.x / 2);
        bottom = std::min(bottom, centre.y - shot.trigger->size.y / 2);
        top = std::max(top, centre.y + shot.trigger->size.y / 2);
    }
    return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

struct Reach {
    std::vector<engine::Box> shots;
    engine::Box power;
};

Reach reachOf(const support::World& world) {
    Reach reach;
    for (auto [name, state] :
         std::vector<std::pair<const char*, const char*>>{{"PlayerShot", "FireAnim"},
                                                          {"PlayerShot2", "FireAnim2"},
                                                          {"PlayerShot3", "FireAnim3"},
                                                          {"PlayerShot4", "FireAnim4"}}) {
        reach.shots.push_back(sweptBox(world.get(name), state));
    }
    engine::Object& power = world.get("UltiPower");
    const bool wasActive = power.activeSelf();
    power.setActive(true);
    reach.power = power.worldBox();
    power.setActive(wasActive);
    return reach;
}

bool behind(const engine::Box& enemy, const std::vector<engine::Box>& rider) {
    for (const engine::Box& part : rider) {
        if (enemy.center.x + enemy.size.x / 2 >= part.center.x - part.size.x / 2) {
            return false;
        }
    }
    return true;
}

std::vector<Track> watch(support::World& world, int frames) {
    std::vector<Track> tracks;
    for (const Thing& thing : things(world)) {
        if (thing.kind != Kind::Crystal) {
            tracks.push_back({thing, {}, {}});
        }
    }
    for (int frame = 0; frame < frames && world.sceneIndex() == 2; ++frame) {
        game::setLabel(world.find("ShieldText"), "invincible");
        for (Track& track : tracks) {
            track.boxes.push_back(track.thing.object->worldBox());
            // nothing hits it in this run: hidden means its level has no place for it
            track.present.push_back(track.thing.object->activeInHierarchy());
        }
        world.frames(1);
    }
    return tracks;
}

// The seconds to its return after the contacts that can hide this kind of enemy, and
// whether the shots can hide it at all.
std::vector<double> returnsAfter(Kind kind, bool byShot) {
    switch (kind) {
    case Kind::Spiked:
        return byShot ? std::vector<double>{} : std::vector<double>{4};
    case Kind::Walker:
        return byShot ? std::vector<double>{3} : std::vector<double>{4.25};
    default:
        return {3};
    }
}

class LaneReturn : public testing::TestWithParam<Course> {};

TEST_P(LaneReturn, AHitEnemyComesBackOutOfViewOrBehindTheRider) {
    support::World world;
    startCourse(world, GetParam());
    const Reach reach = reachOf(world);
    const std::vector<engine::Box> rider = riderBoxes(world);
    std::vector<Track> tracks = watch(world, watchedFrames + returnMargin);
    ASSERT_EQ(world.sceneIndex(), 2);

    int hitsChecked = 0;
    int faultCount = 0;
    std::ostringstream faults;
    for (const Track& track : tracks) {
        for (int frame = 0; frame < watchedFrames; ++frame) {
            if (!track.present[frame]) {
                continue;
            }
            const engine::Box& box = track.boxes[frame];
            const bool shot = std::any_of(reach.shots.begin(), reach.shots.end(),
                                          [&](const engine::Box& s) { return s.overlaps(box); });
            for (bool byShot : {true, false}) {
                if (byShot ? !shot : !reach.power.overlaps(box)) {
                    continue;
                }
                for (double seconds : returnsAfter(track.thing.kind, byShot)) {
                    const int back = frame + static_cast<int>(seconds * framesPerSecond);
                    const engine::Box& there = track.boxes[back];
                    ++hitsChecked;
                    if (inView(there) && !behind(there, rider) && ++faultCount <= 5) {
                        faults << track.thing.object->name() << " hit by the "
                               << (byShot ? "fire" : "power") << " at x " << box.center.x
                               << " (frame " << frame << ") is back at x " << there.center.x
                               << "\n";
                    }
                }
            }
        }
    }
    EXPECT_GT(hitsChecked, 0) << "nothing can be hit in " << GetParam().name;
    EXPECT_EQ(faultCount, 0) << GetParam().name << ", the first ones:\n" << faults.str();
}

// The model above, checked by real hits: each enemy hit by the player's shot at the first
// frame the fire reaches it comes back where the undisturbed run had its lane.
TEST_P(LaneReturn, ARealHitComesBackWhereItsLaneIs) {
    support::World watched;
    startCourse(watched, GetParam());
    const Reach reach = reachOf(watched);
    const std::vector<Track> tracks = watch(watched, watchedFrames);

    std::map<std::string, int> hitFrame;
    for (const Track& track : tracks) {
        for (int frame = 0; frame + 4 * framesPerSecond < watchedFrames; ++frame) {
            if (track.present[frame] && track.thing.kind != Kind::Spiked &&
                reach.shots.front().overlaps(track.boxes[frame])) {
                hitFrame[track.thing.object->name()] = frame;
                break;
            }
        }
    }

    support::World world;
    startCourse(world, GetParam());
    engine::Object& shot = world.get("PlayerShot");
    std::map<std::string, int> comesBack;
    for (int frame = 0; frame < watchedFrames && world.sceneIndex() == 2; ++frame) {
        game::setLabel(world.find("ShieldText"), "invincible");
        for (const Thing& thing : things(world)) {
            auto hit = hitFrame.find(thing.object->name());
            if (hit != hitFrame.end() && hit->second == frame) {
                for (engine::Component* component : thing.object->components()) {
                    component->OnTriggerEnter(shot);
                }
                comesBack[thing.object->name()] = frame + 3 * framesPerSecond;
            }
            auto back = comesBack.find(thing.object->name());
            if (back != comesBack.end() && back->second == frame) {
                EXPECT_TRUE(thing.object->activeSelf()) << thing.object->name();
                const Track& track = *std::find_if(tracks.begin(), tracks.end(), [&](auto& t) {
                    return t.thing.object->name() == thing.object->name();
                });
                EXPECT_NEAR(thing.object->worldPosition().x, track.boxes[frame].center.x, 0.05)
                    << thing.object->name() << " in " << GetParam().name;
            } else if (back != comesBack.end() && frame > hitFrame[thing.object->name()] + 3 &&
                       frame < back->second - 1) {
                EXPECT_FALSE(thing.object->activeSelf())
                    << thing.object->name() << " frame " << frame;
            }
        }
        world.frames(1);
    }
    EXPECT_FALSE(comesBack.empty()) << GetParam().name;
}

// The power hides only what the player can see it hit.
TEST(UltimatePower, ReachesOnlyWhatIsInView) {
    support::World world;
    startCourse(world, course("Lab1"));
    const engine::Box power = reachOf(world).power;
    EXPECT_LE(power.center.x + power.size.x / 2, viewHalfWidth - 0.5);
    EXPECT_GE(power.center.x - power.size.x / 2, -viewHalfWidth);
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, LaneReturn, testing::ValuesIn(courses()),
                         [](const auto& info) { return info.param.name; });

} // namespace
