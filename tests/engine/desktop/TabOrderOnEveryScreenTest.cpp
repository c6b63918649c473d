// Tab walks every real screen in reading order: top to bottom, and left to right along a
// row, visiting each button a player can press once before it comes back to the first.
#include "engine/FocusRing.hpp"
#include "engine/Object.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

namespace {

// Each case opens one screen of the game in a fresh world, then steps a focus ring through it and
// compares the walk with the buttons' places. An opener clicks its way in from the menu or
// requests a scene outright. The test finds the top-left button by geometry, moves the ring onto
// it and records the stops until that button comes round again. The walk must cover the whole set
// from focusableButtons, and each pair of stops must be in reading order. World y grows upward, so
// a larger y is higher on the screen.
struct Screen {
    std::string name;
    std::function<void(support::World&)> open;
};

void menu(support::World& world) {
    world.start(1);
    world.seconds(1.2);
}

// ASSERT_TRUE returns from this helper only; it can't end the test that called it. That is why the
// test wraps the opener in ASSERT_NO_FATAL_FAILURE.
void through(support::World& world, std::initializer_list<const char*> buttons) {
    menu(world);
    for (const char* button : buttons) {
        ASSERT_TRUE(world.click(button)) << button;
        world.frames(2);
    }
}

// A result screen whose advert decision opens the crystal offer (draws 6, then 1).
void result(support::World& world, int scene) {
    // The draws are rigged before any time runs, so they are waiting when the result scene makes
    // its advert decision. The closing assert proves the offer opened; otherwise the case could
    // pass on the plain result screen.
    menu(world);
    world.engine->requestLoad(scene);
    world.engine->random().rig(6);
    world.engine->random().rig(1);
    world.seconds(2.5);
    ASSERT_TRUE(world.get("AdPanel").activeInHierarchy());
}

// Two buttons share a row when their heights overlap by half the lower one's or more.
bool sameRow(const engine::Box& a, const engine::Box& b) {
    // Overlap is the lower top edge minus the higher bottom edge, negative when there is a gap.
    // Heights 40 at y 100 and 20 at y 110 span 80..120 and 100..120: overlap 20 against a needed
    // 10, one row. Move the second to y 130 and the overlap is 0, so two rows.
    const double overlap = std::min(a.center.y + a.size.y / 2, b.center.y + b.size.y / 2) -
                           std::max(a.center.y - a.size.y / 2, b.center.y - b.size.y / 2);
    return overlap >= std::min(a.size.y, b.size.y) / 2;
}

// Streamed into the assertions, so it is built only when one fails.
std::string describe(const std::vector<engine::Object*>& walk) {
    std::ostringstream text;
    for (const engine::Object* button : walk) {
        const engine::Box box = button->worldBounds();
        text << "\n  " << button->name() << " at (" << box.center.x << ", " << box.center.y
             << ") size " << box.size.x << " x " << box.size.y;
    }
    return text.str();
}

class EveryScreen : public testing::TestWithParam<Screen> {};

TEST_P(EveryScreen, TabFollowsTheReadingOrder) {
    support::World world;
    ASSERT_NO_FATAL_FAILURE(GetParam().open(world));
    engine::FocusRing ring;
    ring.follow(*world.engine, true);
    const std::vector<engine::Object*> pressable = engine::focusableButtons(*world.engine);
    // An empty list has no front() to start from.
    ASSERT_FALSE(pressable.empty()) << GetParam().name << " has no button to Tab to";

    // from the top-left button, Tab until the focus comes back to it
    engine::Object* first = pressable.front();
    for (engine::Object* button : pressable) {
        const engine::Box a = button->worldBounds();
        const engine::Box b = first->worldBounds();
        // In one row the smaller x wins, otherwise the larger y, whatever order the list came in.
        if (sameRow(a, b) ? a.center.x < b.center.x : a.center.y > b.center.y) {
            first = button;
        }
    }
    // The ring may start on another button or on none, so it is moved on to a known starting point
    // first.
    while (ring.focused(world.engine->scene()) != first) {
        ring.next(*world.engine);
    }
    std::vector<engine::Object*> walk{first};
    // With 5 buttons a right walk is back at first on the fifth step and breaks with 5 entries.
    // The bound of 6 ends a walk that never returns.
    for (std::size_t step = 0; step < pressable.size() + 1; ++step) {
        ring.next(*world.engine);
        engine::Object* now = ring.focused(world.engine->scene());
        if (now == first) {
            break;
        }
        walk.push_back(now);
    }
    // The set catches a button left out. One visited twice can slip past it, but fails the pair
    // check below, as no button lies to the right of itself.
    EXPECT_EQ(std::set<engine::Object*>(walk.begin(), walk.end()).size(), pressable.size())
        << GetParam().name << ": Tab does not visit every button once:" << describe(walk);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        // Neighbours alone would not do, because sameRow doesn't chain: with height 40 at y 100,
        // 80 and 60, the first two share a row and so do the last two, but not the first and
        // third.
        for (std::size_t j = i + 1; j < walk.size(); ++j) {
            const engine::Box earlier = walk[i]->worldBounds();
            const engine::Box later = walk[j]->worldBounds();
            const bool inOrder = sameRow(earlier, later) ? later.center.x > earlier.center.x
                                                         : later.center.y < earlier.center.y;
            EXPECT_TRUE(inOrder) << GetParam().name << ": " << walk[j]->name() << " comes after "
                                 << walk[i]->name() << describe(walk);
        }
    }
}

// The last argument turns each Screen's name into its test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    RealScreens, EveryScreen,
    testing::Values(Screen{"Menu", menu},
                    Screen{"Shop", [](auto& w) { through(w, {"ShopButton"}); }},
                    Screen{"HowToPlay", [](auto& w) { through(w, {"RulesButton"}); }},
                    Screen{"Options", [](auto& w) { through(w, {"OptionsButton"}); }},
                    Screen{"Worlds", [](auto& w) { through(w, {"PlayButton"}); }},
                    Screen{"LabLevels",
                           [](auto& w) {
                               through(w, {"PlayButton", "LabWorldButton"});
                           }},
                    Screen{"PausePanel",
                           [](auto& w) {
                               through(w, {"PlayButton", "LabWorldButton", "LabLevel1"});
                               w.seconds(0.5);
                               ASSERT_TRUE(w.click("PauseButton"));
                               w.frames(2);
                           }},
                    Screen{"Win",
                           [](auto& w) {
                               menu(w);
                               w.engine->requestLoad(3);
                               w.seconds(1.5);
                           }},
                    Screen{"GameOver",
                           [](auto& w) {
                               menu(w);
                               w.engine->requestLoad(4);
                               w.seconds(1.5);
                           }},
                    Screen{"OptionsKeys",
                           [](auto& w) {
                               through(w, {"OptionsButton", "OptionsControlsButton"});
                           }},
                    // the advert decision's draws open the crystal offer beside the panel
                    Screen{"GameOverWithOffer", [](auto& w) { result(w, 4); }},
                    Screen{"WinWithOffer", [](auto& w) { result(w, 3); }}),
    [](const auto& info) { return info.param.name; });

} // namespace
