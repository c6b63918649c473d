/*
 * Turns a level code and an arena code into a slot number by scanning a fixed table, where a row's
 * position plus one is the slot it stands for.
 */
#include "game/results/ResultSlot.hpp"

#include <array>
#include <string_view>

namespace game {

namespace {

struct SlotRow {
    std::string_view level;
    std::string_view arena; // empty: the row tests the level code only
};

constexpr std::array<SlotRow, 11> slotRows{{
    {"Lab1", ""},
    {"Lab2", ""},
    {"Lab3", "Lab"},
    {"Snow1", ""},
    {"Snow2", ""},
    {"Snow3", "Snow"},
    {"Cave1", ""},
    {"Cave2", ""},
    {"Cave3", "Cave"},
    {"Survival", ""},
    {"Fight", ""},
}};

} // namespace

int resultSlotFor(const std::string& level, const std::string& arena) {
    for (std::size_t i = 0; i < slotRows.size(); ++i) {
        const SlotRow& row = slotRows[i];
        // A duel "Fight" in arena "Snow" stops at index 5 and gives 6, before the "Fight" row at
        // index 10 is reached.
        if (level == row.level || (!row.arena.empty() && arena == row.arena)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace game
