#pragma once
#include "engine/Component.hpp"

namespace game {

// The flame under the board: it pulses for as long as the scene lives and shows in
// survival mode, or when a control turns it on.
class FireBoardScript : public engine::Component {
  public:
    engine::Object* WhichLevel = nullptr;

    void Awake() override;
    void Update() override;

    void FireBoardScale1();
    void FireBoardScale2();
    void FireBoardOn();
    void FireBoardOff();
};

} // namespace game
