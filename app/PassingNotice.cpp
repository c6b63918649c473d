#include "app/PassingNotice.hpp"

#include <utility>

namespace app {

void PassingNotice::show(std::string text) {
    text_ = std::move(text);
    left_ = shownSeconds;
}

void PassingNotice::update(double realSeconds) {
    left_ = left_ > realSeconds ? left_ - realSeconds : 0;
    if (left_ == 0) {
        text_.clear();
    }
}

void PassingNotice::draw(engine::Canvas& canvas, double) {
    // Above the buttons along the bottom and the store's notice, so that all can be seen.
    const engine::Box band{{0, -3.17}, {9.6, 0.5}};
    canvas.fillRect({band.center, {band.size.x + 0.08, band.size.y + 0.08}}, {0.95, 0.85, 0.3, 1});
    canvas.fillRect(band, {0.08, 0.09, 0.16, 0.96});
    canvas.drawTextWithin(text_, band.center, 0.28, engine::TextAlign::Center, {1, 0.92, 0.45, 1},
                          engine::TextRoom{band.size.x - 0.3});
}

} // namespace app
