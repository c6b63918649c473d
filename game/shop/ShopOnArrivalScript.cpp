/*
 * Carries a wish for the shop from one scene to the next in the static Asked, which outlives the
 * instances. AskForShop sets it, and the next Awake clears it before swapping the panels, so one
 * wish opens the shop once.
 */
#include "game/shop/ShopOnArrivalScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

bool ShopOnArrivalScript::Asked = false;

void ShopOnArrivalScript::Awake() {
    if (Asked) {
        Asked = false;
        for (engine::Object* other : {Menu, Levels, Rules}) {
            setActive(other, false);
        }
        setActive(Shop, true);
    }
}

void ShopOnArrivalScript::AskForShop() {
    Asked = true;
}

} // namespace game

using game::ShopOnArrivalScript;
REGISTER_COMPONENT(ShopOnArrivalScript) {
    c.staticOperation("AskForShop", &ShopOnArrivalScript::AskForShop);
    c.object("Shop", &ShopOnArrivalScript::Shop);
    c.object("Menu", &ShopOnArrivalScript::Menu);
    c.object("Levels", &ShopOnArrivalScript::Levels);
    c.object("Rules", &ShopOnArrivalScript::Rules);
    c.launchValue(&ShopOnArrivalScript::Asked, false);
}
