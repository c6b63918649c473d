#pragma once
#include "app/services/adverts/HouseCreative.hpp"
#include "engine/Services.hpp"

#include <memory>
#include <string>

namespace app {

class AdvertLoader;
class InterstitialOverlay;

// An interstitial of the house service: loads (or finds nothing, which it reports to no
// one), shows its card once, and tells the game when the player closes it.
class HouseInterstitial : public engine::Interstitial,
                          public std::enable_shared_from_this<HouseInterstitial> {
  public:
    HouseInterstitial(AdvertLoader& loader, InterstitialOverlay& overlay, HouseCreative creative,
                      bool hasUnit);

    void load() override;
    void show() override;
    void destroy() override;

    bool loaded() const { return state_ == State::Loaded; }
    bool showing() const { return state_ == State::Showing; }

  private:
    enum class State { Empty, Loading, Loaded, Showing, Destroyed };
    AdvertLoader& loader_;
    InterstitialOverlay& overlay_;
    HouseCreative creative_;
    bool hasUnit_;
    State state_ = State::Empty;
};

} // namespace app
