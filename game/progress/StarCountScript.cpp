#include "game/progress/StarCountScript.hpp"

#include "engine/Registry.hpp"
#include "engine/Store.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/progress/MainMenuScript.hpp"

namespace game {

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

using Field = engine::Object* StarCountScript::*;

// The caption of a locked level: how many more wins of the level before it open it.
std::string lockCaption(int levelNumber, int winsLeft) {
    const std::string before = "Win level " + std::to_string((levelNumber - 1) % 3 + 1);
    return winsLeft == 1 ? before + " once more to open"
                         : before + " " + std::to_string(winsLeft) + " more times to open";
}

// Everything attached to one level's win counter.
struct LevelRow {
    int number;
    const char* code;
    int* counter;
    const char* key;
    void (*add)();
    const char* statPrefix;
    const char* statName;
    Field stat;
    const char* starPrefix;
    std::array<Field, StarCountScript::starsPerLevel> stars;
    // The next level of the world, opened from nine wins; none for a third level.
    const char* nextName;
    Field next;
    Field nextSecond;
    Field nextCaption;
};

const std::array<LevelRow, StarCountScript::levelCount> levelRows{{
    {1,
     "Lab1",
     &StarCountScript::LabEasy,
     storeKey::LabEasy,
     &StarCountScript::AddLabEasyStars,
     "Lab/Easy Wins : ",
     "LabEStat",
     &StarCountScript::LabEStat,
     "LabLevel1Star",
     {&StarCountScript::LabLevel1Star1, &StarCountScript::LabLevel1Star2,
      &StarCountScript::LabLevel1Star3, &StarCountScript::LabLevel1Star4,
      &StarCountScript::LabLevel1Star5},
     "Lab2",
     &StarCountScript::Lab2,
     &StarCountScript::Lab2b,
     &StarCountScript::Lab2Text},
    {2,
     "Lab2",
     &StarCountScript::LabMedium,
     storeKey::LabMedium,
     &StarCountScript::AddLabMediumStars,
     "Lab/Medium Wins : ",
     "LabMStat",
     &StarCountScript::LabMStat,
     "LabLevel2Star",
     {&StarCountScript::LabLevel2Star1, &StarCountScript::LabLevel2Star2,
      &StarCountScript::LabLevel2Star3, &StarCountScript::LabLevel2Star4,
      &StarCountScript::LabLevel2Star5},
     "Lab3",
     &StarCountScript::Lab3,
     &StarCountScript::Lab3b,
     &StarCountScript::Lab3Text},
    {3,
     "Lab3",
     &StarCountScript::LabHard,
     storeKey::LabHard,
     &StarCountScript::AddLabHardStars,
     "Lab/Hard Wins : ",
     "LabHStat",
     &StarCountScript::LabHStat,
     "LabLevel3Star",
     {&StarCountScript::LabLevel3Star1, &StarCountScript::LabLevel3Star2,
      &StarCountScript::LabLevel3Star3, &StarCountScript::LabLevel3Star4,
      &StarCountScript::LabLevel3Star5},
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {4,
     "Snow1",
     &StarCountScript::IceEasy,
     storeKey::IceEasy,
     &StarCountScript::AddIceEasyStars,
     "Snow/Easy Wins : ",
     "SnowEStat",
     &StarCountScript::SnowEStat,
     "IceCaveLevel1Star",
     {&StarCountScript::IceCaveLevel1Star1, &StarCountScript::IceCaveLevel1Star2,
      &StarCountScript::IceCaveLevel1Star3, &StarCountScript::IceCaveLevel1Star4,
      &StarCountScript::IceCaveLevel1Star5},
     "IceCave2",
     &StarCountScript::IceCave2,
     &StarCountScript::IceCave2b,
     &StarCountScript::IceCave2Text},
    {5,
     "Snow2",
     &StarCountScript::IceMedium,
     storeKey::IceMedium,
     &StarCountScript::AddIceMediumStars,
     "Snow/Medium Wins : ",
     "SnowMStat",
     &StarCountScript::SnowMStat,
     "IceCaveLevel2Star",
     {&StarCountScript::IceCaveLevel2Star1, &StarCountScript::IceCaveLevel2Star2,
      &StarCountScript::IceCaveLevel2Star3, &StarCountScript::IceCaveLevel2Star4,
      &StarCountScript::IceCaveLevel2Star5},
     "IceCave3",
     &StarCountScript::IceCave3,
     &StarCountScript::IceCave3b,
     &StarCountScript::IceCave3Text},
    {6,
     "Snow3",
     &StarCountScript::IceHard,
     storeKey::IceHard,
     &StarCountScript::AddIceHardStars,
     "Snow/Hard Wins : ",
     "SnowHStat",
     &StarCountScript::SnowHStat,
     "IceCaveLevel3Star",
     {&StarCountScript::IceCaveLevel3Star1, &StarCountScript::IceCaveLevel3Star2,
      &StarCountScript::IceCaveLevel3Star3, &StarCountScript::IceCaveLevel3Star4,
      &StarCountScript::IceCaveLevel3Star5},
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {7,
     "Cave1",
     &StarCountScript::CaveEasy,
     storeKey::CaveEasy,
     &StarCountScript::AddCaveEasyStars,
     "Cave/Easy Wins : ",
     "CaveEStat",
     &StarCountScript::CaveEStat,
     "CaveLevel1Star",
     {&StarCountScript::CaveLevel1Star1, &StarCountScript::CaveLevel1Star2,
      &StarCountScript::CaveLevel1Star3, &StarCountScript::CaveLevel1Star4,
      &StarCountScript::CaveLevel1Star5},
     "Cave2",
     &StarCountScript::Cave2,
     &StarCountScript::Cave2b,
     &StarCountScript::Cave2Text},
    {8,
     "Cave2",
     &StarCountScript::CaveMedium,
     storeKey::CaveMedium,
     &StarCountScript::AddCaveMediumStars,
     "Cave/Medium Wins : ",
     "CaveMStat",
     &StarCountScript::CaveMStat,
     "CaveLevel2Star",
     {&StarCountScript::CaveLevel2Star1, &StarCountScript::CaveLevel2Star2,
      &StarCountScript::CaveLevel2Star3, &StarCountScript::CaveLevel2Star4,
      &StarCountScript::CaveLevel2Star5},
     "Cave3",
     &StarCountScript::Cave3,
     &StarCountScript::Cave3b,
     &StarCountScript::Cave3Text},
    {9,
     "Cave3",
     &StarCountScript::CaveHard,
     storeKey::CaveHard,
     &StarCountScript::AddCaveHardStars,
     "Cave/Hard Wins : ",
     "CaveHStat",
     &StarCountScript::CaveHStat,
     "CaveLevel3Star",
     {&StarCountScript::CaveLevel3Star1, &StarCountScript::CaveLevel3Star2,
      &StarCountScript::CaveLevel3Star3, &StarCountScript::CaveLevel3Star4,
      &StarCountScript::CaveLevel3Star5},
     nullptr,
     nullptr,
     nullptr,
     nullptr},
}};

// A world's cup shows once each of its three levels has fifteen wins.
struct WorldRow {
    const char* cupName;
    Field cup;
    std::size_t firstLevel;
};
const std::array<WorldRow, 3> worldRows{{
    {"CupLab", &StarCountScript::CupLab, 0},
    {"CupSnow", &StarCountScript::CupSnow, 3},
    {"CupCave", &StarCountScript::CupCave, 6},
}};

constexpr int winsForCup = 15;
constexpr int winsPerStar = StarCountScript::winsPerStar;
constexpr engine::Color shown{1, 1, 1, 1};
constexpr engine::Color invisible{1, 1, 1, 0};

bool isStarThreshold(int wins) {
    return wins > 0 && wins <= winsPerStar * static_cast<int>(StarCountScript::starsPerLevel) &&
           wins % winsPerStar == 0;
}

} // namespace

void StarCountScript::Awake() {
    for (const WorldRow& world : worldRows) {
        setColor(this->*world.cup, invisible);
    }
    setActive(TextStars, false);
    setLabel(TextStars, StartInt);
    for (const LevelRow& level : levelRows) {
        if (level.next != nullptr) {
            setInteractable(this->*level.next, false);
            setInteractable(this->*level.nextSecond, false);
        }
    }
    LoadCounters(store());
}

void StarCountScript::Update() {
    for (const WorldRow& world : worldRows) {
        bool allDone = true;
        for (std::size_t i = world.firstLevel; i < world.firstLevel + 3; ++i) {
            allDone = allDone && *levelRows[i].counter >= winsForCup;
        }
        if (allDone) {
            setColor(this->*world.cup, shown);
        }
    }
    for (const LevelRow& level : levelRows) {
        setLabel(this->*level.stat, level.statPrefix + std::to_string(*level.counter));
    }
    SaveCounters(store());
    for (const LevelRow& level : levelRows) {
        if (StartInt == level.number && isStarThreshold(*level.counter)) {
            setActive(TextStars, true);
        }
    }
    for (const LevelRow& level : levelRows) {
        const int wins = *level.counter;
        for (std::size_t k = 1; k <= starsPerLevel; ++k) {
            // Star k is earned at 3k wins; until then it stays invisible.
            if (wins <= winsPerStar * static_cast<int>(k) - 1) {
                setColor(this->*level.stars[k - 1], invisible);
            }
        }
        if (level.next != nullptr && wins >= winsToOpenNext) {
            setLabel(this->*level.nextCaption, "");
            setInteractable(this->*level.next, true);
            setInteractable(this->*level.nextSecond, true);
        } else if (level.next != nullptr) {
            setLabel(this->*level.nextCaption, lockCaption(level.number, winsToOpenNext - wins));
        }
    }
}

void StarCountScript::LoadCounters(const engine::Store& store) {
    for (const LevelRow& level : levelRows) {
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

const int* StarCountScript::WinsOf(std::string_view levelCode) {
    for (const LevelRow& level : levelRows) {
        if (levelCode == level.code) {
            return level.counter;
        }
    }
    return nullptr;
}

bool StarCountScript::AddWin(std::string_view levelCode) {
    for (const LevelRow& level : levelRows) {
        if (levelCode == level.code) {
            level.add();
            return true;
        }
    }
    return false;
}

void StarCountScript::StartInt0() {
    StartInt = 0;
}
void StarCountScript::StartInt1() {
    StartInt = 1;
}
void StarCountScript::StartInt2() {
    StartInt = 2;
}
void StarCountScript::StartInt3() {
    StartInt = 3;
}
void StarCountScript::StartInt4() {
    StartInt = 4;
}
void StarCountScript::StartInt5() {
    StartInt = 5;
}
void StarCountScript::StartInt6() {
    StartInt = 6;
}
void StarCountScript::StartInt7() {
    StartInt = 7;
}
void StarCountScript::StartInt8() {
    StartInt = 8;
}
void StarCountScript::StartInt9() {
    StartInt = 9;
}

void StarCountScript::AddLabEasyStars() {
    ++LabEasy;
}
void StarCountScript::AddLabMediumStars() {
    ++LabMedium;
}
void StarCountScript::AddLabHardStars() {
    ++LabHard;
    MainMenuScript::PostToLab(static_cast<std::int64_t>(LabHard));
}
void StarCountScript::AddIceEasyStars() {
    ++IceEasy;
}
void StarCountScript::AddIceMediumStars() {
    ++IceMedium;
}
void StarCountScript::AddIceHardStars() {
    ++IceHard;
    MainMenuScript::PostToSnow(static_cast<std::int64_t>(IceHard));
}
void StarCountScript::AddCaveEasyStars() {
    ++CaveEasy;
}
void StarCountScript::AddCaveMediumStars() {
    ++CaveMedium;
}
void StarCountScript::AddCaveHardStars() {
    ++CaveHard;
    MainMenuScript::PostToCave(static_cast<std::int64_t>(CaveHard));
}

void StarCountScript::ResetStatics() {
    StartInt = 0;
    for (const LevelRow& level : levelRows) {
        *level.counter = 0;
    }
}

} // namespace game

using game::StarCountScript;
REGISTER_COMPONENT(StarCountScript) {
    c.objectFieldsDefaultToSameName();
    c.staticOperation("StartInt0", &StarCountScript::StartInt0);
    c.staticOperation("StartInt1", &StarCountScript::StartInt1);
    c.staticOperation("StartInt2", &StarCountScript::StartInt2);
    c.staticOperation("StartInt3", &StarCountScript::StartInt3);
    c.staticOperation("StartInt4", &StarCountScript::StartInt4);
    c.staticOperation("StartInt5", &StarCountScript::StartInt5);
    c.staticOperation("StartInt6", &StarCountScript::StartInt6);
    c.staticOperation("StartInt7", &StarCountScript::StartInt7);
    c.staticOperation("StartInt8", &StarCountScript::StartInt8);
    c.staticOperation("StartInt9", &StarCountScript::StartInt9);
    c.staticOperation("AddLabEasyStars", &StarCountScript::AddLabEasyStars);
    c.staticOperation("AddLabMediumStars", &StarCountScript::AddLabMediumStars);
    c.staticOperation("AddLabHardStars", &StarCountScript::AddLabHardStars);
    c.staticOperation("AddIceEasyStars", &StarCountScript::AddIceEasyStars);
    c.staticOperation("AddIceMediumStars", &StarCountScript::AddIceMediumStars);
    c.staticOperation("AddIceHardStars", &StarCountScript::AddIceHardStars);
    c.staticOperation("AddCaveEasyStars", &StarCountScript::AddCaveEasyStars);
    c.staticOperation("AddCaveMediumStars", &StarCountScript::AddCaveMediumStars);
    c.staticOperation("AddCaveHardStars", &StarCountScript::AddCaveHardStars);
    for (const auto& level : game::levelRows) {
        c.object(level.statName, level.stat);
        for (std::size_t k = 0; k < StarCountScript::starsPerLevel; ++k) {
            c.object(level.starPrefix + std::to_string(k + 1), level.stars[k]);
        }
    }
    for (const auto& world : game::worldRows) {
        c.object(world.cupName, world.cup);
    }
    c.object("TextStars", &StarCountScript::TextStars);
    for (const auto& level : game::levelRows) {
        if (level.next != nullptr) {
            c.object(level.nextName, level.next);
            c.object(std::string(level.nextName) + "b", level.nextSecond);
            c.object(std::string(level.nextName) + "Text", level.nextCaption);
        }
    }
    c.staticField("StartInt", &StarCountScript::StartInt);
    c.staticField("LabEasy", &StarCountScript::LabEasy);
    c.staticField("LabMedium", &StarCountScript::LabMedium);
    c.staticField("LabHard", &StarCountScript::LabHard);
    c.staticField("IceEasy", &StarCountScript::IceEasy);
    c.staticField("IceMedium", &StarCountScript::IceMedium);
    c.staticField("IceHard", &StarCountScript::IceHard);
    c.staticField("CaveEasy", &StarCountScript::CaveEasy);
    c.staticField("CaveMedium", &StarCountScript::CaveMedium);
    c.staticField("CaveHard", &StarCountScript::CaveHard);
    c.resetStatics(&StarCountScript::ResetStatics);
}
