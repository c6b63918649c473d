/*
 * Draws the leaderboard overlay and turns clicks, keys and focus moves into either a stored watch
 * request or a close. Opening copies the local scores into rows, one per board in board order, so
 * one index picks the same board in the rows, the shared boards and the block positions. The set
 * of links is worked out afresh from the sender's current boards and the own-best callback at each
 * use, so a remembered focus index has to be checked against the list before it is followed. A
 * watch request waits here until the owner takes it.
 */
#include "app/services/leaderboard/LeaderboardScreen.hpp"

#include "engine/FocusRing.hpp"

#include <cmath>

namespace app {

namespace {

const engine::Color dim{0.02, 0.03, 0.08, 0.75};
const engine::Color card{1.0, 0.97, 0.92, 1};
const engine::Color block{1.0, 0.92, 0.78, 1};
const engine::Color ink{0.13, 0.13, 0.23, 1};
const engine::Color gold{0.85, 0.55, 0.05, 1};
const engine::Color soft{0.35, 0.36, 0.45, 1};

// The separator goes in before every score but the first, which the still empty text reveals: 120
// and 95 give "120   95". No scores give an empty string.
std::string joined(const std::vector<std::int64_t>& scores) {
    std::string text;
    for (std::int64_t score : scores) {
        text += (text.empty() ? "" : "   ") + std::to_string(score);
    }
    return text;
}

// Cuts by character, not by byte, so a multi-byte UTF-8 letter is never split. A name of exactly
// 12 characters comes back whole; a 13th makes it the first 12 plus "..".
std::string shortName(const std::string& name) {
    constexpr std::size_t shown = 12;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character and are skipped before the count is
        // touched. The count is compared before it rises, so the test first holds at the lead byte
        // of the 13th character, and everything before that byte is kept.
        if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80 && characters++ == shown) {
            return name.substr(0, at) + "..";
        }
    }
    return name;
}

std::string entryLine(const SharedEntry& entry) {
    // Appended piece by piece: g++ -O3 sees a false overlap in a chain of operator+.
    std::string line = "#";
    line += std::to_string(entry.rank);
    line += "  ";
    line += shortName(entry.name);
    line += "  ";
    line += std::to_string(entry.score);
    return line;
}

// What a line of a block may take: the block's width less a margin each side.
const engine::TextRoom inBlock{6.4};
// A line across the card, the card's width less the same margins.
const engine::TextRoom acrossCard{13.7};

// Lays blocks 0 to 3 out two by two: 0 and 1 on the upper row, 2 and 3 below, even indexes on the
// left. World y grows upward here, so 1.1 is the higher row.
engine::Vec2 blockCenter(std::size_t index) {
    return {index % 2 == 0 ? -3.55 : 3.55, index < 2 ? 1.1 : -1.85};
}

void drawLink(engine::Canvas& canvas, const engine::Box& area, const char* label) {
    canvas.fillRect(area, {0.85, 0.55, 0.05, 1});
    canvas.drawText(label, area.center, 0.22, engine::TextAlign::Center, {1, 1, 1, 1});
}

} // namespace

// Drawing, clicks and focus moves all take the link's place from here, so they cannot drift apart.
// For block 0, centred at (-3.55, 1.1), the link is centred at (-5.4, 1.52).
engine::Box LeaderboardScreen::watchTopArea(std::size_t index) {
    const engine::Vec2 at = blockCenter(index);
    return {{at.x - 1.85, at.y + 0.42}, {1.1, 0.3}};
}

engine::Box LeaderboardScreen::watchOwnArea(std::size_t index) {
    const engine::Vec2 at = blockCenter(index);
    return {{at.x + 2.55, at.y + 0.42}, {1.1, 0.3}};
}

// The database is held by reference and the sender by plain pointer, so both have to outlive the
// screen. A null sender means local scores only.
LeaderboardScreen::LeaderboardScreen(const LeaderboardDatabase& scores,
                                     std::vector<LeaderboardBoard> boards, BoardSender* shared,
                                     std::string refusal)
    : shared_(shared), refusal_(std::move(refusal)), scores_(scores), boards_(std::move(boards)) {}

void LeaderboardScreen::open(const std::string& player) {
    player_ = player;
    // Rows are a snapshot: a score posted while the screen is open appears at the next opening.
    // Clearing first keeps exactly one row per board, which the shared indexing in drawing relies
    // on.
    rows_.clear();
    for (const LeaderboardBoard& board : boards_) {
        Row row{board.title, scores_.best(board.id, player), {}};
        for (const PostedScore& posted : scores_.recent(board.id, player, recentShown)) {
            row.recent.push_back(posted.score);
        }
        rows_.push_back(std::move(row));
    }
    if (shared_ != nullptr) {
        shared_->refreshBoards();
    }
    focusedLink_.reset();
    open_ = true;
}

// The position in this list is what the focus index means. If board 0 has both links and board 1
// only the player's own, they are numbered 0, 1 and 2, and the numbers shift when a link appears
// or goes.
std::vector<LeaderboardScreen::Link> LeaderboardScreen::links() const {
    std::vector<Link> shown;
    const SharedBoards boards = shared_ != nullptr ? shared_->boards() : SharedBoards{};
    for (std::size_t i = 0; i < boards_.size() && i < rows_.size(); ++i) {
        // The server may have sent fewer boards than there are here, so the index is checked
        // before the entry is read. An empty top has no run to watch and gets no link.
        const bool topShown = boards.state == SharedBoards::State::shown &&
                              i < boards.boards.size() && !boards.boards[i].top.empty();
        if (topShown) {
            shown.push_back({watchTopArea(i), WatchRequest{boards_[i].id, true}});
        }
        // The callback is empty until watching is offered, and calling an empty std::function
        // throws, so it is tested first.
        if (ownBest_ && ownBest_(boards_[i].id)) {
            shown.push_back({watchOwnArea(i), WatchRequest{boards_[i].id, false}});
        }
    }
    return shown;
}

std::optional<engine::Box> LeaderboardScreen::focusedLink() const {
    const std::vector<Link> shown = links();
    if (!open_ || !focusedLink_ || *focusedLink_ >= shown.size()) {
        return std::nullopt;
    }
    return shown[*focusedLink_].area;
}

std::string LeaderboardScreen::sharedNotice(const SharedBoards& boards) const {
    // This has to come first, because the texts below ask the sender for its server's name.
    if (shared_ == nullptr) {
        return refusal_;
    }
    switch (boards.state) {
    case SharedBoards::State::loading:
        return "Reading the shared boards from " + shared_->server() + "...";
    case SharedBoards::State::unreachable:
        return "Showing only local scores: the board server cannot be reached";
    case SharedBoards::State::shown:
        break;
    }
    return "Shared boards at " + shared_->server();
}

void LeaderboardScreen::draw(engine::Canvas& canvas, double /*realTime*/) {
    if (!open_) {
        return;
    }
    using engine::Box;
    using engine::TextAlign;
    // Later fills cover earlier ones: the dimmed view, then the ink, then a card 0.3 smaller each
    // way, which leaves an ink border 0.15 wide.
    canvas.fillRect(Box{{0, 0}, {engine::viewWidth, engine::viewHeight}}, dim);
    canvas.fillRect(Box{{0, 0}, {14.6, 8.8}}, ink);
    canvas.fillRect(Box{{0, 0}, {14.3, 8.5}}, card);
    canvas.drawText("LEADERBOARDS", {0, 3.55}, 0.75, TextAlign::Center, gold);
    canvas.drawTextAsIs(player_, {0, 2.8}, 0.4, TextAlign::Center, ink);
    // Read once, so that the blocks and the notice below describe the same state.
    const SharedBoards boards = shared_ != nullptr ? shared_->boards() : SharedBoards{};
    const bool showShared = boards.state == SharedBoards::State::shown;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const engine::Vec2 at = blockCenter(i);
        canvas.fillRect(Box{at, {6.8, 2.6}}, block);
        // A board the server sent nothing for falls back to its local scores, even while others
        // show shared ones.
        if (showShared && i < boards.boards.size()) {
            drawShared(canvas, row, boards.boards[i], at);
            if (!boards.boards[i].top.empty()) {
                drawLink(canvas, watchTopArea(i), watchTopLabel);
            }
        } else {
            drawLocal(canvas, row, at);
        }
        if (ownBest_ && ownBest_(boards_[i].id)) {
            drawLink(canvas, watchOwnArea(i), watchOwnLabel);
        }
    }
    if (const std::string notice = sharedNotice(boards); !notice.empty()) {
        canvas.drawText(
            notice, {0, -3.35}, 0.28, TextAlign::Center,
            boards.state == SharedBoards::State::unreachable || !refusal_.empty() ? gold : soft);
    }
    canvas.drawTextWithin("Click anywhere, or press Esc or B, to close", {0, -3.75}, 0.32,
                          TextAlign::Center, soft, acrossCard);
    // Drawn last so that the frame lies over the blocks and links.
    if (const std::optional<engine::Box> focused = focusedLink()) {
        engine::drawFocusFrame(canvas, *focused);
    }
}

void LeaderboardScreen::drawLocal(engine::Canvas& canvas, const Row& row, engine::Vec2 at) const {
    using engine::TextAlign;
    canvas.drawTextWithin(row.title, {at.x, at.y + 0.8}, 0.38, TextAlign::Center, ink, inBlock);
    // Tests whether a best exists, not its value, so a best of 0 still reads "Best: 0".
    canvas.drawTextWithin(row.best ? "Best: " + std::to_string(*row.best) : "No score yet",
                          {at.x, at.y + 0.05}, 0.5, TextAlign::Center, row.best ? gold : soft,
                          inBlock);
    if (!row.recent.empty()) {
        canvas.drawTextWithin("Recent: " + joined(row.recent), {at.x, at.y - 0.7}, 0.3,
                              TextAlign::Center, soft, inBlock);
    }
}

void LeaderboardScreen::drawShared(engine::Canvas& canvas, const Row& row,
                                   const SharedBoardView& view, engine::Vec2 at) const {
    using engine::TextAlign;
    canvas.drawTextWithin(row.title, {at.x, at.y + 0.85}, 0.34, TextAlign::Center, ink, inBlock);
    const double left = at.x - 3.2;
    const double right = at.x + 0.2;
    canvas.drawText("Top", {left, at.y + 0.4}, 0.26, TextAlign::Left, soft);
    if (!view.around.empty()) {
        canvas.drawText("Around you", {right, at.y + 0.4}, 0.26, TextAlign::Left, soft);
    }
    // Lines step down by 0.34 from 0.02 above the block's centre: 0.02, -0.32 and -0.66. The cap
    // of three rows keeps them clear of the standing line at -1.05.
    auto column = [&](const std::vector<SharedEntry>& entries, double x) {
        for (std::size_t line = 0; line < entries.size() && line < sharedRowsShown; ++line) {
            const SharedEntry& entry = entries[line];
            // Rank, name and score, all as the server gave them.
            canvas.drawTextAsIs(entryLine(entry),
                                {x, at.y + 0.02 - 0.34 * static_cast<double>(line)}, 0.27,
                                TextAlign::Left, entry.isPlayer ? gold : ink);
        }
    };
    column(view.top, left);
    column(view.around, right);
    if (view.top.empty()) {
        canvas.drawText("Nobody yet", {left, at.y + 0.02}, 0.27, TextAlign::Left, soft);
    }
    const std::string standing = view.standing
                                     ? "Your rank: #" + std::to_string(view.standing->rank) +
                                           " with " + std::to_string(view.standing->score)
                                     : std::string("Not on this board yet");
    // Both parts can show at once, as in "Your rank: #4 with 1200   1500 checking…"; a first run
    // still being checked follows "Not on this board yet".
    std::string shown = standing;
    if (view.checking) {
        // A run on its way: not ranked until the server has played it again.
        shown += "   ";
        shown += std::to_string(*view.checking);
        shown += " checking\u2026";
    }
    canvas.drawTextWithin(shown, {at.x, at.y - 1.05}, 0.27, TextAlign::Center,
                          view.standing || view.checking ? gold : soft, inBlock);
}

// Links are tried before the close, since a click that hits none of them closes the screen. A hit
// only stores the request and leaves the screen open.
bool LeaderboardScreen::pointerPressed(engine::Vec2 world) {
    if (!open_) {
        return false;
    }
    const SharedBoards boards = shared_ != nullptr ? shared_->boards() : SharedBoards{};
    for (std::size_t i = 0; i < boards_.size(); ++i) {
        const bool topShown = boards.state == SharedBoards::State::shown &&
                              i < boards.boards.size() && !boards.boards[i].top.empty();
        if (topShown && watchTopArea(i).contains(world)) {
            watchRequest_ = WatchRequest{boards_[i].id, true};
            return true;
        }
        if (ownBest_ && ownBest_(boards_[i].id) && watchOwnArea(i).contains(world)) {
            watchRequest_ = WatchRequest{boards_[i].id, false};
            return true;
        }
    }
    close();
    return true;
}

bool LeaderboardScreen::keyPressed(engine::OverlayKey key) {
    if (!(open_)) {
        return false;
    }
    const std::vector<Link> shown = links();
    // Has to run before the switch: Press indexes the list with no check of its own. After a
    // reset, Press closes the screen and Next starts at the first link.
    if (focusedLink_ && *focusedLink_ >= shown.size()) {
        focusedLink_.reset(); // the links changed under it
    }
    switch (key) {
    case engine::OverlayKey::Next:
        if (!shown.empty()) {
            // Wraps round: with three links the focus goes 0, 1, 2, then 0 again. The empty list
            // is ruled out above, as a remainder by zero is undefined.
            focusedLink_ = focusedLink_ ? (*focusedLink_ + 1) % shown.size() : 0;
        }
        break;
    case engine::OverlayKey::Press:
        if (focusedLink_) {
            watchRequest_ = shown[*focusedLink_].request;
        } else {
            close();
        }
        break;
    case engine::OverlayKey::Back:
        close();
        break;
    }
    return true;
}

// To the nearest link that way (straight ahead beats off to the side); from none, the first.
bool LeaderboardScreen::focusMoved(engine::FocusDirection direction) {
    if (!open_) {
        return false;
    }
    const std::vector<Link> shown = links();
    if (shown.empty()) {
        return true;
    }
    // With no usable focus there is no place to measure from, so the first move only lands on link
    // 0, whatever its direction.
    if (!focusedLink_ || *focusedLink_ >= shown.size()) {
        focusedLink_ = 0;
        return true;
    }
    using engine::FocusDirection;
    const engine::Vec2 from = shown[*focusedLink_].area.center;
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    const double sign =
        direction == FocusDirection::Up || direction == FocusDirection::Right ? 1.0 : -1.0;
    std::optional<std::size_t> best;
    double bestScore = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double dx = shown[i].area.center.x - from.x;
        const double dy = shown[i].area.center.y - from.y;
        // The sign makes distance in the pressed direction positive, so links behind come out
        // negative. The 0.1 threshold below also drops links level with the current one, such as
        // its row neighbours on Up or Down.
        const double along = sign * (vertical ? dy : dx);
        const double across = std::fabs(vertical ? dx : dy);
        if (i == *focusedLink_ || along <= 0.1) {
            continue;
        }
        // Sideways distance counts double. Going right from block 0's top link, its own-best link
        // scores 4.4, while the one in block 2, just as far right but 2.95 lower, scores 4.4 + 5.9
        // = 10.3. On a tie the earlier link stays.
        const double score = along + 2 * across;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    // With nothing that way the focus stays put; it does not wrap as Next does.
    if (best) {
        focusedLink_ = best;
    }
    return true;
}

} // namespace app
