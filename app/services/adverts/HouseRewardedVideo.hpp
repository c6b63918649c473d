#pragma once
#include "engine/Services.hpp"

#include <string>

namespace app {

class AdvertLoader;
class HouseCreatives;
class VideoOverlay;

// The one rewarded video of the house service. A load ends in the loaded or the failed
// event; a loaded video shows once, with the opening event, and the closed event follows
// when the player closes it.
class HouseRewardedVideo : public engine::RewardedVideo {
  public:
    HouseRewardedVideo(AdvertLoader& loader, VideoOverlay& screen, HouseCreatives& creatives);

    void load(const std::string& adUnit) override;
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override;
    void rewardPaid() override;

    bool showing() const { return state_ == State::Showing; }

  private:
    enum class State { Empty, Loading, Loaded, Showing };
    AdvertLoader& loader_;
    VideoOverlay& screen_;
    HouseCreatives& creatives_;
    State state_ = State::Empty;
    unsigned loadNumber_ = 0; // an answer to an older load is dropped
};

} // namespace app
