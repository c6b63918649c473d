/*
 * Drives a shot from the Kind its subclass passes in, which names the animation states, the firing
 * costumes and the look for each costume. The subclass calls awakeShot at creation to find the
 * costume label and park the shot; Update then fires on the key and refreshes the sprite.
 */
#include "game/enemies/PlayerShot.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

#include <algorithm>

namespace game {

namespace {
constexpr double flightSeconds = 0.5;

struct SpriteField {
    const char* name;
    PlayerShot::Sprite sprite;
};

const SpriteField spriteFields[] = {
    {"FLab2", &PlayerShot::FLab2},       {"FRock", &PlayerShot::FRock},
    {"FHood", &PlayerShot::FHood},       {"FFireP", &PlayerShot::FFireP},
    {"FCave1", &PlayerShot::FCave1},     {"FCave2", &PlayerShot::FCave2},
    {"FSnow1", &PlayerShot::FSnow1},     {"FLab1", &PlayerShot::FLab1},
    {"FPlayer1", &PlayerShot::FPlayer1},
};
} // namespace

void PlayerShot::describe(engine::ClassBuilder<PlayerShot>& c, const Kind& kind) {
    c.operation("FireStop", &PlayerShot::FireStop);
    // Looping over fields, not looks, registers a sprite once even when two costumes share it, as
    // "Snow1" and "Snow2" do in the first shot.
    for (const SpriteField& field : spriteFields) {
        const bool worn =
            std::any_of(kind.looks.begin(), kind.looks.end(),
                        [&field](const auto& look) { return look.second == field.sprite; });
        if (worn) {
            c.sprite(field.name, field.sprite);
        }
    }
}

void PlayerShot::awakeShot() {
    PlayerText = find(label::PlayerText);
    FireAnim = object().animator ? &*object().animator : nullptr;
    MoveObject2 = find(label::MoveObject2);
    if (FireAnim != nullptr) {
        FireAnim->play(std::string(kind_.idleState));
    }
}

void PlayerShot::Update() {
    if (keyHeld(engine::Key::Right)) {
        show();
    }
    // A costume missing from the table yields null, and the sprite stays as it was.
    if (Sprite look = lookFor(labelText(PlayerText))) {
        object().sprite = this->*look;
    }
}

void PlayerShot::show() {
    // Tested before anything is scheduled, so a costume that cannot fire this shot neither starts
    // the flight nor queues a FireStop.
    if (!firesWith(labelText(PlayerText))) {
        return;
    }
    invoke("FireStop", flightSeconds);
    if (FireAnim != nullptr) {
        FireAnim->play(std::string(kind_.fireState));
    }
}

void PlayerShot::FireStop() {
    if (FireAnim != nullptr) {
        FireAnim->play(std::string(kind_.idleState));
    }
}

bool PlayerShot::firesWith(std::string_view costume) const {
    const auto& costumes = kind_.firingCostumes;
    return costumes.empty() ||
           std::find(costumes.begin(), costumes.end(), costume) != costumes.end();
}

PlayerShot::Sprite PlayerShot::lookFor(std::string_view costume) const {
    for (const auto& [name, look] : kind_.looks) {
        if (name == costume) {
            return look;
        }
    }
    return nullptr;
}

} // namespace game
