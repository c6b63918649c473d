#pragma once
// The leaderboard screen over the game: the four boards with the player's best and most
// recent scores, and with a board server the shared boards (the top, and the players
// around this one with their ranks), or a word that only local scores can be shown. Any
// click closes it.
#include "app/services/leaderboard/BoardSender.hpp"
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

    static constexpr std::size_t sharedRowsShown = 3;

    // With a sender the screen asks for the shared boards each time it opens. Without
    // one, `refusal` says why the server the settings name is not used.
    LeaderboardScreen(const LeaderboardDatabase& scores, std::vector<LeaderboardBoard> boards,
                      BoardSender* shared = nullptr, std::string refusal = {});

    // Opens the screen on the scores as they are now.
    void open(const std::string& player);
    void close() { open_ = false; }

    bool visible() const override { return open_; }
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;
    // Return, Space or Escape closes it, as its close control does.
    bool keyPressed(engine::OverlayKey key) override;

    const std::vector<Row>& rows() const { return rows_; }
    // What the screen says of the shared boards, or empty without a server.
    std::string sharedNotice(const SharedBoards& boards) const;

  private:
    void drawLocal(engine::Canvas& canvas, const Row& row, engine::Vec2 at) const;
    void drawShared(engine::Canvas& canvas, const Row& row, const SharedBoardView& view,
                    engine::Vec2 at) const;

    BoardSender* shared_;
    std::string refusal_;
    const LeaderboardDatabase& scores_;
    std::vector<LeaderboardBoard> boards_;
    std::vector<Row> rows_;
    std::string player_;
    bool open_ = false;
};

} // namespace app
