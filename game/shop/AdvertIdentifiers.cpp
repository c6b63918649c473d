/*
 * Reads the advert identifiers from the settings, each with its own fallback.
 */
#include "game/shop/AdvertIdentifiers.hpp"

#include "engine/Settings.hpp"

namespace game {

AdvertIdentifiers AdvertIdentifiers::fromSettings(const engine::Settings& settings) {
    // The values fill the struct by position; since all are strings, a swapped pair would still
    // compile.
    return AdvertIdentifiers{
        settings.get("adverts.app_id", "house-app-hoverrider"),
        settings.get("adverts.reward_id", "house-rewarded-crystals"),
        settings.get("adverts.video_id", "house-interstitial-results"),
        settings.get("adverts.banner_id", "house-banner-top"),
        settings.get("adverts.store_id", "house-game-hoverrider"),
    };
}

} // namespace game
