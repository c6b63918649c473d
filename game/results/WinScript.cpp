/*
 * Opens and closes the reward window of the win screen and picks its menu control. Awake schedules
 * GetMoney, which writes "1" into WinCoinsText and schedules StopMoney to clear it. CoinsScript
 * adds crystals in each physics step that finds the "1", so the window's length decides the size
 * of the payout.
 */
#include "game/results/WinScript.hpp"

#include "engine/Registry.hpp"
#include "game/results/ResultSlot.hpp"

#include <string_view>

namespace game {

namespace {

constexpr double rewardDelay = 1.0;

struct WindowRow {
    std::string_view level;
    std::string_view arena;
    double seconds;
};
constexpr std::array<WindowRow, 3> windowRows{{
    {"Lab3", "Lab", 1.0},
    {"Snow3", "Snow", 2.0},
    {"Cave3", "Cave", 3.0},
}};
constexpr double otherWindow = 0.85;

} // namespace

double WinScript::windowSeconds(const std::string& level, const std::string& arena) {
    for (const WindowRow& row : windowRows) {
        // Either code is enough: level "Fight" with arena "Cave" gets 3.0 seconds, while "Lab1"
        // with no arena gets the 0.85 of otherWindow.
        if (level == row.level || arena == row.arena) {
            return row.seconds;
        }
    }
    return otherWindow;
}

int WinScript::menuButtonFor(const std::string& level, const std::string& arena) {
    const int slot = resultSlotFor(level, arena);
    // Slot 11, a duel outside the three listed arenas, has no control of its own and becomes 0.
    return slot <= static_cast<int>(menuButtonCount) ? slot : 0;
}

// Awake asks for one label name per array element, so both counts must change together.
static_assert(WinScript::menuButtonCount == label::MenuButton.count);

void WinScript::Awake() {
    WhichLevel = find(label::WhichLevel);
    FightLevelText = find(label::FightLevelText);
    WinCoinsText = find(label::WinCoinsText);
    for (std::size_t i = 0; i < menuButtonCount; ++i) {
        MenuButtons[i] = find(label::MenuButton.name(i));
    }
    invoke("GetMoney", rewardDelay);
}

void WinScript::Update() {
    const int shown = menuButtonFor(labelText(WhichLevel), labelText(FightLevelText));
    // With no matching control, the buttons keep the state they already have.
    if (shown == 0) {
        return;
    }
    for (std::size_t i = 0; i < menuButtonCount; ++i) {
        setActive(MenuButtons[i], static_cast<int>(i) + 1 == shown);
    }
}

void WinScript::GetMoney() {
    setLabel(WinCoinsText, "1");
    invoke("StopMoney", windowSeconds(labelText(WhichLevel), labelText(FightLevelText)));
}

void WinScript::StopMoney() {
    setLabel(WinCoinsText, "");
}

} // namespace game

using game::WinScript;
REGISTER_COMPONENT(WinScript) {
    c.operation("GetMoney", &WinScript::GetMoney);
    c.operation("StopMoney", &WinScript::StopMoney);
}
