#pragma once
// The scenes the game loads by number: 0 splash, 1 menu, 2 play, 3 win, 4 game over.
// Each must have its file, checked at start-up rather than when the game first asks.
namespace app {
inline constexpr int gameSceneCount = 5;
} // namespace app
