#include "game/enemies/PlayerShot.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

#include <algorithm>
#include <iterator>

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

struct CostumeLook {
    std::string_view costume;
    PlayerShot::Sprite sprite;
};

// The look every shot takes with each costume, unless its kind leaves the costume out.
// Constant, because the shot classes' registrations read it while statics are initialised.
constexpr CostumeLook costumeLooks[] = {
    {"Player1", &PlayerShot::FPlayer1}, {"Rock", &PlayerShot::FRock},
    {"FireP", &PlayerShot::FFireP},     {"Hood", &PlayerShot::FHood},
    {"Lab1", &PlayerShot::FLab1},       {"Lab2", &PlayerShot::FLab2},
    {"Snow1", &PlayerShot::FSnow1},     {"Snow2", &PlayerShot::FSnow1},
    {"Cave1", &PlayerShot::FCave1},     {"Cave2", &PlayerShot::FCave2},
};

bool contains(const std::vector<std::string_view>& costumes, std::string_view costume) {
    return std::find(costumes.begin(), costumes.end(), costume) != costumes.end();
}

// The look of the costume for this kind of shot; null when it keeps the look it has.
PlayerShot::Sprite lookOf(const PlayerShot::Kind& kind, std::string_view costume) {
    for (const CostumeLook& look : costumeLooks) {
        if (look.costume == costume) {
            return contains(kind.looklessCostumes, costume) ? nullptr : look.sprite;
        }
    }
    return nullptr;
}
} // namespace

void PlayerShot::describe(engine::ClassBuilder<PlayerShot>& c, const Kind& kind) {
    c.operation("FireStop", &PlayerShot::FireStop);
    for (const SpriteField& field : spriteFields) {
        const bool worn = std::any_of(
            std::begin(costumeLooks), std::end(costumeLooks), [&](const CostumeLook& look) {
                return look.sprite == field.sprite && lookOf(kind, look.costume) != nullptr;
            });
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
    if (Sprite look = lookOf(kind_, labelText(PlayerText))) {
        object().sprite = this->*look;
    }
}

void PlayerShot::show() {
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
    return kind_.firingCostumes.empty() || contains(kind_.firingCostumes, costume);
}

} // namespace game
