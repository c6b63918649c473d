#pragma once
#include "app/services/adverts/HouseCreative.hpp"
#include "engine/Renderer.hpp"

#include <memory>
#include <vector>

namespace app {

class HouseBanner;

// Draws the newest filled banner as a strip at the top of the screen. The game never
// destroys a banner view, so the strip outlives the scene that asked for it; only the
// newest filled banner and any newer ones still loading are kept. Presses on the strip go
// no further.
class BannerOverlay : public engine::Overlay {
  public:
    void add(const std::shared_ptr<HouseBanner>& banner);

    bool visible() const override;
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;

  private:
    const HouseBanner* shown() const;
    std::vector<std::shared_ptr<HouseBanner>> banners_; // oldest first
};

} // namespace app
