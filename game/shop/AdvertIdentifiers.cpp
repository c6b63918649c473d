#include "game/shop/AdvertIdentifiers.hpp"

#include "engine/Settings.hpp"

namespace game {

AdvertIdentifiers AdvertIdentifiers::fromSettings(const engine::Settings& settings) {
    return AdvertIdentifiers{
        settings.get("adverts.app_id", "house-app"),
        settings.get("adverts.reward_id", "house-rewarded"),
        settings.get("adverts.video_id", "house-interstitial"),
        settings.get("adverts.banner_id", "house-banner"),
        settings.get("adverts.store_id", "house-game"),
    };
}

} // namespace game
