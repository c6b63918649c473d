/*
 * Turns a touch of the player into progress for the opponent. The trigger handler tests the shield
 * label and schedules EnemyBarPush, which looks up the player's costume in the push table and adds
 * the result to the static FightEnemyWinScript::BeatPlayer. No object is moved here: the marker
 * bound to that value takes it over on its own physics step.
 */
#include "game/fight/EnemyKillFireScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/fight/FightEnemyWinScript.hpp"

#include <array>
#include <string_view>

namespace game {

namespace {

struct Push {
    std::string_view playerCostume;
    float amount;
};

// The stronger the player's costume, the shorter the push.
constexpr std::array<Push, 8> pushes = {{
    {"Cave2", 6},
    {"Hood", 7},
    {"Rock", 8},
    {"Snow2", 10},
    {"Lab2", 12},
    {"Cave1", 14},
    {"FireP", 16},
    {"Snow1", 18},
}};
constexpr float weakestCostumePush = 20;

const engine::ClipSet sounds{&EnemyKillFireScript::audioSrc,
                             {{&EnemyKillFireScript::ZapC1, "ZapC1"}}};

// Names must match exactly and the first match wins: "Lab2" gives 12, while "Lab1", which has no
// row, falls through to 20.
float pushFor(std::string_view playerCostume) {
    for (const Push& push : pushes) {
        if (push.playerCostume == playerCostume) {
            return push.amount;
        }
    }
    return weakestCostumePush;
}

} // namespace

void EnemyKillFireScript::Awake() {
    SoundText = find(label::SoundText);
    sounds.load(*this);
    PlayerText = find(label::PlayerText);
    ShieldText = find(label::ShieldText);
}

void EnemyKillFireScript::OnTriggerEnter(engine::Object& other) {
    if (other.tag == tag::Player && !labelIs(ShieldText, "invincible")) {
        // The text must equal the name registered below. The costume is read when the delayed push
        // runs, not at the moment of contact.
        invoke("EnemyBarPush", 0.01);
        playGated(audioSrc, ZapC1, SoundText);
    }
}

void EnemyKillFireScript::EnemyBarPush() {
    FightEnemyWinScript::BeatPlayer += pushFor(labelText(PlayerText));
}

void EnemyKillFireScript::EnemyNoPush() {}

} // namespace game

using game::EnemyKillFireScript;
REGISTER_COMPONENT(EnemyKillFireScript) {
    c.operation("EnemyBarPush", &EnemyKillFireScript::EnemyBarPush);
    c.operation("EnemyNoPush", &EnemyKillFireScript::EnemyNoPush);
    c.clips(game::sounds);
}
