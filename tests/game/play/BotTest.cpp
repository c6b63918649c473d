// Bots that play every level and duel through the on-screen buttons, as a new player
// would, and what each way of playing must come to.
#include "Bot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

using namespace playcourse;

namespace {

constexpr double timeLimit = 120;

// Each run again with other random draws (looks, panels, the opponent's costumes), so that
// an outcome is the course's and not one lucky draw's. The sanitizer build plays one.
#ifdef HOVERBOARD_SANITIZED
const std::vector<int> seeds = {1};
#else
const std::vector<int> seeds = {1, 2, 3};
#endif

std::string told(const Course& course, Strategy strategy, int seed, const Outcome& outcome) {
    std::ostringstream text;
    text << course.name << ", a bot that " << strategyName(strategy) << " (seed " << seed
         << "): scene " << outcome.scene << " after " << outcome.seconds << " s"
         << (outcome.death.empty() ? "" : ", at the rider: " + outcome.death);
    return text.str();
}

std::vector<Course> levelsAndSurvival() {
    std::vector<Course> picked;
    for (const Course& course : courses()) {
        if (course.name.rfind("Fight", 0) != 0) {
            picked.push_back(course);
        }
    }
    return picked;
}

std::vector<Course> levels() {
    std::vector<Course> picked;
    for (const Course& course : courses()) {
        if (!course.target.empty()) {
            picked.push_back(course);
        }
    }
    return picked;
}

std::vector<Course> arenas() {
    std::vector<Course> picked;
    for (const Course& course : courses()) {
        if (course.name.rfind("Fight", 0) == 0) {
            picked.push_back(course);
        }
    }
    return picked;
}

auto named = [](const auto& info) { return info.param.name; };

class EveryRun : public testing::TestWithParam<Course> {};

// Whatever kills the rider has been in view long enough to be seen coming: a hit enemy
// never comes back onto him, and nothing arrives from out of view at once.
TEST_P(EveryRun, WhatEndsARunWasInView) {
    for (Strategy strategy : {Strategy::StandStill, Strategy::FireOnSight, Strategy::JumpAndFire,
                              Strategy::Novice, Strategy::Masher}) {
        for (int seed : seeds) {
            const Outcome outcome = play(GetParam(), strategy, timeLimit, seed);
            EXPECT_FALSE(outcome.unseenDeath) << told(GetParam(), strategy, seed, outcome);
        }
    }
}

TEST_P(EveryRun, StandingStillLoses) {
    const Outcome outcome = play(GetParam(), Strategy::StandStill, timeLimit);
    EXPECT_EQ(outcome.scene, 4) << told(GetParam(), Strategy::StandStill, 1, outcome);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSurvival, EveryRun, testing::ValuesIn(levelsAndSurvival()),
                         named);

class EveryLevel : public testing::TestWithParam<Course> {};

TEST_P(EveryLevel, JumpingThreatsAndFiringAtWhatIsCloseWinsInFifteenToNinetySeconds) {
    for (int seed : seeds) {
        const Outcome outcome = play(GetParam(), Strategy::JumpAndFire, timeLimit, seed);
        const std::string about = told(GetParam(), Strategy::JumpAndFire, seed, outcome);
        EXPECT_EQ(outcome.scene, 3) << about;
        EXPECT_GE(outcome.seconds, 15) << about;
        EXPECT_LE(outcome.seconds, 90) << about;
    }
}

TEST_P(EveryLevel, SomethingToHitOrTakeIsInViewMostOfTheTime) {
    const Presence seen = presence(GetParam(), 60);
    EXPECT_GT(seen.share, 0.5) << GetParam().name;
    EXPECT_LT(seen.longestWait, 8) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(levels()), named);

// Not the same lanes with other looks: what comes into view, and when, differs.
TEST(Worlds, TheirFirstLevelsAreDifferentCourses) {
    const std::string lab = presence(course("Lab1"), 30).arrivals;
    const std::string ice = presence(course("Snow1"), 30).arrivals;
    const std::string cave = presence(course("Cave1"), 30).arrivals;
    EXPECT_NE(lab, ice);
    EXPECT_NE(lab, cave);
    EXPECT_NE(ice, cave);
}

class EveryArena : public testing::TestWithParam<Course> {};

TEST_P(EveryArena, TappingFireAloneLosesTheDuel) {
    for (int seed : seeds) {
        const Outcome outcome = play(GetParam(), Strategy::TapFire, timeLimit, seed);
        EXPECT_EQ(outcome.scene, 4) << told(GetParam(), Strategy::TapFire, seed, outcome);
    }
}

TEST_P(EveryArena, FightingWinsTheDuel) {
    for (int seed : seeds) {
        const Outcome outcome = play(GetParam(), Strategy::Fight, timeLimit, seed);
        EXPECT_EQ(outcome.scene, 3) << told(GetParam(), Strategy::Fight, seed, outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, EveryArena, testing::ValuesIn(arenas()), named);

} // namespace

namespace {

#ifdef HOVERBOARD_SANITIZED
constexpr int noviceSeeds = 3;
#else
constexpr int noviceSeeds = 12;
#endif

int noviceWins(const Course& course) {
    int wins = 0;
    for (int seed = 1; seed <= noviceSeeds; ++seed) {
        wins += play(course, Strategy::Novice, timeLimit, seed).scene == 3 ? 1 : 0;
    }
    return wins;
}

// The first level is where a new player starts: a novice (late, imprecise, with lapses)
// wins it at least as often as any level after it, and at least one run in three.
TEST(FirstLevel, IsNoHarderForANoviceThanAnyLaterLevel) {
    const int lab1 = noviceWins(course("Lab1"));
    EXPECT_GE(lab1 * 3, noviceSeeds) << "Lab1: " << lab1 << " of " << noviceSeeds;
    for (const Course& later : levels()) {
        if (later.name != "Lab1") {
            EXPECT_GE(lab1, noviceWins(later)) << later.name << " against Lab1's " << lab1;
        }
    }
}

} // namespace

namespace {

#ifdef HOVERBOARD_SANITIZED
constexpr int duelSeeds = 4;
#else
constexpr int duelSeeds = 12;
#endif

struct Tally {
    int wins = 0;
    double winningSeconds = 0;
    int hitsAfterUltimate = 0; // over the wins
};

Tally duels(const Course& arena, Strategy strategy) {
    Tally tally;
    for (int seed = 1; seed <= duelSeeds; ++seed) {
        const Outcome outcome = play(arena, strategy, timeLimit, seed);
        if (outcome.scene == 3) {
            ++tally.wins;
            tally.winningSeconds += outcome.seconds;
            tally.hitsAfterUltimate += outcome.hitsAfterUltimate;
        }
    }
    return tally;
}

constexpr double ultimateOffered = 15; // seconds into the run, as the rules give it

// Skill decides a duel: pressing buttons at random wins at most one in four, a careful
// player nine in ten or more, a novice one in three or more but clearly less often than a
// careful player, and how long the careful win takes depends on the arena. The ultimate
// decides none: the careful win comes well after it is first offered, with shots landed
// after it.
TEST(Duels, AreWonBySkillNotByMashing) {
    double quickest = 1e9;
    double slowest = 0;
    int noviceWins = 0;
    int carefulWins = 0;
    std::vector<std::pair<std::string, double>> carefulMeans;
    for (const Course& arena : arenas()) {
        const Tally mashed = duels(arena, Strategy::Masher);
        EXPECT_LE(mashed.wins * 4, duelSeeds) << arena.name << ": the masher won " << mashed.wins;
        const Tally novice = duels(arena, Strategy::Novice);
        EXPECT_GE(novice.wins * 3, duelSeeds) << arena.name << ": the novice won " << novice.wins;
        const Tally fought = duels(arena, Strategy::Fight);
        EXPECT_GE(fought.wins * 10, duelSeeds * 9) << arena.name << ": careful won " << fought.wins;
        noviceWins += novice.wins;
        carefulWins += fought.wins;
        if (fought.wins > 0) {
            const double mean = fought.winningSeconds / fought.wins;
            quickest = std::min(quickest, mean);
            slowest = std::max(slowest, mean);
            carefulMeans.push_back({arena.name, mean});
            EXPECT_GE(mean, ultimateOffered + 5)
                << arena.name << ": the careful win comes as the ultimate is offered";
            EXPECT_GE(fought.hitsAfterUltimate, fought.wins)
                << arena.name << ": the ultimate's hit decides the duel ("
                << fought.hitsAfterUltimate << " shots landed after it in " << fought.wins
                << " wins)";
        }
    }
    EXPECT_GE(slowest - quickest, 5) << "the arenas play alike: " << quickest << " to " << slowest;
    // no two arenas take the careful player the same time: each rival fires its own way
    for (std::size_t a = 0; a < carefulMeans.size(); ++a) {
        for (std::size_t b = a + 1; b < carefulMeans.size(); ++b) {
            EXPECT_GE(std::abs(carefulMeans[a].second - carefulMeans[b].second), 1.0)
                << carefulMeans[a].first << " and " << carefulMeans[b].first << " both take "
                << carefulMeans[a].second << " s";
        }
    }
    // skill shows: over all the arenas a novice wins at most three in four of what a careful
    // player wins
    EXPECT_LE(noviceWins * 4, carefulWins * 3)
        << "the novice won " << noviceWins << " duels, the careful player " << carefulWins;
}

} // namespace
