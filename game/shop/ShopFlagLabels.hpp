#pragma once
// The labels that show the shop's unlock flags ("1" once bought), as the screens that read
// or write them hold them, under the names the scenes give them.
namespace engine {
class Component;
class Object;
} // namespace engine

namespace game {

// A label per costume on sale.
struct CostumeFlagLabels {
    engine::Object* FirePBText = nullptr;
    engine::Object* RockBText = nullptr;
    engine::Object* HoodBText = nullptr;
    engine::Object* Lab1BText = nullptr;
    engine::Object* Lab2BText = nullptr;
    engine::Object* Snow1BText = nullptr;
    engine::Object* Snow2BText = nullptr;
    engine::Object* Cave1BText = nullptr;
    engine::Object* Cave2BText = nullptr;

    // Each label, by its name, in the scene of `finder`.
    void findCostumeFlags(const engine::Component& finder);
};

// Those, and a label per world, for survival and for the random costume.
struct ShopFlagLabels : CostumeFlagLabels {
    engine::Object* SnowBuyText = nullptr;
    engine::Object* CaveBuyText = nullptr;
    engine::Object* SurvivalBuyText = nullptr;
    engine::Object* RandomBText = nullptr;

    void findShopFlags(const engine::Component& finder);
};

} // namespace game
