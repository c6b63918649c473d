#pragma once
#include "engine/Services.hpp"

#include <map>
#include <string>

namespace app {

class AdvertLoader;
class HouseCreatives;
class VideoOverlay;

// The second advertising service: the placements "video" and "rewardedVideo" load after
// the first initialisation with a game identifier; a shown placement loads again
// once its video is closed.
class HousePlacements : public engine::PlacementService {
  public:
    HousePlacements(AdvertLoader& loader, VideoOverlay& screen, HouseCreatives& creatives);

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    std::optional<engine::PlacementContent> content(const std::string& placement) const override;
    void show(const engine::PlacementContent& content) override;

  private:
    void fill(const std::string& placement);

    AdvertLoader& loader_;
    VideoOverlay& screen_;
    HouseCreatives& creatives_;
    bool initialized_ = false;
    std::map<std::string, bool, std::less<>> ready_; // the known placements
};

} // namespace app
