/*
 * Runs one house card through its states, from empty to loading, loaded, showing and back to
 * empty. The loader answers a load and the overlay reports the close, and both callbacks check the
 * state again, so an answer that comes after destroy changes nothing.
 */
#include "app/services/adverts/HouseInterstitial.hpp"

#include "app/services/adverts/AdvertLoader.hpp"
#include "app/services/adverts/InterstitialOverlay.hpp"

namespace app {

HouseInterstitial::HouseInterstitial(AdvertLoader& loader, InterstitialOverlay& overlay,
                                     HouseCreative creative, bool hasUnit)
    : loader_(loader), overlay_(overlay), creative_(std::move(creative)), hasUnit_(hasUnit) {}

void HouseInterstitial::load() {
    if (state_ != State::Empty) {
        return;
    }
    state_ = State::Loading;
    // The pending load must not keep the object alive. weak_from_this needs a shared_ptr owner;
    // without one, lock gives null and the answer is dropped.
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    const bool hasUnit = hasUnit_;
    loader_.load([self, hasUnit](bool filled) {
        auto interstitial = self.lock();
        if (!interstitial || interstitial->state_ != State::Loading) {
            return; // destroyed meanwhile
        }
        // Without a unit even a filled load ends in Empty, with no callback, and load may be
        // called again.
        if (!filled || !hasUnit) {
            interstitial->state_ = State::Empty;
            return;
        }
        interstitial->state_ = State::Loaded;
        if (interstitial->onLoaded) {
            interstitial->onLoaded();
        }
    });
}

void HouseInterstitial::show() {
    if (state_ != State::Loaded) {
        return;
    }
    state_ = State::Showing;
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    overlay_.show(this, creative_, [self, &loader = loader_] {
        loader.answer([self] {
            auto interstitial = self.lock();
            if (!interstitial || interstitial->state_ != State::Showing) {
                return;
            }
            // Reset before the callback, so onClosed can call load at once.
            interstitial->state_ = State::Empty;
            if (interstitial->onClosed) {
                interstitial->onClosed();
            }
        });
    });
}

void HouseInterstitial::destroy() {
    // Drops the overlay's callback if this card is the one shown. Destroyed is final, since load
    // needs Empty and show needs Loaded.
    overlay_.hide(this);
    state_ = State::Destroyed;
    onLoaded = nullptr;
    onClosed = nullptr;
}

} // namespace app
