/*
 * Connects the engine's advertising interface to the house adverts. It owns the rewarded video and
 * borrows the rest by reference, so the objects passed in must outlive it. The rewarded video
 * works with the same loader and creatives as the other adverts.
 */
#pragma once
#include "app/services/adverts/HouseRewardedVideo.hpp"
#include "engine/Services.hpp"

#include <memory>
#include <string>

namespace app {

// Declarations are enough for types used by reference; HouseRewardedVideo is held by value and
// needs its full header.
class AdvertLoader;
class BannerOverlay;
class HouseCreatives;
class InterstitialOverlay;
class VideoOverlay;
struct HouseAdvertConfig;

// The house advertising service: banners, interstitials and the rewarded video, all
// about the game's own worlds, modes and costumes.
class HouseAdvertising : public engine::AdvertisingService {
  public:
    HouseAdvertising(const HouseAdvertConfig& config, AdvertLoader& loader,
                     HouseCreatives& creatives, BannerOverlay& banners, InterstitialOverlay& cards,
                     VideoOverlay& videos);

    void initialize(std::function<void()> done) override;
    engine::RewardedVideo& rewardedVideo() override { return rewarded_; }
    std::shared_ptr<engine::Interstitial> createInterstitial(const std::string& adUnit) override;
    std::shared_ptr<engine::BannerView> createBanner(const std::string& adUnit) override;

  private:
    // A reference, not a copy: a temporary passed to the constructor would leave it dangling.
    const HouseAdvertConfig& config_;
    AdvertLoader& loader_;
    HouseCreatives& creatives_;
    BannerOverlay& banners_;
    InterstitialOverlay& cards_;
    HouseRewardedVideo rewarded_;
};

} // namespace app
