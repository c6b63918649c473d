/*
 * Picks one banner from a list in order of request and draws it as the strip. Drawing, visibility,
 * presses and the pruning in add all go through shown(), so they agree on which banner is up.
 * Nothing announces that a banner has filled: the next call to shown() finds it.
 */
#include "app/services/adverts/BannerOverlay.hpp"

#include "app/services/adverts/AdvertLayout.hpp"
#include "app/services/adverts/HouseBanner.hpp"

#include <algorithm>

namespace app {

namespace layout = advert_layout;

void BannerOverlay::add(const std::shared_ptr<HouseBanner>& banner) {
    // Banners older than the newest filled one can never show again.
    const HouseBanner* newest = shown();
    // With A and B filled and C loading, shown() gives B: A is erased, B and C stay, and the new
    // banner goes last. B must stay, as it is on screen until a newer one fills. When none has
    // filled, newest is null, nothing matches and nothing is erased.
    auto first = std::find_if(banners_.begin(), banners_.end(),
                              [newest](const auto& held) { return held.get() == newest; });
    if (first != banners_.end()) {
        banners_.erase(banners_.begin(), first);
    }
    banners_.push_back(banner);
}

const HouseBanner* BannerOverlay::shown() const {
    // Searched from the back, so the latest request wins even when an older banner fills after it.
    for (auto held = banners_.rbegin(); held != banners_.rend(); ++held) {
        if ((*held)->visible()) {
            return held->get();
        }
    }
    return nullptr;
}

bool BannerOverlay::visible() const {
    return shown() != nullptr;
}

bool BannerOverlay::pointerPressed(engine::Vec2 world) {
    return shown() != nullptr && layout::banner.contains(world);
}

void BannerOverlay::draw(engine::Canvas& canvas, double /*realTime*/) {
    const HouseBanner* banner = shown();
    if (banner == nullptr) {
        return;
    }
    const HouseCreative& creative = banner->creative();
    const engine::Box& strip = layout::banner;
    // The strip is 6.4 wide and centred on 0, so left is -3.2: the icon is centred at x -2.6 and
    // both texts start at -2.05.
    const double left = strip.center.x - strip.size.x / 2;
    canvas.drawSprite("ad_banner", strip, layout::white);
    canvas.drawSprite(creative.icon, engine::Box{{left + 0.6, strip.center.y}, {0.8, 0.8}},
                      layout::white);
    canvas.drawText(creative.title, {left + 1.15, strip.center.y + 0.16}, 0.32,
                    engine::TextAlign::Left, layout::ink);
    canvas.drawText(creative.line, {left + 1.15, strip.center.y - 0.2}, 0.24,
                    engine::TextAlign::Left, layout::ink);
    canvas.drawText("AD", {strip.center.x + strip.size.x / 2 - 0.4, strip.center.y}, 0.26,
                    engine::TextAlign::Center, layout::ink);
}

} // namespace app
