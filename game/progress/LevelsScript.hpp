#pragma once
#include "game/core/Labels.hpp"

namespace game {

// The menu's world panels (lab, ice cave, cave): opens one at a time, closes them, and
// opens the play scene for whatever level or mode the menu's controls chose.
class LevelsScript : public engine::Component {
  public:
    static inline engine::AudioClip Jump, Shoot;
    static inline engine::AudioSource* audioSrc = nullptr;

    engine::Object* LabLevel = nullptr;
    engine::Object* IceCaveLevel = nullptr;
    engine::Object* CaveLevel = nullptr;
    engine::Object* SoundText = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void OpenLabLevel();
    void OpenIceCaveLevel();
    void OpenCaveLevel();
    void BackLevel();
    void PlayLabLevel1();

  private:
    void showOnly(engine::Object* panel);
};

} // namespace game
