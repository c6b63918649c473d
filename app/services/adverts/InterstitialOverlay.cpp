/*
 * Holds at most one card, with the owner pointer doubling as the visible flag: while it is null
 * nothing is drawn and no input is taken. The close control and the keys end in close, which runs
 * the stored callback, whereas hide drops it.
 */
#include "app/services/adverts/InterstitialOverlay.hpp"

#include "app/services/adverts/AdvertLayout.hpp"

#include <cmath>

namespace app {

namespace layout = advert_layout;

void InterstitialOverlay::show(const void* owner, const HouseCreative& creative,
                               std::function<void()> closed) {
    owner_ = owner;
    creative_ = creative;
    closed_ = std::move(closed);
}

void InterstitialOverlay::hide(const void* owner) {
    // An owner whose card was replaced by another's must not take the new card away.
    if (owner_ == owner) {
        owner_ = nullptr;
        closed_ = nullptr;
    }
}

void InterstitialOverlay::close() {
    if (owner_ == nullptr) {
        return;
    }
    // Everything is cleared and the callback moved out before it runs, so it may show another card
    // without overwriting itself.
    owner_ = nullptr;
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) {
        closed();
    }
}

bool InterstitialOverlay::pointerPressed(engine::Vec2 world) {
    if (owner_ == nullptr) {
        return false;
    }
    if (layout::cardClose.contains(world)) {
        close();
    }
    // Presses beside the close control are taken too.
    return true;
}

void InterstitialOverlay::draw(engine::Canvas& canvas, double realTime) {
    if (owner_ == nullptr) {
        return;
    }
    canvas.fillRect(layout::screen, layout::dim);
    canvas.drawSprite("ad_card", layout::card, layout::white);
    // The picture's centre moves between 0.82 and 0.98, one cycle in about 3.14 seconds.
    const double bob = std::sin(realTime * 2.0) * 0.08;
    canvas.drawSprite(creative_.picture, engine::Box{{0, 0.9 + bob}, {4.2, 4.2}}, layout::white);
    canvas.drawText(creative_.title, {0, -1.9}, 0.55, engine::TextAlign::Center, layout::ink);
    canvas.drawText(creative_.line, {0, -2.6}, 0.36, engine::TextAlign::Center, layout::ink);
    canvas.drawText("AD", {-3.5, 2.88}, 0.36, engine::TextAlign::Center, layout::ink);
    canvas.drawSprite("ad_close", layout::cardClose, layout::white);
}

bool InterstitialOverlay::keyPressed(engine::OverlayKey key) {
    if (!(owner_ != nullptr)) {
        return false;
    }
    // Next is taken but leaves the card open.
    if (key != engine::OverlayKey::Next) {
        close();
    }
    return true;
}

} // namespace app
