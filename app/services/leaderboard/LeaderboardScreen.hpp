#pragma once
// The leaderboard screen over the game: the four boards with the player's best and most
// recent scores. Any click closes it.
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "engine/Renderer.hpp"

#include <optional>
#include <string>
#include <vector>

namespace app {

class LeaderboardScreen : public engine::Overlay {
  public:
    static constexpr int recentShown = 5;

    struct Row {
        std::string title;
        std::optional<std::int64_t> best;
        std::vector<std::int64_t> recent; // newest first
    };

    LeaderboardScreen(const LeaderboardDatabase& scores, std::vector<LeaderboardBoard> boards);

    // Opens the screen on the scores as they are now.
    void open(const std::string& player);
    void close() { open_ = false; }

    bool visible() const override { return open_; }
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;
    // Return, Space or Escape closes it, as its close control does.
    bool keyPressed(engine::OverlayKey key) override;

    const std::vector<Row>& rows() const { return rows_; }

  private:
    const LeaderboardDatabase& scores_;
    std::vector<LeaderboardBoard> boards_;
    std::vector<Row> rows_;
    std::string player_;
    bool open_ = false;
};

} // namespace app
