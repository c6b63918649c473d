/*
 * Switches between three world panels and loads the play scene. The open and back methods play a
 * gated sound and then go through showOnly, which sets all three panels on each call, so opening
 * one closes the others. The clips and the source are static, but are loaded in Awake and released
 * in OnDestroy.
 */
#include "game/progress/LevelsScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Registry.hpp"

namespace game {

const engine::ClipSet sounds{&LevelsScript::audioSrc,
                             {{&LevelsScript::Jump, "Jump"}, {&LevelsScript::Shoot, "Shoot"}}};

namespace {
constexpr int playScene = 2;
}

void LevelsScript::Awake() {
    sounds.load(*this);
    LabLevel = find(label::LabPanel);
    IceCaveLevel = find(label::IceCavePanel);
    CaveLevel = find(label::CavePanel);
    SoundText = find(label::SoundText);
    showOnly(nullptr);
}

void LevelsScript::OnDestroy() {
    // The source belongs to this scene; nothing may play on it once the scene is gone.
    sounds.release(*this);
}

// Null closes the panels, since the pointer of a panel that was found cannot equal it.
void LevelsScript::showOnly(engine::Object* panel) {
    for (engine::Object* each : {LabLevel, IceCaveLevel, CaveLevel}) {
        setActive(each, each == panel);
    }
}

void LevelsScript::OpenLabLevel() {
    playGated(audioSrc, Jump, SoundText);
    showOnly(LabLevel);
}

void LevelsScript::OpenIceCaveLevel() {
    playGated(audioSrc, Jump, SoundText);
    showOnly(IceCaveLevel);
}

void LevelsScript::OpenCaveLevel() {
    playGated(audioSrc, Jump, SoundText);
    showOnly(CaveLevel);
}

void LevelsScript::BackLevel() {
    playGated(audioSrc, Shoot, SoundText);
    showOnly(nullptr);
}

// The scene is the same for each choice; the level comes from ControlLevelsScript::LevelWhich,
// which must be set before this call.
void LevelsScript::PlayLabLevel1() {
    loadScene(playScene);
}

} // namespace game

using game::LevelsScript;
REGISTER_COMPONENT(LevelsScript) {
    c.operation("OpenLabLevel", &LevelsScript::OpenLabLevel);
    c.operation("OpenIceCaveLevel", &LevelsScript::OpenIceCaveLevel);
    c.operation("OpenCaveLevel", &LevelsScript::OpenCaveLevel);
    c.operation("BackLevel", &LevelsScript::BackLevel);
    c.operation("PlayLabLevel1", &LevelsScript::PlayLabLevel1);
    c.clips(game::sounds);
}
