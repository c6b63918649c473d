/*
 * Draws the control and holds a pointer press on it until takeRequest collects it.
 */
#include "app/replay/WatchOffer.hpp"

namespace app {

void WatchOffer::draw(engine::Canvas& canvas, double) {
    if (!shown_()) {
        return;
    }
    // Drawn first and 0.1 larger each way, leaving a dark border 0.05 wide.
    canvas.fillRect({area.center, {area.size.x + 0.1, area.size.y + 0.1}}, {0.1, 0.1, 0.2, 0.9});
    canvas.fillRect(area, {0.95, 0.62, 0.1, 1});
    canvas.drawText(label, area.center, 0.34, engine::TextAlign::Center, {0.1, 0.08, 0.2, 1});
}

bool WatchOffer::pointerPressed(engine::Vec2 world) {
    if (!shown_() || !area.contains(world)) {
        return false;
    }
    asked_ = true;
    return true;
}

} // namespace app
