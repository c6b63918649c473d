#pragma once
#include <string>

namespace game {

// Which control of a result screen belongs to the run that just ended: 1 to 9 for the
// nine levels, where a duel in the arena "Lab", "Snow" or "Cave" counts as the third
// level of that world; 10 for survival; 11 for any other duel; 0 when nothing matches.
// The rows are tried in that order and the first match wins.
int resultSlotFor(const std::string& level, const std::string& arena);

inline constexpr int survivalSlot = 10;
inline constexpr int fightSlot = 11;

} // namespace game
