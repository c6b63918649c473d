/*
 * Answers sign-in and score requests from the local score database and reports each outcome to the
 * caller as a bool. Both paths end in answer(), which hands the callback to the service queue
 * instead of calling it directly. The queue, log, database and screen are held by reference, so
 * they must outlive this object.
 */
#include "app/services/leaderboard/LocalLeaderboard.hpp"

#include "engine/Log.hpp"

namespace app {

LocalLeaderboard::LocalLeaderboard(engine::ServiceQueue& queue, engine::Log& log,
                                   LeaderboardDatabase& scores, LeaderboardScreen& screen,
                                   std::string playerName, Clock clock)
    : queue_(queue), log_(log), scores_(scores), screen_(screen),
      playerName_(std::move(playerName)), clock_(std::move(clock)) {}

void LocalLeaderboard::initialize() {
    initialized_ = true;
    if (!scores_.notice().empty()) {
        log_.write("Leaderboards: " + scores_.notice());
    }
    if (!scores_.usable()) {
        // Reported whatever the diagnostics: without it no score can be kept.
        log_.write("Leaderboards cannot keep scores: " + scores_.error());
    }
}

void LocalLeaderboard::activate() {
    diagnose("active as the platform's leaderboards");
}

void LocalLeaderboard::signIn(std::function<void(bool)> callback) {
    // Success means only that the score database is usable; each call checks again, so the flag
    // can change either way.
    signedIn_ = scores_.usable();
    diagnose(signedIn_ ? "signed in as " + playerName_ : "sign-in failed: no score file");
    answer(std::move(callback), signedIn_);
}

void LocalLeaderboard::reportScore(std::int64_t score, const std::string& boardId,
                                   std::function<void(bool)> callback) {
    // A post does not wait for the sign-in: the local player is known from the start.
    const bool kept =
        !boardId.empty() && scores_.record(boardId, PostedScore{playerName_, score, clock_()});
    // The empty board id is tested again because record() was skipped for it, so scores_.error()
    // would not explain that refusal.
    diagnose(kept ? std::to_string(score) + " posted to " + boardId
                  : "could not post " + std::to_string(score) + " to \"" + boardId +
                        "\": " + (boardId.empty() ? "no board" : scores_.error()));
    answer(std::move(callback), kept);
}

void LocalLeaderboard::showLeaderboardScreen() {
    screen_.open(playerName_);
}

void LocalLeaderboard::answer(std::function<void(bool)> callback, bool success) {
    if (callback) {
        // The closure owns the callback and a copy of the result, so it needs nothing from this
        // call when it runs. An empty callback is never queued, as invoking one throws.
        queue_.post([callback = std::move(callback), success] { callback(success); });
    }
}

void LocalLeaderboard::diagnose(const std::string& line) const {
    if (diagnostics_) {
        log_.write("Leaderboards: " + line);
    }
}

} // namespace app
