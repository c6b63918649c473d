#pragma once
// Which of its sprite fields an enemy wears, chosen by the world shown, the level played and
// random draws. The enemies' tables are written with these so that each reads like a grid.
#include "engine/Component.hpp"
#include "game/enemies/World.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One cell: a sprite field, or several among which a further draw from 1 picks; in the
// levels it names, another choice applies instead.
template <class Enemy> class LookCell {
  public:
    using Sprite = std::string Enemy::*;
    using Choice = std::vector<Sprite>;

    LookCell(Sprite sprite) : usual_{sprite} {} // implicit, so that a plain cell reads as a field
    LookCell(Choice usual) : usual_(std::move(usual)) {}

    // In the named levels one choice, in every other level another.
    static LookCell inLevels(std::initializer_list<std::string_view> levels, Choice there,
                             Choice elsewhere) {
        LookCell cell(std::move(elsewhere));
        cell.levels_.assign(levels.begin(), levels.end());
        cell.inLevels_ = std::move(there);
        return cell;
    }

    // The sprite field for the level played; null when a draw falls outside the choice
    // (only a rigged draw can).
    Sprite pick(std::string_view whichLevel, const engine::Component& drawer) const {
        bool inNamedLevel = std::find(levels_.begin(), levels_.end(), whichLevel) != levels_.end();
        const Choice& choice = inNamedLevel ? inLevels_ : usual_;
        if (choice.size() == 1) {
            return choice.front();
        }
        int draw = drawer.randomRange(1, static_cast<int>(choice.size()) + 1);
        if (draw < 1 || draw > static_cast<int>(choice.size())) {
            return nullptr;
        }
        return choice[static_cast<std::size_t>(draw - 1)];
    }

  private:
    std::vector<std::string_view> levels_;
    Choice inLevels_;
    Choice usual_;
};

// A cell per world, in the order lab, ice cave, cave.
template <class Enemy> using WorldLooks = std::array<LookCell<Enemy>, worldCount>;

// The cell of the world shown; null (no change and no draw) for any other "LevelText".
template <class Enemy>
typename LookCell<Enemy>::Sprite
pickForWorld(const WorldLooks<Enemy>& looks, std::optional<World> world,
             std::string_view whichLevel, const engine::Component& drawer) {
    if (!world) {
        return nullptr;
    }
    return looks[static_cast<std::size_t>(*world)].pick(whichLevel, drawer);
}

// Rows by a draw from 1, columns by world.
template <class Enemy> class LookTable {
  public:
    LookTable(std::initializer_list<WorldLooks<Enemy>> rows) : rows_(rows) {}

    // Draws a row, then takes the cell of the world shown. The draw is made whatever the
    // world, so that a look change costs the same draws in every level.
    typename LookCell<Enemy>::Sprite pick(std::optional<World> world, std::string_view whichLevel,
                                          const engine::Component& drawer) const {
        int rows = static_cast<int>(rows_.size());
        int draw = drawer.randomRange(1, rows + 1);
        if (draw < 1 || draw > rows) {
            return nullptr;
        }
        return pickForWorld(rows_[static_cast<std::size_t>(draw - 1)], world, whichLevel, drawer);
    }

  private:
    std::vector<WorldLooks<Enemy>> rows_;
};

} // namespace game
