/*
 * Owns all the parts of the house adverts and joins them into one object for the run loop. A
 * request enters through one of the two services, waits in the shared loader, and shows on an
 * overlay that the loop draws and offers the pointer. Load times are counted by the service queue,
 * while update moves the video's clock alone.
 */
#pragma once
#include "app/services/DesktopServices.hpp"
#include "app/services/adverts/AdvertLoader.hpp"
#include "app/services/adverts/BannerOverlay.hpp"
#include "app/services/adverts/HouseAdvertConfig.hpp"
#include "app/services/adverts/HouseAdvertising.hpp"
#include "app/services/adverts/HouseCreative.hpp"
#include "app/services/adverts/HousePlacements.hpp"
#include "app/services/adverts/InterstitialOverlay.hpp"
#include "app/services/adverts/VideoOverlay.hpp"

#include <cstdint>

namespace app {

// The house adverts of a windowed run: both advertising services and the three things
// they draw over the game.
class HouseAdverts : public DesktopAdvertising {
  public:
    HouseAdverts(engine::ServiceQueue& queue, HouseAdvertConfig config, std::uint64_t seed);

    engine::AdvertisingService& advertising() override { return advertising_; }
    engine::PlacementService& placements() override { return placements_; }
    // Later overlays are drawn over earlier ones, so a video covers a card and a card covers the
    // strip.
    std::vector<engine::Overlay*> overlays() override { return {&banners_, &cards_, &videos_}; }
    void update(double realSeconds) override { videos_.advance(realSeconds); }

    HouseAdvertising& house() { return advertising_; }
    HousePlacements& housePlacements() { return placements_; }
    BannerOverlay& banners() { return banners_; }
    InterstitialOverlay& cards() { return cards_; }
    VideoOverlay& videos() { return videos_; }

  private:
    // Members are built in this order and destroyed in reverse. The loader reads config_ as it is
    // built, and the two services come last because they take references to the members above.
    // Keep the order when adding a member.
    HouseAdvertConfig config_;
    AdvertLoader loader_;
    HouseCreatives creatives_;
    BannerOverlay banners_;
    InterstitialOverlay cards_;
    VideoOverlay videos_;
    HouseAdvertising advertising_;
    HousePlacements placements_;
};

} // namespace app
