// Prints how every bot fares on every course, for tuning the lanes in
// scripts/scenes/lanes.py; with --routes also the presses of each run, which
// scripts/scenarios/play_routes.py takes its level routes from.
//
//     build/default/tests/bot_table [--routes]
//
// BOT_TRACE=<course> (e.g. Lab3) also prints that course's runs frame by frame.
#include "game/play/Bot.hpp"

#include <cstdio>
#include <cstring>

using namespace playcourse;

int main(int argc, char** argv) {
    const bool routes = argc > 1 && std::strcmp(argv[1], "--routes") == 0;
    for (const Course& course : courses()) {
        const Presence seen = presence(course, 60);
        std::printf("%-10s in view %3.0f%% of the time, longest wait %4.1f s\n",
                    course.name.c_str(), seen.share * 100, seen.longestWait);
        for (Strategy strategy :
             {Strategy::StandStill, Strategy::FireOnSight, Strategy::JumpAndFire, Strategy::TapFire,
              Strategy::Fight, Strategy::Novice, Strategy::Masher}) {
            const Outcome o = play(course, strategy, 120);
            std::printf("%-10s %-16s scene %d at %6.1f s %s\n", course.name.c_str(),
                        strategyName(strategy), o.scene, o.seconds, o.death.c_str());
            if (routes) {
                std::printf("  route: %s\n", o.route.c_str());
            }
        }
    }
    // Wins out of twelve seeds for the players the duels and the first level are tuned for.
    std::printf("\n%-10s %-18s wins/12  mean winning time\n", "course", "player");
    for (const Course& course : courses()) {
        const bool duel = course.name.rfind("Fight", 0) == 0;
        for (Strategy strategy :
             {Strategy::Masher, Strategy::Novice, duel ? Strategy::Fight : Strategy::JumpAndFire}) {
            int wins = 0;
            double winning = 0;
            for (int seed = 1; seed <= 12; ++seed) {
                const Outcome o = play(course, strategy, 120, seed);
                if (o.scene == 3) {
                    ++wins;
                    winning += o.seconds;
                }
            }
            std::printf("%-10s %-18s %2d       %5.1f s\n", course.name.c_str(),
                        strategyName(strategy), wins, wins > 0 ? winning / wins : 0.0);
        }
    }
    return 0;
}
