/*
 * Counts wins for nine levels in static counters and turns them into what the menu displays. One
 * table, levelRows, ties each level's code, counter, store key, leaderboard post and object names
 * together, and most of the code, the registration at the end included, loops over it. A win
 * enters through AddWin or a registered add operation, and both raise the counter the row points
 * at. Awake puts the menu objects in their locked state and loads the stored counters. Update then
 * redraws cups, stats, stars and locks from the counters and writes them back to the store, so
 * loading has to come first.
 */
#include "game/progress/StarCountScript.hpp"

#include "engine/Registry.hpp"
#include "engine/Store.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/progress/MainMenuScript.hpp"

#include <cstdint>
#include <string>

namespace game {

// These are static, so there is one set per process, and AddWin and WinsOf reach the counters
// without an instance of this component.
int StarCountScript::StartInt = 0;
int StarCountScript::LabEasy = 0;
int StarCountScript::LabMedium = 0;
int StarCountScript::LabHard = 0;
int StarCountScript::IceEasy = 0;
int StarCountScript::IceMedium = 0;
int StarCountScript::IceHard = 0;
int StarCountScript::CaveEasy = 0;
int StarCountScript::CaveMedium = 0;
int StarCountScript::CaveHard = 0;

namespace {

// The caption of a locked level: how many more wins of the level before it open it.
std::string lockCaption(int levelNumber, int winsLeft) {
    // Level numbers run on across the worlds, but the caption counts inside one world: level 5
    // gives (5 - 1) % 3 + 1 = 2.
    const std::string before = "Win level " + std::to_string((levelNumber - 1) % 3 + 1);
    return winsLeft == 1 ? before + " once more to open"
                         : before + " " + std::to_string(winsLeft) + " more times to open";
}

// Everything attached to one level's win counter. Its objects in the menu are the
// level's `StarCountScript::levels` entry, assigned under the names below.
struct LevelRow {
    int number;
    const char* code;
    // Points at the static counter itself, so addWin can raise it through a const row and Update
    // sees the new value.
    int* counter;
    const char* key;
    const char* addOperation;
    // The leaderboard a world's third level posts its new total of wins to; none for others.
    void (*post)(engine::Engine&, std::int64_t);
    const char* statPrefix;
    const char* statName;
    const char* starPrefix; // the stars are starPrefix1 to starPrefix5
    // The next level of the world, opened from nine wins: its buttons are nextName and
    // nextName "b", its caption nextName "Text". None for a third level.
    const char* nextName;
};

// Row i holds level i + 1 and pairs with levels[i], and each world takes three consecutive rows.
// The cup check in Update goes by position, so a row moved into another group would count towards
// the wrong cup.
const std::array<LevelRow, StarCountScript::levelCount> levelRows{{
    {1, "Lab1", &StarCountScript::LabEasy, storeKey::LabEasy, "AddLabEasyStars", nullptr,
     "Lab/Easy Wins : ", "LabEStat", "LabLevel1Star", "Lab2"},
    {2, "Lab2", &StarCountScript::LabMedium, storeKey::LabMedium, "AddLabMediumStars", nullptr,
     "Lab/Medium Wins : ", "LabMStat", "LabLevel2Star", "Lab3"},
    {3, "Lab3", &StarCountScript::LabHard, storeKey::LabHard, "AddLabHardStars",
     &MainMenuScript::PostToLab, "Lab/Hard Wins : ", "LabHStat", "LabLevel3Star", nullptr},
    {4, "Snow1", &StarCountScript::IceEasy, storeKey::IceEasy, "AddIceEasyStars", nullptr,
     "Snow/Easy Wins : ", "SnowEStat", "IceCaveLevel1Star", "IceCave2"},
    {5, "Snow2", &StarCountScript::IceMedium, storeKey::IceMedium, "AddIceMediumStars", nullptr,
     "Snow/Medium Wins : ", "SnowMStat", "IceCaveLevel2Star", "IceCave3"},
    {6, "Snow3", &StarCountScript::IceHard, storeKey::IceHard, "AddIceHardStars",
     &MainMenuScript::PostToSnow, "Snow/Hard Wins : ", "SnowHStat", "IceCaveLevel3Star", nullptr},
    {7, "Cave1", &StarCountScript::CaveEasy, storeKey::CaveEasy, "AddCaveEasyStars", nullptr,
     "Cave/Easy Wins : ", "CaveEStat", "CaveLevel1Star", "Cave2"},
    {8, "Cave2", &StarCountScript::CaveMedium, storeKey::CaveMedium, "AddCaveMediumStars", nullptr,
     "Cave/Medium Wins : ", "CaveMStat", "CaveLevel2Star", "Cave3"},
    {9, "Cave3", &StarCountScript::CaveHard, storeKey::CaveHard, "AddCaveHardStars",
     &MainMenuScript::PostToCave, "Cave/Hard Wins : ", "CaveHStat", "CaveLevel3Star", nullptr},
}};

// A world's cup shows once each of its three levels has fifteen wins.
constexpr std::array<const char*, StarCountScript::worldCount> cupNames{"CupLab", "CupSnow",
                                                                        "CupCave"};
constexpr std::size_t levelsPerWorld = 3;

// Where the registry assigns one of a level's menu objects.
auto levelSlot(std::size_t level, engine::Object* StarCountScript::LevelObjects::*member) {
    // Returns a reference to the pointer, so that the slot itself can be assigned. Both captures
    // are copies, because the lambda outlives this call.
    return [level, member](StarCountScript& self) -> engine::Object*& {
        return self.levels[level].*member;
    };
}

void addWin(engine::Engine& platform, const LevelRow& level) {
    ++*level.counter;
    if (level.post != nullptr) {
        // Posts the total after the increment, not the single win: the sixth win on Lab3 posts 6.
        level.post(platform, static_cast<std::int64_t>(*level.counter));
    }
}

constexpr int winsForCup = 15;
constexpr int winsPerStar = StarCountScript::winsPerStar;
constexpr engine::Color shown{1, 1, 1, 1};
constexpr engine::Color invisible{1, 1, 1, 0};

bool isStarThreshold(int wins) {
    // True at 3, 6, 9, 12 and 15 wins. The lower bound is needed because 0 % 3 is also 0, and the
    // upper bound keeps 18 wins from announcing a sixth star.
    return wins > 0 && wins <= winsPerStar * static_cast<int>(StarCountScript::starsPerLevel) &&
           wins % winsPerStar == 0;
}

} // namespace

void StarCountScript::Awake() {
    for (engine::Object* cup : cups) {
        setColor(cup, invisible);
    }
    setActive(TextStars, false);
    // The text is the level number as it stands now; Update can show the notice but does not
    // rewrite it.
    setLabel(TextStars, StartInt);
    for (std::size_t i = 0; i < levelCount; ++i) {
        if (levelRows[i].nextName != nullptr) {
            setInteractable(levels[i].next, false);
            setInteractable(levels[i].nextSecond, false);
        }
    }
    // Must run before the first Update, which stores all nine counters: in a new process they
    // start at 0 and would overwrite the saved progress.
    LoadCounters(store());
}

void StarCountScript::Update() {
    for (std::size_t world = 0; world < worldCount; ++world) {
        bool allDone = true;
        // World 1, for example, checks rows 3 to 5, which are levels 4 to 6. One level below
        // fifteen wins is enough to hold the cup back.
        for (std::size_t i = world * levelsPerWorld; i < (world + 1) * levelsPerWorld; ++i) {
            allDone = allDone && *levelRows[i].counter >= winsForCup;
        }
        if (allDone) {
            setColor(cups[world], shown);
        }
    }
    for (std::size_t i = 0; i < levelCount; ++i) {
        setLabel(levels[i].stat, levelRows[i].statPrefix + std::to_string(*levelRows[i].counter));
    }
    SaveCounters(store());
    for (const LevelRow& level : levelRows) {
        // StartInt 0 matches no row, so nothing is announced when no level was started. The notice
        // is only switched on here; Awake is what hides it.
        if (StartInt == level.number && isStarThreshold(*level.counter)) {
            setActive(TextStars, true);
        }
    }
    for (std::size_t i = 0; i < levelCount; ++i) {
        const LevelRow& level = levelRows[i];
        const LevelObjects& objects = levels[i];
        const int wins = *level.counter;
        for (std::size_t k = 1; k <= starsPerLevel; ++k) {
            // Star k is earned at 3k wins; until then it stays invisible.
            if (wins <= winsPerStar * static_cast<int>(k) - 1) {
                // For star 2 the limit is 3 * 2 - 1 = 5, so five wins hide it and six leave it
                // alone. This loop never makes a star visible: an earned one keeps the colour it
                // already has.
                setColor(objects.stars[k - 1], invisible);
            }
        }
        if (level.nextName != nullptr && wins >= winsToOpenNext) {
            setLabel(objects.nextCaption, "");
            setInteractable(objects.next, true);
            setInteractable(objects.nextSecond, true);
        } else if (level.nextName != nullptr) {
            // Reached only below nine wins, so the number passed is at least 1. With eight wins on
            // level 4 it is 9 - 8 = 1 and the caption reads "Win level 1 once more to open".
            setLabel(objects.nextCaption, lockCaption(level.number, winsToOpenNext - wins));
        }
    }
}

void StarCountScript::LoadCounters(const engine::Store& store) {
    for (const LevelRow& level : levelRows) {
        // A key the store lacks leaves the counter as it is, so a first run keeps the initial
        // zeros.
        if (store.has(level.key)) {
            *level.counter = store.getInt(level.key);
        }
    }
}

void StarCountScript::SaveCounters(engine::Store& store) {
    for (const LevelRow& level : levelRows) {
        store.setInt(level.key, *level.counter);
    }
    store.save();
}

// The pointer leads to the live counter, so a caller that keeps it also sees later wins. Callers
// have to check for null before reading.
const int* StarCountScript::WinsOf(std::string_view levelCode) {
    for (const LevelRow& level : levelRows) {
        if (levelCode == level.code) {
            return level.counter;
        }
    }
    return nullptr;
}

// Takes the same addWin path as the registered add operations, so a win on a third level is posted
// whichever way it comes in. An unknown code changes nothing.
bool StarCountScript::AddWin(engine::Engine& platform, std::string_view levelCode) {
    for (const LevelRow& level : levelRows) {
        if (levelCode == level.code) {
            addWin(platform, level);
            return true;
        }
    }
    return false;
}

} // namespace game

using game::StarCountScript;
REGISTER_COMPONENT(StarCountScript) {
    c.objectFieldsDefaultToSameName();
    using game::levelRows;
    using game::levelSlot;
    using Level = StarCountScript::LevelObjects;
    // Registers StartInt0 to StartInt9. The bound is inclusive because 0, for no level, needs an
    // operation as well.
    for (int number = 0; number <= static_cast<int>(StarCountScript::levelCount); ++number) {
        std::string name = "StartInt";
        name += std::to_string(number);
        c.staticOperation(name, [number] { StarCountScript::StartInt = number; });
    }
    for (const game::LevelRow& level : levelRows) {
        // Capturing the row by reference is sound because levelRows has static storage and
        // outlives the registered operation.
        c.staticOperation(level.addOperation,
                          [&level](engine::Engine& platform) { game::addWin(platform, level); });
    }
    for (std::size_t i = 0; i < levelRows.size(); ++i) {
        c.object(levelRows[i].statName, levelSlot(i, &Level::stat));
        for (std::size_t k = 0; k < StarCountScript::starsPerLevel; ++k) {
            std::string name = levelRows[i].starPrefix;
            // Star names count from 1 while the array counts from 0: stars[0] of the first level
            // is "LabLevel1Star1".
            name += std::to_string(k + 1);
            c.object(name, [i, k](StarCountScript& self) -> engine::Object*& {
                return self.levels[i].stars[k];
            });
        }
    }
    c.objects(game::cupNames, &StarCountScript::cups);
    c.object("TextStars", &StarCountScript::TextStars);
    for (std::size_t i = 0; i < levelRows.size(); ++i) {
        const char* next = levelRows[i].nextName;
        // A world's third level has a null nextName, and building a std::string from null below
        // would be undefined behaviour.
        if (next == nullptr) {
            continue;
        }
        c.object(next, levelSlot(i, &Level::next));
        c.object(std::string(next) + "b", levelSlot(i, &Level::nextSecond));
        c.object(std::string(next) + "Text", levelSlot(i, &Level::nextCaption));
    }
    c.staticField("StartInt", &StarCountScript::StartInt, 0);
    for (const game::LevelRow& level : levelRows) {
        c.staticField(level.key, level.counter, 0); // each counter is stored under its own name
    }
}
