#include "game/player/JumpArcScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"

#include <vector>

namespace game {

bool JumpArcScript::airborne() const {
    return Carrier != nullptr && Carrier->animator && Carrier->animator->running();
}

void JumpArcScript::startArc(const std::string& arc) {
    if (Carrier == nullptr || !Carrier->animator || airborne()) {
        return;
    }
    Carrier->animator->play(arc);
    // The rider's jump state has already run this frame when it asks: the arc catches up,
    // so the lift starts on the frame the jump's own look does.
    if (object().animator) {
        std::vector<const engine::AnimationEvent*> none;
        Carrier->animator->advance(*Carrier, object().animator->stateTime(), none);
    }
}

} // namespace game

using game::JumpArcScript;
REGISTER_COMPONENT(JumpArcScript) {
    // Called by the rider's jump states at their start, one per kind of jump.
    for (const char* arc : {"Arc", "HighArc", "DoubleHopArc"}) {
        c.operation(std::string("Start") + arc,
                    [arc](JumpArcScript& script) { script.startArc(arc); });
    }
    c.object("Carrier", &JumpArcScript::Carrier);
}
