/*
 * Runs the notice on a single countdown: showing fills it, updates drain it, a click empties it,
 * and the notice is visible while it is above zero.
 */
#include "app/services/system/AddressNotice.hpp"

namespace app {

void AddressNotice::show(std::string address) {
    address_ = std::move(address);
    left_ = shownSeconds;
}

void AddressNotice::update(double realSeconds) {
    // Stops at zero instead of going negative: 0.01 s left and a 0.016 s step give 0.
    left_ = left_ > realSeconds ? left_ - realSeconds : 0;
}

void AddressNotice::draw(engine::Canvas& canvas, double) {
    const engine::Box panel{{0, -3.6}, {15.5, 2.0}};
    // Painted first and 0.12 larger, so a 0.06 border shows round the panel.
    canvas.fillRect({panel.center, {panel.size.x + 0.12, panel.size.y + 0.12}},
                    {0.95, 0.85, 0.3, 1});
    canvas.fillRect(panel, {0.08, 0.09, 0.16, 0.96});
    canvas.drawText("Nothing on this computer can open this address; open it by hand:", {0, -3.15},
                    0.36, engine::TextAlign::Center, {0.85, 0.9, 1, 1});
    canvas.drawTextAsIs(address_, {0, -3.75}, 0.42, engine::TextAlign::Center, {1, 0.92, 0.45, 1});
    canvas.drawText("click to close", {0, -4.3}, 0.26, engine::TextAlign::Center,
                    {0.6, 0.65, 0.8, 1});
}

bool AddressNotice::pointerPressed(engine::Vec2) {
    left_ = 0;
    return true;
}

} // namespace app
