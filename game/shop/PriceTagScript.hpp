#pragma once
#include "engine/Component.hpp"

namespace game {

// A buy control whose price the wallet cannot pay looks so (greyed, its price in red),
// and a press on it says how many crystals are missing in `Note` for a while. The price
// is the one its `PriceText` shows; buying itself stays with the shop's own operations.
class PriceTagScript : public engine::Component {
  public:
    engine::Object* PriceText = nullptr;
    engine::Object* Note = nullptr;

    void Update() override;
    void Explain(); // bound before the buy operation, so it sees the wallet before a buy
    void HideNote();

  private:
    int price() const;
};

} // namespace game
