/*
 * Keeps a ready flag for each of two placements and refills it through the loader. Initialising
 * starts a load for both, showing spends a ready one on a video, and closing that video starts the
 * next load.
 */
#include "app/services/adverts/HousePlacements.hpp"

#include "app/services/adverts/AdvertLoader.hpp"
#include "app/services/adverts/HouseCreative.hpp"
#include "app/services/adverts/VideoOverlay.hpp"

namespace app {

HousePlacements::HousePlacements(AdvertLoader& loader, VideoOverlay& screen,
                                 HouseCreatives& creatives)
    : loader_(loader), screen_(screen),
      creatives_(creatives), ready_{{"video", false}, {"rewardedVideo", false}} {}

void HousePlacements::initialize(const std::string& gameId, bool /*testMode*/) {
    // Only the first initialisation counts, and only with a game to serve.
    if (initialized_ || gameId.empty()) {
        return;
    }
    initialized_ = true;
    // The answers write to keys that are already in the map, so one arriving during this loop adds
    // no entry.
    for (const auto& [placement, ready] : ready_) {
        fill(placement);
    }
}

void HousePlacements::fill(const std::string& placement) {
    // The name is captured by value, because the caller's string may be gone when the answer
    // comes.
    loader_.load([this, placement](bool filled) {
        if (filled) {
            ready_[placement] = true;
        } else {
            fill(placement); // nothing this time: try again
        }
    });
}

bool HousePlacements::isReady(const std::string& placement) const {
    const auto found = ready_.find(placement);
    return found != ready_.end() && found->second;
}

std::optional<engine::PlacementContent>
HousePlacements::content(const std::string& placement) const {
    // An unknown name gives nothing, while a known one that is not ready still gives content.
    if (ready_.find(placement) == ready_.end()) {
        return std::nullopt;
    }
    return engine::PlacementContent{placement, isReady(placement)};
}

void HousePlacements::show(const engine::PlacementContent& content) {
    // Readiness is checked again, since the content may have been taken before another show spent
    // the placement.
    if (!content.showable || !isReady(content.placement)) {
        return;
    }
    const std::string placement = content.placement;
    ready_[placement] = false;
    screen_.play(creatives_.next(), placement == "rewardedVideo",
                 [this, placement] { fill(placement); });
}

} // namespace app
