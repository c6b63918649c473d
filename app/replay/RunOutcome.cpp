/*
 * Reads a run's result out of the game's statics, decides which board it counts for, and checks
 * that a replay's starting state is consistent. readRunOutcome is handed to the replay player as a
 * callback and builds the JSON that claimed and played runs are compared by. boardScoreOf works
 * from that JSON alone, so it scores a stored outcome and a freshly played one alike. startProblem
 * looks only at the recorded start and needs no engine.
 */
#include "app/replay/RunOutcome.hpp"

#include "engine/RunRecorder.hpp"
#include "engine/Settings.hpp"

namespace app {

namespace {

using Statics = std::map<std::string, engine::StaticValue>;

// A missing static and one of another type both read as 0, so an outcome can be built even if the
// run never set the value. textOf does the same with empty text.
int wholeOf(const Statics& statics, const std::string& name) {
    auto found = statics.find(name);
    if (found == statics.end()) {
        return 0;
    }
    const int* whole = std::get_if<int>(&found->second);
    return whole ? *whole : 0;
}

std::string textOf(const Statics& statics, const std::string& name) {
    auto found = statics.find(name);
    if (found == statics.end()) {
        return "";
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : "";
}

// Maps the scene the run ended in to a word. Case labels must differ, so giving runScene or
// unfinishedRun the value 1, 3 or 4 would not compile.
const char* resultOf(int reached) {
    switch (reached) {
    case 3:
        return "win";
    case 4:
        return "loss";
    case 1:
        return "menu";
    case runScene:
        return "again";
    case engine::unfinishedRun:
        return "unfinished";
    default:
        return "other";
    }
}

} // namespace

// Reads the statics as they stand at the call, so it has to run before another run or a restore
// overwrites them. The engine argument is unused and is there to fit the player's callback.
engine::Json readRunOutcome(engine::Engine&, int reached) {
    Statics statics = engine::readAllStatics();
    engine::Json counters(engine::Json::Object{});
    for (const char* name :
         {"Enemy2Script.Enemy2Score", "Enemy3Script.Enemy3Score", "CrystalCoinsScript.CrystalScore",
          "FightPlayerWinScript.BeatEnemy", "FightEnemyWinScript.BeatPlayer"}) {
        // Counters keep their full static names as keys, in an object of their own apart from the
        // named fields.
        counters.set(name, engine::Json(wholeOf(statics, name)));
    }
    return engine::Json(engine::Json::Object{
        {"scene", engine::Json(reached)},
        {"result", engine::Json(resultOf(reached))},
        {"level", engine::Json(textOf(statics, "ControlLevelsScript.LevelWhich"))},
        {"world", engine::Json(textOf(statics, "LevelAssignScript.LevelString"))},
        {"arena", engine::Json(textOf(statics, "CoinsScript.FightLevel"))},
        {"costume", engine::Json(textOf(statics, "PlayerScript.PlayerCustume"))},
        {"survivalSeconds", engine::Json(wholeOf(statics, "LevelAssignScript.Sec"))},
        {"crystals", engine::Json(wholeOf(statics, "CoinsScript.Crystals"))},
        {"counters", std::move(counters)}});
}

std::optional<BoardScore> boardScoreOf(const engine::Json& outcome,
                                       const engine::Settings& settings) {
    const engine::Json* level = outcome.find("level");
    const engine::Json* result = outcome.find("result");
    const engine::Json* seconds = outcome.find("survivalSeconds");
    // An outcome may come from a replay file, so fields are checked for presence and type before
    // they are read.
    if (level == nullptr || !level->isString() || result == nullptr || !result->isString()) {
        return std::nullopt;
    }
    // Survival is scored by time whatever the result: a loss after 125 seconds scores 125. Under
    // one second there is no score.
    if (level->asString() == "Survival") {
        if (seconds == nullptr || !seconds->isNumber() || seconds->asNumber() < 1) {
            return std::nullopt;
        }
        return BoardScore{settings.get("leaderboard.survival"),
                          static_cast<long>(seconds->asNumber())};
    }
    if (result->asString() != "win") {
        return std::nullopt;
    }
    // Only these three levels have a board for a win, and each win scores 1. A win on "Lab3" goes
    // to the board named by leaderboard.lab_hard; a win on "Lab2" goes to none.
    for (auto [code, key] :
         {std::pair{"Lab3", "leaderboard.lab_hard"}, std::pair{"Snow3", "leaderboard.snow_hard"},
          std::pair{"Cave3", "leaderboard.cave_hard"}}) {
        if (level->asString() == code) {
            return BoardScore{settings.get(key), 1, true};
        }
    }
    return std::nullopt;
}

// Returns the first contradiction found, in words, or nothing when the start holds together. Like
// the helpers above, whole and text read missing values as 0 and empty.
std::optional<std::string> startProblem(const engine::ReplayStart& start) {
    auto whole = [&](const std::string& name) {
        auto found = start.statics.find(name);
        const int* value =
            found == start.statics.end() ? nullptr : std::get_if<int>(&found->second);
        return value ? *value : 0;
    };
    auto text = [&](const std::string& name) -> std::string {
        auto found = start.statics.find(name);
        const std::string* value =
            found == start.statics.end() ? nullptr : std::get_if<std::string>(&found->second);
        return value ? *value : "";
    };
    // The unlock flags of the statics mirror the store; a start where they part was not
    // made by the game.
    for (const auto& [key, value] : start.store) {
        // The length test keeps the subtraction from wrapping on short keys, and it leaves out a
        // key that is just "BI".
        bool flag = key == "SNB" || key == "CVB" || key == "SVB" ||
                    (key.size() > 2 && key.compare(key.size() - 2, 2, "BI") == 0);
        if (!flag) {
            continue;
        }
        auto found = start.statics.find("CoinsScript." + key);
        const std::int32_t* stored = std::get_if<std::int32_t>(&value);
        // Only two whole numbers that differ are a contradiction. A flag absent from the statics,
        // or held as another type on either side, is passed over.
        if (found != start.statics.end() && stored != nullptr &&
            std::holds_alternative<int>(found->second) && std::get<int>(found->second) != *stored) {
            return "the saved " + key + " is " + std::to_string(*stored) +
                   " but the run starts with " + std::to_string(std::get<int>(found->second));
        }
    }
    std::string costume = text("PlayerScript.PlayerCustume");
    // No costume and "Player1" need no purchase, so both skip the checks below.
    if (!costume.empty() && costume != "Player1") {
        static const char* known[] = {"Rock",  "Hood",  "FireP", "Lab1",  "Lab2",
                                      "Snow1", "Snow2", "Cave1", "Cave2", "Random"};
        bool isKnown = false;
        for (const char* name : known) {
            isKnown = isKnown || costume == name;
        }
        if (!isKnown) {
            return "the run starts with the costume \"" + costume +
                   "\", which the game does not have";
        }
        // The flag's name is built from the costume: "Rock" needs CoinsScript.RockBI to be 1. A
        // missing flag reads as 0 and so counts as not bought.
        if (whole("CoinsScript." + costume + "BI") != 1) {
            return "the run starts with the costume \"" + costume + "\", which was not bought";
        }
    }
    // A wallet of exactly 0 is allowed, and so is one that is not recorded, since it reads as 0.
    if (whole("CoinsScript.Crystals") < 0) {
        return "the run starts with a wallet below nothing";
    }
    return std::nullopt;
}

} // namespace app
