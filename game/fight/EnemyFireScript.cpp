/*
 * Dresses the opponent's fire to match the opponent's look in a duel and switches two extra spike
 * images with it. Awake finds the labels and images and deactivates the object outside "Fight";
 * Update works the look out again every frame.
 */
#include "game/fight/EnemyFireScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/fight/OpponentLook.hpp"

#include <array>

namespace game {

namespace {

using F = EnemyFireScript;

// In the order of OpponentLook.
const std::array<std::string EnemyFireScript::*, opponentLookCount> lookSprites = {
    &F::Fire, &F::Cave1, &F::Hood, &F::Lumo, &F::Oreo, &F::Snow2, &F::Spikes, &F::Rock, &F::Cave2,
};

} // namespace

void EnemyFireScript::Awake() {
    FightLevelText = find(label::FightLevelText);
    ESpikeImage2 = find(label::ESpikeImage2);
    ESpikeImage3 = find(label::ESpikeImage3);
    setActive(ESpikeImage2, false);
    setActive(ESpikeImage3, false);
    WhichLevel = find(label::WhichLevel);
    Player2Text = find(label::Player2Text);
    if (!labelIs(WhichLevel, "Fight")) {
        object().setActive(false);
    }
}

void EnemyFireScript::Update() {
    auto look = opponentLook(labelText(Player2Text), labelText(FightLevelText));
    // With no look for the current labels, the sprite and both spike images stay as they are.
    if (!look) {
        return;
    }
    // The enum value is the index, so a change in the order of OpponentLook needs the same change
    // in lookSprites.
    object().sprite = this->*lookSprites[static_cast<std::size_t>(*look)];
    // Both images are set each time, so a change from Rock to Hood turns the second off as the
    // third comes on; other looks clear both.
    setActive(ESpikeImage2, *look == OpponentLook::Rock);
    setActive(ESpikeImage3, *look == OpponentLook::Hood);
}

} // namespace game

using game::EnemyFireScript;
REGISTER_COMPONENT(EnemyFireScript) {
    c.sprite("Cave2", &EnemyFireScript::Cave2);
    c.sprite("Hood", &EnemyFireScript::Hood);
    c.sprite("Lumo", &EnemyFireScript::Lumo);
    c.sprite("Spikes", &EnemyFireScript::Spikes);
    c.sprite("Oreo", &EnemyFireScript::Oreo);
    c.sprite("Rock", &EnemyFireScript::Rock);
    c.sprite("Snow2", &EnemyFireScript::Snow2);
    c.sprite("Cave1", &EnemyFireScript::Cave1);
    c.sprite("Fire", &EnemyFireScript::Fire);
}
