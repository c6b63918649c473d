/*
 * Takes one rewarded video at a time from load to show to close, with the state deciding which
 * calls count. The loader answers a load with the loaded or failed event, and the opening and
 * closed events are passed through the loader too.
 */
#include "app/services/adverts/HouseRewardedVideo.hpp"

#include "app/services/adverts/AdvertLoader.hpp"
#include "app/services/adverts/HouseCreative.hpp"
#include "app/services/adverts/VideoOverlay.hpp"

namespace app {

HouseRewardedVideo::HouseRewardedVideo(AdvertLoader& loader, VideoOverlay& screen,
                                       HouseCreatives& creatives)
    : loader_(loader), screen_(screen), creatives_(creatives) {}

void HouseRewardedVideo::load(const std::string& adUnit) {
    if (state_ == State::Showing) {
        return; // a new load starts once the player has closed this one
    }
    state_ = State::Loading;
    // If a second load starts before the first is answered, the first answer carries 1 while
    // loadNumber_ is 2, so it is dropped.
    const unsigned number = ++loadNumber_;
    const bool hasUnit = !adUnit.empty();
    loader_.load([this, number, hasUnit](bool filled) {
        if (number != loadNumber_ || state_ != State::Loading) {
            return;
        }
        if (hasUnit && filled) {
            // Set before the event, so its handler can call show straight away.
            state_ = State::Loaded;
            if (events.loaded) {
                events.loaded();
            }
            return;
        }
        state_ = State::Empty;
        if (events.failedToLoad) {
            events.failedToLoad(hasUnit ? "No fill" : "No ad unit given");
        }
    });
}

void HouseRewardedVideo::show() {
    if (state_ != State::Loaded) {
        return;
    }
    state_ = State::Showing;
    // Handed to the loader before play, so the opening event is requested ahead of the closed one.
    loader_.answer([this] {
        if (events.opening) {
            events.opening();
        }
    });
    screen_.play(creatives_.next(), true, [this] {
        // Empty before the closed event is requested, so its handler can load the next video.
        state_ = State::Empty;
        loader_.answer([this] {
            if (events.closed) {
                events.closed();
            }
        });
    });
}

void HouseRewardedVideo::rewardPaid() {
    screen_.rewardEarned();
}

} // namespace app
