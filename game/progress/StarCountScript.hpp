#pragma once
#include "game/core/Labels.hpp"

#include <array>
#include <string_view>

namespace engine {
class Store;
}

namespace game {

// The player's progress through the nine levels: a win counter per level, kept in the
// store, shown in the menu as stat texts, up to five stars (one per three wins), the
// lock of the next level (open from nine wins), a cup per world (fifteen wins on each of
// its levels), and a notice when the level last started has just earned a star. Wins on
// a world's third level are posted to that world's leaderboard.
class StarCountScript : public engine::Component {
  public:
    static constexpr std::size_t levelCount = 9;
    static constexpr std::size_t starsPerLevel = 5;

    static int StartInt; // level number of the level last started, 0 for none
    static int LabEasy, LabMedium, LabHard;
    static int IceEasy, IceMedium, IceHard;
    static int CaveEasy, CaveMedium, CaveHard;

    // Menu objects, assigned in the scene.
    engine::Object* LabEStat = nullptr;
    engine::Object* LabMStat = nullptr;
    engine::Object* LabHStat = nullptr;
    engine::Object* SnowEStat = nullptr;
    engine::Object* SnowMStat = nullptr;
    engine::Object* SnowHStat = nullptr;
    engine::Object* CaveEStat = nullptr;
    engine::Object* CaveMStat = nullptr;
    engine::Object* CaveHStat = nullptr;
    engine::Object* LabLevel1Star1 = nullptr;
    engine::Object* LabLevel1Star2 = nullptr;
    engine::Object* LabLevel1Star3 = nullptr;
    engine::Object* LabLevel1Star4 = nullptr;
    engine::Object* LabLevel1Star5 = nullptr;
    engine::Object* LabLevel2Star1 = nullptr;
    engine::Object* LabLevel2Star2 = nullptr;
    engine::Object* LabLevel2Star3 = nullptr;
    engine::Object* LabLevel2Star4 = nullptr;
    engine::Object* LabLevel2Star5 = nullptr;
    engine::Object* LabLevel3Star1 = nullptr;
    engine::Object* LabLevel3Star2 = nullptr;
    engine::Object* LabLevel3Star3 = nullptr;
    engine::Object* LabLevel3Star4 = nullptr;
    engine::Object* LabLevel3Star5 = nullptr;
    engine::Object* IceCaveLevel1Star1 = nullptr;
    engine::Object* IceCaveLevel1Star2 = nullptr;
    engine::Object* IceCaveLevel1Star3 = nullptr;
    engine::Object* IceCaveLevel1Star4 = nullptr;
    engine::Object* IceCaveLevel1Star5 = nullptr;
    engine::Object* IceCaveLevel2Star1 = nullptr;
    engine::Object* IceCaveLevel2Star2 = nullptr;
    engine::Object* IceCaveLevel2Star3 = nullptr;
    engine::Object* IceCaveLevel2Star4 = nullptr;
    engine::Object* IceCaveLevel2Star5 = nullptr;
    engine::Object* IceCaveLevel3Star1 = nullptr;
    engine::Object* IceCaveLevel3Star2 = nullptr;
    engine::Object* IceCaveLevel3Star3 = nullptr;
    engine::Object* IceCaveLevel3Star4 = nullptr;
    engine::Object* IceCaveLevel3Star5 = nullptr;
    engine::Object* CaveLevel1Star1 = nullptr;
    engine::Object* CaveLevel1Star2 = nullptr;
    engine::Object* CaveLevel1Star3 = nullptr;
    engine::Object* CaveLevel1Star4 = nullptr;
    engine::Object* CaveLevel1Star5 = nullptr;
    engine::Object* CaveLevel2Star1 = nullptr;
    engine::Object* CaveLevel2Star2 = nullptr;
    engine::Object* CaveLevel2Star3 = nullptr;
    engine::Object* CaveLevel2Star4 = nullptr;
    engine::Object* CaveLevel2Star5 = nullptr;
    engine::Object* CaveLevel3Star1 = nullptr;
    engine::Object* CaveLevel3Star2 = nullptr;
    engine::Object* CaveLevel3Star3 = nullptr;
    engine::Object* CaveLevel3Star4 = nullptr;
    engine::Object* CaveLevel3Star5 = nullptr;
    engine::Object* CupLab = nullptr;
    engine::Object* CupSnow = nullptr;
    engine::Object* CupCave = nullptr;
    engine::Object* TextStars = nullptr;
    engine::Object* Lab2 = nullptr;
    engine::Object* Lab2b = nullptr;
    engine::Object* Lab2Text = nullptr;
    engine::Object* Lab3 = nullptr;
    engine::Object* Lab3b = nullptr;
    engine::Object* Lab3Text = nullptr;
    engine::Object* IceCave2 = nullptr;
    engine::Object* IceCave2b = nullptr;
    engine::Object* IceCave2Text = nullptr;
    engine::Object* IceCave3 = nullptr;
    engine::Object* IceCave3b = nullptr;
    engine::Object* IceCave3Text = nullptr;
    engine::Object* Cave2 = nullptr;
    engine::Object* Cave2b = nullptr;
    engine::Object* Cave2Text = nullptr;
    engine::Object* Cave3 = nullptr;
    engine::Object* Cave3b = nullptr;
    engine::Object* Cave3Text = nullptr;

    void Awake() override;
    void Update() override;

    static void StartInt0();
    static void StartInt1();
    static void StartInt2();
    static void StartInt3();
    static void StartInt4();
    static void StartInt5();
    static void StartInt6();
    static void StartInt7();
    static void StartInt8();
    static void StartInt9();

    static void AddLabEasyStars();
    static void AddLabMediumStars();
    static void AddLabHardStars();
    static void AddIceEasyStars();
    static void AddIceMediumStars();
    static void AddIceHardStars();
    static void AddCaveEasyStars();
    static void AddCaveMediumStars();
    static void AddCaveHardStars();

    // Copies the stored counters into the statics, key by key where the store has one.
    static void LoadCounters(const engine::Store& store);
    // Writes the nine counters and saves the store.
    static void SaveCounters(engine::Store& store);
    // Calls the add operation of a level code; false when the code names no level.
    static bool AddWin(std::string_view levelCode);
    // The win counter of a level by its code, or null for a code that is no level.
    static const int* WinsOf(std::string_view levelCode);
    static constexpr int winsPerStar = 3;
    static constexpr int winsToOpenNext = 9;

    static void ResetStatics();
};

} // namespace game
