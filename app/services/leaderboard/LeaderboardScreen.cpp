#include "app/services/leaderboard/LeaderboardScreen.hpp"

namespace app {

namespace {

const engine::Color dim{0.02, 0.03, 0.08, 0.75};
const engine::Color card{1.0, 0.97, 0.92, 1};
const engine::Color block{1.0, 0.92, 0.78, 1};
const engine::Color ink{0.13, 0.13, 0.23, 1};
const engine::Color gold{0.85, 0.55, 0.05, 1};
const engine::Color soft{0.35, 0.36, 0.45, 1};

std::string joined(const std::vector<std::int64_t>& scores) {
    std::string text;
    for (std::int64_t score : scores) {
        text += (text.empty() ? "" : "   ") + std::to_string(score);
    }
    return text;
}

} // namespace

LeaderboardScreen::LeaderboardScreen(const LeaderboardDatabase& scores,
                                     std::vector<LeaderboardBoard> boards)
    : scores_(scores), boards_(std::move(boards)) {}

void LeaderboardScreen::open(const std::string& player) {
    player_ = player;
    rows_.clear();
    for (const LeaderboardBoard& board : boards_) {
        Row row{board.title, scores_.best(board.id, player), {}};
        for (const PostedScore& posted : scores_.recent(board.id, player, recentShown)) {
            row.recent.push_back(posted.score);
        }
        rows_.push_back(std::move(row));
    }
    open_ = true;
}

void LeaderboardScreen::draw(engine::Canvas& canvas, double /*realTime*/) {
    if (!open_) {
        return;
    }
    using engine::Box;
    using engine::TextAlign;
    canvas.fillRect(Box{{0, 0}, {engine::viewWidth, engine::viewHeight}}, dim);
    canvas.fillRect(Box{{0, 0}, {14.6, 8.8}}, ink);
    canvas.fillRect(Box{{0, 0}, {14.3, 8.5}}, card);
    canvas.drawText("LEADERBOARDS", {0, 3.55}, 0.75, TextAlign::Center, gold);
    canvas.drawText(player_, {0, 2.8}, 0.4, TextAlign::Center, ink);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const double x = i % 2 == 0 ? -3.55 : 3.55;
        const double y = i < 2 ? 1.1 : -1.85;
        canvas.fillRect(Box{{x, y}, {6.8, 2.6}}, block);
        canvas.drawText(row.title, {x, y + 0.8}, 0.38, TextAlign::Center, ink);
        canvas.drawText(row.best ? "Best: " + std::to_string(*row.best) : "No score yet",
                        {x, y + 0.05}, 0.5, TextAlign::Center, row.best ? gold : soft);
        if (!row.recent.empty()) {
            canvas.drawText("Recent: " + joined(row.recent), {x, y - 0.7}, 0.3, TextAlign::Center,
                            soft);
        }
    }
    canvas.drawText("Click anywhere to close", {0, -3.75}, 0.32, TextAlign::Center, soft);
}

bool LeaderboardScreen::pointerPressed(engine::Vec2 /*world*/) {
    if (!open_) {
        return false;
    }
    close();
    return true;
}

bool LeaderboardScreen::keyPressed(engine::OverlayKey key) {
    if (!(open_)) {
        return false;
    }
    if (key != engine::OverlayKey::Next) {
        close();
    }
    return true;
}

} // namespace app
