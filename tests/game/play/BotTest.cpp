// Bots that play every level and duel through the on-screen buttons, as a new player would.
#include "Bot.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace playcourse;

namespace {

TEST(BotTable, Print) {
    if (std::getenv("BOT_TABLE") == nullptr) {
        GTEST_SKIP();
    }
    for (const Course& course : courses()) {
        const Presence p = presence(course, 60);
        std::printf("%-10s presence %3.0f%% longest wait %4.1f s\n", course.name.c_str(),
                    p.share * 100, p.longestWait);
        for (Strategy strategy : {Strategy::StandStill, Strategy::FireOnSight,
                                  Strategy::JumpAndFire, Strategy::TapFire, Strategy::Fight}) {
            Outcome o = play(course, strategy, 120);
            std::printf("%-10s %-16s scene %d at %6.1f s  target %3.0f%% wait %4.1f  unseen %d %s\n",
                        course.name.c_str(), strategyName(strategy), o.scene, o.seconds,
                        o.targetShare * 100, o.longestWait, o.unseenDeath, o.death.c_str());
        }
    }
}

} // namespace
