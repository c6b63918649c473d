#pragma once
#include "game/core/Labels.hpp"

#include <array>
#include <string_view>

namespace engine {
class Engine;
class Store;
} // namespace engine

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

    static constexpr std::size_t worldCount = 3;

    // The menu objects of one level, assigned in the scene under the names of the level's
    // row (StarCountScript.cpp).
    struct LevelObjects {
        engine::Object* stat = nullptr; // the win counter as a text
        std::array<engine::Object*, starsPerLevel> stars{};
        // The next level of the world, opened from nine wins: its two buttons and its lock
        // caption. None for a world's third level.
        engine::Object* next = nullptr;
        engine::Object* nextSecond = nullptr;
        engine::Object* nextCaption = nullptr;
    };
    std::array<LevelObjects, levelCount> levels;
    std::array<engine::Object*, worldCount> cups{}; // "CupLab", "CupSnow", "CupCave"
    engine::Object* TextStars = nullptr;

    void Awake() override;
    void Update() override;

    // Copies the stored counters into the statics, key by key where the store has one.
    static void LoadCounters(const engine::Store& store);
    // Writes the nine counters and saves the store.
    static void SaveCounters(engine::Store& store);
    // Calls the add operation of a level code; false when the code names no level.
    static bool AddWin(engine::Engine& platform, std::string_view levelCode);
    // The win counter of a level by its code, or null for a code that is no level.
    static const int* WinsOf(std::string_view levelCode);
    static constexpr int winsPerStar = 3;
    static constexpr int winsToOpenNext = 9;
};

} // namespace game
