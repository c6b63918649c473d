// The costume side of the rider: the shop's stored choice and the random switch.
#include "game/player/PlayerScript.hpp"

#include "engine/Store.hpp"
#include "game/core/StoreKeys.hpp"

#include <array>
#include <string_view>

namespace game {

namespace {

struct OwnedChoice {
    std::string_view costume;
    engine::Object* PlayerScript::*flag; // the shop flag that reads "1" when it is owned
};

using P = PlayerScript;

// Per draw from 1 to 10, the costumes tried in order; the first one owned is worn.
const std::array<std::array<OwnedChoice, 3>, 10> switchRows = {{
    {{}},
    {{{"Lab1", &P::Lab1BText}, {"Snow1", &P::Snow1BText}, {"FireP", &P::FirePBText}}},
    {{{"Lab2", &P::Lab2BText}, {"Cave1", &P::Cave1BText}, {"FireP", &P::FirePBText}}},
    {{{"Snow1", &P::Snow1BText}, {"FireP", &P::FirePBText}, {"Lab1", &P::Lab1BText}}},
    {{{"Snow2", &P::Snow2BText}, {"Lab2", &P::Lab2BText}, {"Snow1", &P::Snow1BText}}},
    {{{"Cave1", &P::Cave1BText}, {"Snow1", &P::Snow1BText}, {"Lab1", &P::Lab1BText}}},
    {{{"Cave2", &P::Cave2BText}, {"Hood", &P::HoodBText}, {"Snow1", &P::Snow1BText}}},
    {{{"FireP", &P::FirePBText}, {"Snow1", &P::Snow1BText}, {"Lab1", &P::Lab1BText}}},
    {{{"Rock", &P::RockBText}, {"Snow2", &P::Snow2BText}}},
    {{{"Hood", &P::HoodBText}, {"Rock", &P::RockBText}, {"Lab1", &P::Lab1BText}}},
}};

} // namespace

void PlayerScript::Player1Costume() {
    chooseCostume("Player1", 0);
}
void PlayerScript::RockCostume() {
    chooseCostume("Rock", 1);
}
void PlayerScript::HoodCostume() {
    chooseCostume("Hood", 1);
}
void PlayerScript::FirePCostume() {
    chooseCostume("FireP", 1);
}
void PlayerScript::Lab1Costume() {
    chooseCostume("Lab1", 1);
}
void PlayerScript::Lab2Costume() {
    chooseCostume("Lab2", 1);
}
void PlayerScript::Snow1Costume() {
    chooseCostume("Snow1", 1);
}
void PlayerScript::Snow2Costume() {
    chooseCostume("Snow2", 1);
}
void PlayerScript::Cave1Costume() {
    chooseCostume("Cave1", 1);
}
void PlayerScript::Cave2Costume() {
    chooseCostume("Cave2", 1);
}
void PlayerScript::SwitchCostume() {
    chooseCostume("Random", 1);
}

void PlayerScript::chooseCostume(const char* code, int switchFlag) {
    PlayerCustume = code;
    SwitchInt = switchFlag;
    store().setInt(storeKey::SwitchInt, SwitchInt);
    store().setString(storeKey::PlayerCustume, *PlayerCustume);
    store().save();
}

// Neither stored nor shown at once: the next action's sprite and the next frame's label
// carry the new costume.
void PlayerScript::SwitchCharacters() {
    const int draw = randomRange(1, 11);
    std::string_view chosen = "Player1";
    if (draw >= 1 && draw <= static_cast<int>(switchRows.size())) {
        for (const OwnedChoice& choice : switchRows[static_cast<std::size_t>(draw - 1)]) {
            if (choice.flag != nullptr && labelIs(this->*choice.flag, "1")) {
                chosen = choice.costume;
                break;
            }
        }
    }
    PlayerCustume = std::string(chosen);
}

} // namespace game
