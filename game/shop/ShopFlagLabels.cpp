/*
 * Fills the label pointers by looking up each name in the scene of the given component.
 * findShopFlags calls findCostumeFlags for the nine labels it inherits, so the holder of a
 * ShopFlagLabels needs only that one call, before it uses the pointers.
 */
#include "game/shop/ShopFlagLabels.hpp"

#include "engine/Component.hpp"
#include "game/core/LabelNames.hpp"

namespace game {

void CostumeFlagLabels::findCostumeFlags(const engine::Component& finder) {
    FirePBText = finder.find(label::FirePBText);
    RockBText = finder.find(label::RockBText);
    HoodBText = finder.find(label::HoodBText);
    Lab1BText = finder.find(label::Lab1BText);
    Lab2BText = finder.find(label::Lab2BText);
    Snow1BText = finder.find(label::Snow1BText);
    Snow2BText = finder.find(label::Snow2BText);
    Cave1BText = finder.find(label::Cave1BText);
    Cave2BText = finder.find(label::Cave2BText);
}

void ShopFlagLabels::findShopFlags(const engine::Component& finder) {
    SnowBuyText = finder.find(label::SnowBuyText);
    CaveBuyText = finder.find(label::CaveBuyText);
    SurvivalBuyText = finder.find(label::SurvivalBuyText);
    findCostumeFlags(finder);
    RandomBText = finder.find(label::RandomBText);
}

} // namespace game
