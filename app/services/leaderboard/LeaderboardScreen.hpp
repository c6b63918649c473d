#pragma once
// The leaderboard screen over the game: the four boards with the player's best and most
// recent scores, and with a board server the shared boards (the top, and the players
// around this one with their ranks), or a word that only local scores can be shown. A
// board's "watch" links ask to watch its top run or the player's own best; any other click
// closes it. Without a pointer, Tab and the d-pad or arrows move a focus ring over the
// links and Return or A presses the one it is on (else closes); Escape or B closes.
#include "app/services/leaderboard/BoardSender.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "engine/Renderer.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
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
    static constexpr const char* watchTopLabel = "watch \u25b6";
    static constexpr const char* watchOwnLabel = "yours \u25b6";

    struct WatchRequest {
        std::string board;
        bool top = false; // the board's first entry, else the player's own best
    };
    // `ownBest`: whether the player has a run of their own kept for a board.
    void offerWatching(std::function<bool(const std::string& board)> ownBest) {
        ownBest_ = std::move(ownBest);
    }
    std::optional<WatchRequest> takeWatchRequest() {
        return std::exchange(watchRequest_, std::nullopt);
    }
    // Where a board's links are on the screen (block `index`, 0 to 3).
    static engine::Box watchTopArea(std::size_t index);
    static engine::Box watchOwnArea(std::size_t index);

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
    // Return, Space or Escape closes it, as its close control does, unless a link has the
    // focus: then a press watches.
    bool keyPressed(engine::OverlayKey key) override;
    bool focusMoved(engine::FocusDirection direction) override;
    // The link with the focus, if one has.
    std::optional<engine::Box> focusedLink() const;

    const std::vector<Row>& rows() const { return rows_; }
    // What the screen says of the shared boards, or empty without a server.
    std::string sharedNotice(const SharedBoards& boards) const;

  private:
    struct Link {
        engine::Box area;
        WatchRequest request;
    };
    // The links shown now, in reading order.
    std::vector<Link> links() const;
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
    std::function<bool(const std::string&)> ownBest_;
    std::optional<WatchRequest> watchRequest_;
    std::optional<std::size_t> focusedLink_;
};

} // namespace app
