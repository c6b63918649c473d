#pragma once
#include <string>

namespace engine {
class Settings;
}

namespace game {

// The advertising identifiers of the game, read from the settings. Every screen reads them
// here, so that a missing setting falls back to the same value (the shipped default of
// content/settings.toml) wherever it is read.
struct AdvertIdentifiers {
    std::string appId;    // "adverts.app_id"
    std::string rewardId; // "adverts.reward_id": the rewarded video
    std::string videoId;  // "adverts.video_id": the interstitial
    std::string bannerId; // "adverts.banner_id"
    std::string storeId;  // "adverts.store_id": the game at the placement service

    static AdvertIdentifiers fromSettings(const engine::Settings& settings);
};

} // namespace game
