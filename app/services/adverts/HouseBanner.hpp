#pragma once
#include "app/services/adverts/HouseCreative.hpp"
#include "engine/Services.hpp"

namespace app {

// A banner view: it shows once its load has filled, for as long as the game holds it.
class HouseBanner : public engine::BannerView {
  public:
    explicit HouseBanner(HouseCreative creative) : creative_(std::move(creative)) {}

    bool visible() const override { return filled_; }
    void filled() { filled_ = true; }
    const HouseCreative& creative() const { return creative_; }

  private:
    HouseCreative creative_;
    bool filled_ = false;
};

} // namespace app
