#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// The looks the opponent, its board and its fire can wear.
enum class OpponentLook { Fire, Cave1, Hood, Lumo, Oreo, Snow2, Spikes, Rock, Cave2 };
inline constexpr std::size_t opponentLookCount = 9;

// The look of the opponent's costume ("Player2Text") in the arena fought in
// ("FightLevelText"): "Hood" and "Snow2" dress for the arena. None for any other text.
std::optional<OpponentLook> opponentLook(std::string_view costume, std::string_view arena);

} // namespace game
