/*
 * Keeps this object's sprite in step with the costume text the opponent publishes. Each Update
 * hands that text to wear, which asks opponentLook for the look in the current arena and uses the
 * enum value as an index into the table of sprite members. ChangeEnemy, once called, draws a
 * costume by itself and schedules its own next call.
 */
#include "game/fight/Hover2Script.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/fight/OpponentLook.hpp"

#include <array>

namespace game {

namespace {

using H = Hover2Script;

// In the order of OpponentLook.
const std::array<std::string Hover2Script::*, opponentLookCount> lookSprites = {
    &H::FireP, &H::Cave1, &H::Hood, &H::Lumo, &H::Oreo, &H::Snow2, &H::Spikes, &H::Rock, &H::Cave2,
};

// The opponent's costumes by a draw from 1.
constexpr std::array<std::string_view, 6> costumes = {"Fire",  "Cave1", "Hood",
                                                      "Snow2", "Rock",  "Cave2"};

} // namespace

void Hover2Script::Awake() {
    FightLevelText = find(label::FightLevelText);
    Player2Text = find(label::Player2Text);
}

void Hover2Script::Update() {
    wear(labelText(Player2Text));
}

void Hover2Script::ChangeEnemy() {
    // With six costumes this asks for randomRange(1, 7); the check below keeps a 7, or anything
    // else outside 1 to 6, from indexing past the array.
    int draw = randomRange(1, static_cast<int>(costumes.size()) + 1);
    if (draw >= 1 && draw <= static_cast<int>(costumes.size())) {
        wear(costumes[static_cast<std::size_t>(draw - 1)]);
    }
    invoke("ChangeEnemy", 5);
}

void Hover2Script::wear(std::string_view costume) {
    // A text that names no costume yields no look, and the sprite stays as it was.
    if (auto look = opponentLook(costume, labelText(FightLevelText))) {
        object().sprite = this->*lookSprites[static_cast<std::size_t>(*look)];
    }
}

} // namespace game

using game::Hover2Script;
REGISTER_COMPONENT(Hover2Script) {
    c.operation("ChangeEnemy", &Hover2Script::ChangeEnemy);
    c.sprite("Hood", &Hover2Script::Hood);
    c.sprite("Lumo", &Hover2Script::Lumo);
    c.sprite("Spikes", &Hover2Script::Spikes);
    c.sprite("Oreo", &Hover2Script::Oreo);
    c.sprite("Rock", &Hover2Script::Rock);
    c.sprite("FireP", &Hover2Script::FireP);
    c.sprite("Cave2", &Hover2Script::Cave2);
    c.sprite("Snow2", &Hover2Script::Snow2);
    c.sprite("Cave1", &Hover2Script::Cave1);
}
