#pragma once
#include "engine/Component.hpp"

#include <memory>
#include <string>

namespace engine {
class BannerView;
}

namespace game {

// Puts an advert banner at the top of the screen shortly after its scene starts, unless
// banners were switched off since the last result screen.
class BannerScript : public engine::Component {
  public:
    static std::string Ban; // "yes": a banner may be requested

    std::shared_ptr<engine::BannerView> bannerView;

    void Awake() override;
    void Banner();
    void RequestBanner();
    static void DestroyBanner();
};

} // namespace game
