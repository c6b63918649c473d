#pragma once
#include "game/core/Labels.hpp"

namespace game {

// Owns the level code of the chosen level or mode. The menu's controls set it; an
// instance in each scene that reads "WhichLevel" publishes it there at creation.
class ControlLevelsScript : public engine::Component {
  public:
    static UnsetString LevelWhich;

    engine::Object* WhichLevel = nullptr;

    void Awake() override;

    static void PlayLab1();
    static void PlayLab2();
    static void PlayLab3();
    static void PlaySnow1();
    static void PlaySnow2();
    static void PlaySnow3();
    static void PlayCave1();
    static void PlayCave2();
    static void PlayCave3();
    static void PlaySurvival();
    static void PlayFight();
};

} // namespace game
