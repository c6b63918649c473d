/*
 * Shows the restart control that fits the run just ended and loads the menu or play scene on
 * request. Awake looks up the labels and controls, and Update picks the control from the two label
 * texts each time.
 */
#include "game/results/GameStateScript.hpp"

#include "engine/Registry.hpp"
#include "game/results/ResultSlot.hpp"
#include "game/shop/BannerScript.hpp"

namespace game {

namespace {
constexpr int menuScene = 1;
constexpr int playScene = 2;
} // namespace

// Awake fills the array by asking for name(i) at each index, so both counts must agree.
static_assert(GameStateScript::restartButtonCount == label::RestartButton.count);

void GameStateScript::Awake() {
    WhichLevel = find(label::WhichLevel);
    FightLevelText = find(label::FightLevelText);
    for (std::size_t i = 0; i < restartButtonCount; ++i) {
        RestartButtons[i] = find(label::RestartButton.name(i));
    }
    BannerScript::Ban = "yes";
}

void GameStateScript::Update() {
    const int shown = resultSlotFor(labelText(WhichLevel), labelText(FightLevelText));
    // Slot 0 stands for no matching run, and the controls then stay as they are.
    if (shown == 0) {
        return;
    }
    // A level's row leaves the survival and duel controls alone, and the survival row the
    // duel control: the scene starts those two hidden.
    const int lastTouched = shown < survivalSlot ? survivalSlot - 1 : shown;
    for (int slot = 1; slot <= lastTouched; ++slot) {
        // Slots count from 1 and the array from 0, so slot 3 is RestartButtons[2].
        setActive(RestartButtons[slot - 1], slot == shown);
    }
}

void GameStateScript::ToMenu() {
    loadScene(menuScene);
}

void GameStateScript::AdsToMenu() {
    loadScene(menuScene);
}

// Only loads the scene; it sets no level, target or score itself.
void GameStateScript::ToRestart() {
    loadScene(playScene);
}

} // namespace game

using game::GameStateScript;
REGISTER_COMPONENT(GameStateScript) {
    c.operation("ToMenu", &GameStateScript::ToMenu);
    c.operation("AdsToMenu", &GameStateScript::AdsToMenu);
    c.operation("ToRestart", &GameStateScript::ToRestart);
}
