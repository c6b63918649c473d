/*
 * Sets the three world locks from the shop flags on every Update, so a flag that changes to "1"
 * opens its world without any notification. It keeps no state: a flag that stops reading "1"
 * brings its lock back.
 */
#include "game/progress/WorldLockScript.hpp"

#include "engine/Registry.hpp"

namespace game {

void WorldLockScript::Update() {
    setActive(IceCaveLock, !labelIs(SnowBuyText, "1"));
    setActive(CaveLock, !labelIs(CaveBuyText, "1"));
    setActive(SurvivalLock, !labelIs(SurvivalBuyText, "1"));
}

} // namespace game

using game::WorldLockScript;
REGISTER_COMPONENT(WorldLockScript) {
    c.objectFieldsDefaultToSameName();
    c.object("SnowBuyText", &WorldLockScript::SnowBuyText);
    c.object("CaveBuyText", &WorldLockScript::CaveBuyText);
    c.object("SurvivalBuyText", &WorldLockScript::SurvivalBuyText);
    c.object("IceCaveLock", &WorldLockScript::IceCaveLock);
    c.object("CaveLock", &WorldLockScript::CaveLock);
    c.object("SurvivalLock", &WorldLockScript::SurvivalLock);
}
