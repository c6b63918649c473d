// Prints how every bot fares on every course, for tuning the lanes in
// scripts/scenes/lanes.py; with --routes also the presses of each run, which
// scripts/scenarios/play_routes.py takes its level routes from.
//
//     build/default/tests/bot_table [--routes] [COURSE ...]
//
// Courses named (e.g. FightCave Lab1) limit the table to them.
//
// BOT_TRACE=<course> (e.g. Lab3) also prints that course's runs frame by frame.
#include "game/play/Bot.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace playcourse;

int main(int argc, char** argv) {
    const bool routes = argc > 1 && std::strcmp(argv[1], "--routes") == 0;
    std::set<std::string> named(argv + (routes ? 2 : 1), argv + argc);
    std::vector<Course> table;
    for (const Course& course : courses()) {
        if (named.empty() || named.count(course.name) != 0) {
            table.push_back(course);
        }
    }
    for (const Course& course : table) {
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
    // Wins out of twelve seeds for the players the duels and the first level are tuned for;
    // in a duel also the hits taken, and the hits landed after the ultimate's first, per run.
    std::printf("\n%-10s %-18s wins/12  mean winning time  hits taken  hits after ultimate\n",
                "course", "player");
    for (const Course& course : table) {
        const bool duel = course.name.rfind("Fight", 0) == 0;
        std::vector<Strategy> players = {Strategy::Masher, Strategy::Novice,
                                         duel ? Strategy::Fight : Strategy::JumpAndFire};
        if (duel) {
            players.insert(players.begin(), Strategy::TapFire);
        }
        for (Strategy strategy : players) {
            int wins = 0;
            double winning = 0;
            int taken = 0;
            int afterUltimate = 0;
            std::string runs; // each seed's end: won or lost, when, with the hits taken
            for (int seed = 1; seed <= 12; ++seed) {
                const Outcome o = play(course, strategy, 120, seed);
                // Appended piece by piece: g++ -O3 warns falsely on "text" + std::string.
                runs += ' ';
                runs += o.scene == 3 ? "W" : o.scene == 4 ? "L" : "-";
                runs += std::to_string(std::lround(o.seconds * 10) / 10);
                runs += '.';
                runs += std::to_string(std::lround(o.seconds * 10) % 10);
                runs += '/';
                runs += std::to_string(o.hitsTaken);
                runs += '(';
                runs += std::to_string(static_cast<int>(o.pushTaken));
                runs += ')';
                if (o.scene == 3) {
                    ++wins;
                    winning += o.seconds;
                }
                taken += o.hitsTaken;
                afterUltimate += o.hitsAfterUltimate;
            }
            std::printf("%-10s %-18s %2d       %5.1f s", course.name.c_str(),
                        strategyName(strategy), wins, wins > 0 ? winning / wins : 0.0);
            if (duel) {
                std::printf("            %4.1f        %4.1f  %s", taken / 12.0,
                            afterUltimate / 12.0, runs.c_str());
            }
            std::printf("\n");
        }
    }
    return 0;
}
