/*
 * Starts a shake on an update that does not directly follow the last one's frame, so an object
 * that stays in play shakes once, not continuously.
 */
#include "game/player/ShakeOnShowScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/ViewShake.hpp"

namespace game {

void ShakeOnShowScript::Update() {
    const long frame = engine().frameCount();
    if (frame != lastFrame_ + 1) {
        shakeView(engine(), Seconds, Amplitude);
    }
    lastFrame_ = frame;
}

} // namespace game

using game::ShakeOnShowScript;
REGISTER_COMPONENT(ShakeOnShowScript) {
    c.field("Seconds", &ShakeOnShowScript::Seconds);
    c.field("Amplitude", &ShakeOnShowScript::Amplitude);
}
