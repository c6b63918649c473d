/*
 * Requests an advert banner 0.01 seconds after Awake, through the named operation "Banner". The
 * static Ban is tested there once, and it outlives the component, so a DestroyBanner call in one
 * scene also holds back the banner of a later one while Ban stays "no".
 */
#include "game/shop/BannerScript.hpp"

#include "engine/Engine.hpp"
#include "engine/Registry.hpp"
#include "engine/Services.hpp"
#include "game/shop/AdvertIdentifiers.hpp"

namespace game {

std::string BannerScript::Ban = "yes";

void BannerScript::Awake() {
    invoke("Banner", 0.01);
}

void BannerScript::Banner() {
    if (Ban != "yes") {
        return;
    }
    if (engine::AdvertisingService* advertising = services().advertising) {
        advertising->initialize([] {});
    }
    RequestBanner();
}

void BannerScript::RequestBanner() {
    // Ban is not tested here, so a direct call requests a banner even after DestroyBanner. Without
    // an advertising service, bannerView is left as it was.
    if (engine::AdvertisingService* advertising = services().advertising) {
        bannerView = advertising->createBanner(
            AdvertIdentifiers::fromSettings(engine().settings()).bannerId);
    }
}

// Only stops further requests: a banner already on the screen stays.
void BannerScript::DestroyBanner() {
    Ban = "no";
}

} // namespace game

using game::BannerScript;
REGISTER_COMPONENT(BannerScript) {
    c.operation("Banner", &BannerScript::Banner);
    c.operation("RequestBanner", &BannerScript::RequestBanner);
    c.staticOperation("DestroyBanner", &BannerScript::DestroyBanner);
    c.staticField("Ban", &BannerScript::Ban, "yes");
}
