/*
 * Turns a replay, given as text or as a path, into a verdict. Both entry points read it and hand
 * it to check, which goes through the cheap tests first and plays the run only when they all pass.
 * Read errors and failed tests become verdicts with a short code and a reason, so callers need not
 * catch replay errors. Kind separates a replay that was judged and failed from one that could not
 * be judged here, and json and exitStatus are both derived from it.
 */
#include "app/replay/ReplayCheck.hpp"

#include "app/GameScenes.hpp"
#include "app/replay/ContentHash.hpp"
#include "app/replay/RunOutcome.hpp"

#include "engine/EngineAssembly.hpp"
#include "engine/ReplayPlayer.hpp"

namespace app {

namespace {

// Starts from a fresh verdict, so claimed, played and board stay unset in what it returns.
ReplayVerdict refused(ReplayVerdict::Kind kind, std::string code, std::string reason) {
    ReplayVerdict verdict;
    verdict.kind = kind;
    verdict.code = std::move(code);
    verdict.reason = std::move(reason);
    return verdict;
}

// The order of the tests decides which code is reported when several would fail. Version and
// content come first because a run made under other rules or data proves nothing about its claim:
// those end as unreadable, the later tests as mismatch.
ReplayVerdict check(const engine::Replay& replay, const std::string& contentDir, long mostFrames) {
    using Kind = ReplayVerdict::Kind;
    if (replay.gameVersion != HOVERBOARD_VERSION) {
        // HOVERBOARD_VERSION has to be a string literal, as it is joined to the text before it at
        // compile time.
        return refused(Kind::unreadable, "other-version",
                       "the replay was made by version " + replay.gameVersion +
                           "; this is version " HOVERBOARD_VERSION);
    }
    if (replay.contentHash != playContentHash(contentDir)) {
        return refused(Kind::unreadable, "other-content",
                       "the replay was played on other content (" + replay.contentHash + ")");
    }
    ReplayVerdict verdict;
    // Set before the remaining tests, so that a mismatch can still show what the replay claimed.
    verdict.claimed = replay.outcome;
    // Exactly mostFrames still passes. With the default, 86400 * 60 * 5 / 4, that is 6480000
    // frames, and one more is refused.
    if (replay.frames() > mostFrames) {
        verdict.kind = Kind::mismatch;
        verdict.code = "too-long";
        verdict.reason = "the run has " + std::to_string(replay.frames()) +
                         " frames, more than the " + std::to_string(mostFrames) +
                         " of the longest run a board accepts";
        return verdict;
    }
    if (!replay.playedByControls()) {
        verdict.kind = Kind::mismatch;
        verdict.code = "scripted";
        verdict.reason = "the run was driven by a script (operations called or draws rigged), "
                         "not played through the controls";
        return verdict;
    }
    if (replay.start.scene != runScene) {
        verdict.kind = Kind::mismatch;
        verdict.code = "not-a-run";
        verdict.reason = "the replay does not start in the play scene";
        return verdict;
    }
    if (std::optional<std::string> problem = startProblem(replay.start)) {
        verdict.kind = Kind::mismatch;
        verdict.code = "bad-start";
        verdict.reason = *problem;
        return verdict;
    }
    try {
        engine::ContentFolder content =
            engine::ContentFolder::read(contentDir, engine::SceneFiles::all(gameSceneCount));
        engine::AssembledEngine assembly(std::move(content)); // a store in memory, quiet services
        engine::ReplayPlayer player(assembly.engine(), replay, readRunOutcome);
        player.begin();
        // No clock is consulted here: steps follow one another until the player has no more.
        while (player.step()) {
        }
        verdict.played = player.outcome();
        // Board and score come from the outcome just played, not from the claimed one. They are
        // filled in before the two are compared, so a verdict of mismatch can carry them too; read
        // kind first.
        if (std::optional<BoardScore> counted = boardScoreOf(verdict.played, assembly.settings())) {
            verdict.board = counted->board;
            verdict.score = counted->score;
        }
    } catch (const engine::ReplayError& error) {
        // Input the player rejects counts against the replay. Other exceptions, caught below, say
        // only that it could not be played, and drop the claim as well.
        verdict.kind = Kind::mismatch;
        verdict.code = "inputs";
        verdict.reason = error.what();
        return verdict;
    } catch (const std::exception& error) {
        return refused(Kind::unreadable, "cannot-play", error.what());
    }
    // Compares the serialized text, so every field counts. Adding or renaming a field in
    // readRunOutcome makes replays that claim the old fields mismatch.
    if (verdict.played.dump() != replay.outcome.dump()) {
        verdict.kind = Kind::mismatch;
        verdict.code = "mismatch";
        verdict.reason = "the run played to another outcome than the replay claims";
        return verdict;
    }
    verdict.kind = Kind::match;
    verdict.code = "match";
    verdict.reason = "the run plays to the outcome it claims";
    return verdict;
}

ReplayVerdict tooLong(const engine::ReplayTooLong& error) {
    return refused(ReplayVerdict::Kind::mismatch, "too-long", error.what());
}

} // namespace

engine::Json ReplayVerdict::json() const {
    const char* result = kind == Kind::match      ? "match"
                         : kind == Kind::mismatch ? "mismatch"
                                                  : "unreadable";
    engine::Json out(engine::Json::Object{{"result", engine::Json(result)},
                                          {"code", engine::Json(code)},
                                          {"reason", engine::Json(reason)}});
    // Outcomes that were never set are left out instead of written as null, and score appears only
    // together with a board.
    if (!claimed.isNull()) {
        out.set("claimed", claimed);
    }
    if (!played.isNull()) {
        out.set("played", played);
    }
    if (!board.empty()) {
        out.set("board", engine::Json(board));
        out.set("score", engine::Json(static_cast<std::int64_t>(score)));
    }
    return out;
}

ReplayVerdict checkReplayText(const std::string& text, const std::string& contentDir,
                              long mostFrames) {
    try {
        return check(engine::Replay::read(text, mostFrames), contentDir, mostFrames);
    } catch (const engine::ReplayTooLong& error) {
        // Length has its own handler ahead of the general one, so an overlong replay gives the
        // same kind and code as the frame test in check, not unreadable.
        return tooLong(error);
    } catch (const engine::ReplayError& error) {
        return refused(ReplayVerdict::Kind::unreadable, "unreadable", error.what());
    }
}

ReplayVerdict checkReplayFile(const std::string& path, const std::string& contentDir,
                              long mostFrames) {
    try {
        return check(engine::Replay::readFile(path, mostFrames), contentDir, mostFrames);
    } catch (const engine::ReplayTooLong& error) {
        return tooLong(error);
    } catch (const engine::ReplayError& error) {
        return refused(ReplayVerdict::Kind::unreadable, "unreadable", error.what());
    }
}

} // namespace app
