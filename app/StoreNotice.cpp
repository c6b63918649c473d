#include "app/StoreNotice.hpp"

#include "engine/Store.hpp"

namespace app {

StoreNotice::StoreNotice(engine::Store& store) : store_(store), wasSaving_(store.saving()) {
    update(0);
}

void StoreNotice::update(double realSeconds) {
    if (!store_.saving()) {
        store_.save(); // tries the file again when it is due, and writes what waited
    }
    const bool saving = store_.saving();
    if (saving && !wasSaving_) {
        againLeft_ = againSeconds;
    }
    wasSaving_ = saving;
    againLeft_ = againLeft_ > realSeconds ? againLeft_ - realSeconds : 0;
    text_ = saving ? (againLeft_ > 0 ? savedAgain : "") : store_.notice();
}

void StoreNotice::draw(engine::Canvas& canvas, double) {
    // Low in the middle, clear of the counters at the top and the buttons in the corners.
    const engine::Box band{{0, -4.5}, {11.6, 0.62}};
    canvas.fillRect({band.center, {band.size.x + 0.08, band.size.y + 0.08}}, {0.95, 0.85, 0.3, 1});
    canvas.fillRect(band, {0.08, 0.09, 0.16, 0.96});
    canvas.drawText(text_, {0, -4.5}, 0.3, engine::TextAlign::Center, {1, 0.92, 0.45, 1});
}

} // namespace app
