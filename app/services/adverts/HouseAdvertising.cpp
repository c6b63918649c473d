/*
 * Makes the advert views the game asks for and connects them to the shared loader and overlays.
 * Interstitials and banners take their creatives from one rotation, in order of creation. A banner
 * starts loading as soon as it is made, and its answer arrives through the loader on a later
 * frame.
 */
#include "app/services/adverts/HouseAdvertising.hpp"

#include "app/services/adverts/AdvertLoader.hpp"
#include "app/services/adverts/BannerOverlay.hpp"
#include "app/services/adverts/HouseAdvertConfig.hpp"
#include "app/services/adverts/HouseBanner.hpp"
#include "app/services/adverts/HouseCreative.hpp"
#include "app/services/adverts/HouseInterstitial.hpp"

namespace app {

HouseAdvertising::HouseAdvertising(const HouseAdvertConfig& config, AdvertLoader& loader,
                                   HouseCreatives& creatives, BannerOverlay& banners,
                                   InterstitialOverlay& cards, VideoOverlay& videos)
    : config_(config), loader_(loader), creatives_(creatives), banners_(banners), cards_(cards),
      rewarded_(loader, videos, creatives) {}

void HouseAdvertising::initialize(std::function<void()> done) {
    // The answer goes through the queue, so it never runs inside this call. An empty callback is
    // not posted, since calling it would throw.
    if (done) {
        loader_.answer(std::move(done));
    }
}

std::shared_ptr<engine::Interstitial>
HouseAdvertising::createInterstitial(const std::string& adUnit) {
    return std::make_shared<HouseInterstitial>(loader_, cards_, creatives_.next(), !adUnit.empty());
}

std::shared_ptr<engine::BannerView> HouseAdvertising::createBanner(const std::string& adUnit) {
    // The creative is taken before the unit is checked, so a banner without a unit still uses up a
    // turn.
    auto banner = std::make_shared<HouseBanner>(creatives_.next());
    if (adUnit.empty()) {
        return banner; // a banner without a unit never fills
    }
    banners_.add(banner);
    // Held weakly so that a queued answer does not keep a banner alive. If the overlay has dropped
    // it for a newer filled one and the game has let go too, lock() gives null and the answer is
    // ignored.
    std::weak_ptr<HouseBanner> held = banner;
    loader_.load([held](bool filled) {
        if (auto shown = held.lock(); shown && filled) {
            shown->filled();
        }
    });
    return banner;
}

} // namespace app
