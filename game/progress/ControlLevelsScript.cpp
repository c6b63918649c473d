/*
 * Keeps the chosen level code in a static string, so a choice made through the static operations
 * is still there when a later instance is created. The Play methods only replace that string; they
 * touch no label and load no scene. Awake alone copies it to the label, so a choice made after
 * that shows only when another instance wakes.
 */
#include "game/progress/ControlLevelsScript.hpp"

#include "engine/Registry.hpp"

namespace game {

UnsetString ControlLevelsScript::LevelWhich;

void ControlLevelsScript::Awake() {
    WhichLevel = find(label::WhichLevel);
    setLabel(WhichLevel, textOf(LevelWhich));
}

// LevelAssignScript compares these codes as whole strings with its own table, so a new or
// respelled code needs a matching row there.
void ControlLevelsScript::PlayLab1() {
    LevelWhich = "Lab1";
}
void ControlLevelsScript::PlayLab2() {
    LevelWhich = "Lab2";
}
void ControlLevelsScript::PlayLab3() {
    LevelWhich = "Lab3";
}
void ControlLevelsScript::PlaySnow1() {
    LevelWhich = "Snow1";
}
void ControlLevelsScript::PlaySnow2() {
    LevelWhich = "Snow2";
}
void ControlLevelsScript::PlaySnow3() {
    LevelWhich = "Snow3";
}
void ControlLevelsScript::PlayCave1() {
    LevelWhich = "Cave1";
}
void ControlLevelsScript::PlayCave2() {
    LevelWhich = "Cave2";
}
void ControlLevelsScript::PlayCave3() {
    LevelWhich = "Cave3";
}
void ControlLevelsScript::PlaySurvival() {
    LevelWhich = "Survival";
}
void ControlLevelsScript::PlayFight() {
    LevelWhich = "Fight";
}

} // namespace game

using game::ControlLevelsScript;
REGISTER_COMPONENT(ControlLevelsScript) {
    c.staticOperation("PlayLab1", &ControlLevelsScript::PlayLab1);
    c.staticOperation("PlayLab2", &ControlLevelsScript::PlayLab2);
    c.staticOperation("PlayLab3", &ControlLevelsScript::PlayLab3);
    c.staticOperation("PlaySnow1", &ControlLevelsScript::PlaySnow1);
    c.staticOperation("PlaySnow2", &ControlLevelsScript::PlaySnow2);
    c.staticOperation("PlaySnow3", &ControlLevelsScript::PlaySnow3);
    c.staticOperation("PlayCave1", &ControlLevelsScript::PlayCave1);
    c.staticOperation("PlayCave2", &ControlLevelsScript::PlayCave2);
    c.staticOperation("PlayCave3", &ControlLevelsScript::PlayCave3);
    c.staticOperation("PlaySurvival", &ControlLevelsScript::PlaySurvival);
    c.staticOperation("PlayFight", &ControlLevelsScript::PlayFight);
    // The default is no value, so "nothing chosen yet" stays distinct from the level codes.
    c.staticField("LevelWhich", &ControlLevelsScript::LevelWhich, std::nullopt);
}
