#pragma once
#include "engine/Component.hpp"

namespace game {

// Lets a control in a run lead to the shop: `AskForShop` (no instance needed) marks the
// wish, and the menu's instance, at its creation, shows `Shop` and hides the other panels.
class ShopOnArrivalScript : public engine::Component {
  public:
    static bool Asked;

    engine::Object* Shop = nullptr;
    engine::Object* Menu = nullptr;
    engine::Object* Levels = nullptr;
    engine::Object* Rules = nullptr;

    void Awake() override;
    static void AskForShop();
};

} // namespace game
