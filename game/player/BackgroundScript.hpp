#pragma once
#include "engine/Component.hpp"

#include <string>

namespace engine {
class Animator;
}

namespace game {

// The play scene's background: the art of the current world, a random tint, the flash
// of the ultimate power, and in survival and fight mode the mode clock that carries the
// run through the worlds.
class BackgroundScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    void ChangeColor();
    void UltimatePower1();
    void UltimatePower2();
    void UltimatePower3();
    void UltimatePower4();

    // Timed routine step of both clock routines: one tick of the mode clock.
    // The clock routines' steps: each adds 1 to Seco, and every instance goes on. Counted
    // a frame at a time, however many instances the run has started.
    int ClockTicks(int count);

    engine::Object* LevelText = nullptr;
    engine::Object* CountingText = nullptr;
    engine::Object* WhichLevel = nullptr;
    std::string LabScene;
    std::string IceCaveScene;
    engine::Animator* BackAnim = nullptr;
    float cnum1 = 1;
    float cnum2 = 1;
    float cnum3 = 1;
    std::string CaveScene;
    int Seco = 0;

  private:
    void showWorldArt();
    void askForNextArt();
    void applyClockRange();
    void showSprite(const std::string& sprite);
    void setColor(double red, double green, double blue);
};

} // namespace game
