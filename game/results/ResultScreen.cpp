/*
 * Holds the advert logic the result screens share. PlayAdsRandom3 draws a number and either
 * requests an interstitial, shows a placement, brings up the advert panel or does nothing.
 * Settings must be read before placements are initialized or a video is requested, since both use
 * the identifiers. Each service may be absent, and its step is then skipped.
 */
#include "game/results/ResultScreen.hpp"

#include "engine/Engine.hpp"
#include "engine/Services.hpp"
#include "game/shop/AdvertIdentifiers.hpp"

namespace game {

namespace {
constexpr double hideSeconds = 2.0;
}

void ResultScreen::HideImage2() {
    // Hides first and schedules ShowImage2 by its registered name, so the image returns after two
    // seconds.
    setActive(Image2, false);
    invoke("ShowImage2", hideSeconds);
}

void ResultScreen::ShowImage2() {
    setActive(Image2, true);
}

void ResultScreen::HidePanel() {
    setActive(AdPanel, false);
    invoke("ShowPanel", hideSeconds);
}

void ResultScreen::ShowPanel() {
    setActive(AdPanel, true);
}

void ResultScreen::ClosePanel() {
    setActive(AdPanel, false);
}

void ResultScreen::readAdvertSettings() {
    const AdvertIdentifiers identifiers = AdvertIdentifiers::fromSettings(engine().settings());
    APP_ID = identifiers.appId;
    Video_ID = identifiers.videoId;
    store_id = identifiers.storeId;
}

void ResultScreen::initializeAdvertising() {
    if (engine::AdvertisingService* advertising = services().advertising) {
        advertising->initialize([] {});
    }
}

void ResultScreen::initializePlacements() {
    if (engine::PlacementService* placements = services().placements) {
        placements->initialize(store_id, false);
    }
}

void ResultScreen::holdGameOver() {
    setLabel(GameOverText, "1");
}

void ResultScreen::PlayAdsRandom3() {
    // Draws 3 and 4 request an interstitial, 5 does nothing and 2 tries the placement; any other
    // value, such as 7, leads to the panel.
    const int draw = randomRange(1, 11);
    if (draw == 3 || draw == 4) {
        RequestVideo();
        HideImage2();
    } else if (draw == 5) {
        // no advert this time
    } else if (draw == 2) {
        showVideoPlacement();
    } else {
        engine::SystemServices* system = services().system;
        // Without a network the image and the panel are left untouched.
        if (system == nullptr || !system->networkReachable()) {
            return;
        }
        HideImage2();
        // The panel is not shown at once: HidePanel schedules ShowPanel for two seconds later.
        HidePanel();
        if (randomRange(1, 3) == 2) {
            setActive(PlayAds2, false);
        }
    }
}

void ResultScreen::showVideoPlacement() {
    engine::PlacementService* placements = services().placements;
    if (placements == nullptr || !placements->isReady(video_ad)) {
        return;
    }
    std::optional<engine::PlacementContent> content = placements->content(video_ad);
    // Being ready is not enough: the content may still be empty or not showable.
    if (content && content->showable) {
        placements->show(*content);
    }
}

void ResultScreen::RequestVideo() {
    engine::AdvertisingService* advertising = services().advertising;
    if (advertising == nullptr) {
        return;
    }
    // Kept in a member because the loaded and closed handlers reach the advert through it after
    // this method has returned.
    videoScreen = advertising->createInterstitial(Video_ID);
    if (videoScreen == nullptr) {
        return;
    }
    // Handlers first, so that no answer can arrive before they are in place.
    videoScreen->onClosed = guard([this] { HandleOnAdClosed(); });
    videoScreen->onLoaded = guard([this] { HandleOnAdLoaded(); });
    videoScreen->load();
}

void ResultScreen::HandleOnAdLoaded() {
    if (videoScreen != nullptr) {
        // Showing waits for this callback, as load only starts the request.
        videoScreen->show();
    }
}

void ResultScreen::HandleOnAdClosed() {
    DestroyAds();
}

void ResultScreen::DestroyAds() {
    if (videoScreen != nullptr) {
        videoScreen->destroy();
    }
}

} // namespace game
