#include "game/shop/CelebrationScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/LabelNames.hpp"

namespace game {

void CelebrationScript::Awake() {
    confetti_ = find(label::Confetti);
    ribbon_ = find(label::CImage);
    line_ = find(label::CText);
}

void CelebrationScript::Clear() {
    for (engine::Object* part : {confetti_, ribbon_, line_}) {
        if (part != nullptr) {
            part->color = engine::Color{1, 1, 1, 0};
            if (part->text) {
                part->text->color = engine::Color{1, 1, 1, 0};
            }
        }
    }
}

} // namespace game

using game::CelebrationScript;
REGISTER_COMPONENT(CelebrationScript) {
    c.operation("Clear", &CelebrationScript::Clear);
}
