/*
 * Runs the survival clock and the display of the current level. Awake looks up the labels, starts
 * the Counting routine and reads the stored record; Update then refreshes the texts and stops the
 * clock once GameOverText reads "1". The clock and record are static and outlast an instance, so
 * Sec carries on from its old value unless RestartCount or RunRestartScript sets it back. Both
 * Update and Counting go through keepRecord, which can only raise the record.
 */
#include "game/progress/LevelAssignScript.hpp"

#include "engine/Registry.hpp"
#include "engine/Store.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/progress/MainMenuScript.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

int LevelAssignScript::Sec = 0;
int LevelAssignScript::SaveSec = 0;
std::string LevelAssignScript::LevelString = "lab";

namespace {

// Which of the eight display objects a level code shows; every other one is hidden.
enum Display : unsigned {
    Target = 1u << 0,
    Target2 = 1u << 1,
    Target3 = 1u << 2,
    Fight = 1u << 3,
    Score = 1u << 4,
    Score2 = 1u << 5,
    Score3 = 1u << 6,
    Score4 = 1u << 7,
};

// Pairs a level code with a mask of Display bits: "Snow3" has Target2 | Score2, which is 2 + 32 =
// 34.
struct ObjectiveRow {
    std::string_view level;
    unsigned shown;
};
constexpr std::array<ObjectiveRow, 11> objectiveRows{{
    {"Lab1", Target | Score},
    {"Lab2", Target | Score},
    {"Snow1", Target | Score},
    {"Cave1", Target | Score},
    {"Snow3", Target2 | Score2},
    {"Cave3", Target2 | Score2},
    {"Lab3", Target3 | Score3},
    {"Snow2", Target3 | Score3},
    {"Cave2", Target3 | Score3},
    {"Survival", Score4},
    {"Fight", Fight},
}};

} // namespace

void LevelAssignScript::Awake() {
    GameOverText = find(label::GameOverText);
    GetMore = find(label::GetMore);
    TargetImage = find(label::TargetImage);
    TargetImage2 = find(label::TargetImage2);
    TargetImage3 = find(label::TargetImage3);
    FightScore = find(label::FightScore);
    ScoreText = find(label::ScoreText);
    ScoreText2 = find(label::ScoreText2);
    ScoreText3 = find(label::ScoreText3);
    ScoreText4 = find(label::ScoreText4);
    setLabel(ScoreText4, Sec);
    WhichLevel = find(label::WhichLevel);
    LevelText = find(label::LevelText);
    setLabel(LevelText, LevelString);
    startRoutine("Counting");
    // With nothing stored, SaveSec keeps the value it already holds.
    if (store().has(storeKey::SaveSec)) {
        SaveSec = store().getInt(storeKey::SaveSec);
    }
    ShowMore();
}

void LevelAssignScript::Update() {
    // This comes before the labels are written, so a new record shows in the same frame.
    keepRecord();
    setLabel(SurvivalStat, "Survival record : " + std::to_string(SaveSec));
    setLabel(ScoreText4, Sec);
    if (labelIs(GameOverText, "1")) {
        stopRoutine("Counting");
    }
    showObjective();
}

void LevelAssignScript::keepRecord() {
    // Equal times return too, which makes the calls from Update and Counting harmless together:
    // whichever comes second finds Sec equal to SaveSec. With a record of 40, a time of 40 does
    // nothing, while 41 is saved and posted.
    if (!labelIs(WhichLevel, "Survival") || Sec <= SaveSec) {
        return;
    }
    SaveSec = Sec;
    store().setInt(storeKey::SaveSec, SaveSec);
    store().save();
    MainMenuScript::PostToSurvival(engine(), static_cast<std::int64_t>(SaveSec));
}

// A code without a row leaves the objects as they were instead of hiding them.
void LevelAssignScript::showObjective() {
    const std::string& level = labelText(WhichLevel);
    for (const ObjectiveRow& row : objectiveRows) {
        if (level != row.level) {
            continue;
        }
        setActive(TargetImage, (row.shown & Target) != 0);
        setActive(TargetImage2, (row.shown & Target2) != 0);
        setActive(TargetImage3, (row.shown & Target3) != 0);
        setActive(FightScore, (row.shown & Fight) != 0);
        setActive(ScoreText, (row.shown & Score) != 0);
        setActive(ScoreText2, (row.shown & Score2) != 0);
        setActive(ScoreText3, (row.shown & Score3) != 0);
        setActive(ScoreText4, (row.shown & Score4) != 0);
        return;
    }
}

// The return value never changes, so the clock's end comes from Update's stopRoutine call.
bool LevelAssignScript::Counting() {
    ++Sec;
    // The record is kept the moment it is passed: a run can end in this very frame.
    keepRecord();
    return true;
}

void LevelAssignScript::RestartCount() {
    Sec = 0;
}

void LevelAssignScript::ShowMore() {
    // The upper bound is left out, so the draw is 1 to 5 and one value of the five shows GetMore.
    // The other four hide it, even if it was showing.
    setActive(GetMore, randomRange(1, 6) == 1);
}

void LevelAssignScript::CloseMore() {
    setActive(GetMore, false);
}

// The world code reaches LevelText only in Awake, so this and the four setters below must run
// before the play scene's instance is created.
void LevelAssignScript::LabLevel() {
    LevelString = "lab";
}
void LevelAssignScript::IceCaveLevel() {
    LevelString = "icecave";
}
void LevelAssignScript::CaveLevel() {
    LevelString = "cave";
}
void LevelAssignScript::SurvivalLevel() {
    LevelString = "survive";
}
void LevelAssignScript::FightLevel() {
    LevelString = "fight";
}

} // namespace game

using game::LevelAssignScript;
REGISTER_COMPONENT(LevelAssignScript) {
    c.objectFieldsDefaultToSameName();
    c.routine("Counting", 1.0, &LevelAssignScript::Counting);
    c.staticOperation("RestartCount", &LevelAssignScript::RestartCount);
    c.operation("ShowMore", &LevelAssignScript::ShowMore);
    c.operation("CloseMore", &LevelAssignScript::CloseMore);
    c.staticOperation("LabLevel", &LevelAssignScript::LabLevel);
    c.staticOperation("IceCaveLevel", &LevelAssignScript::IceCaveLevel);
    c.staticOperation("CaveLevel", &LevelAssignScript::CaveLevel);
    c.staticOperation("SurvivalLevel", &LevelAssignScript::SurvivalLevel);
    c.staticOperation("FightLevel", &LevelAssignScript::FightLevel);
    c.object("SurvivalStat", &LevelAssignScript::SurvivalStat);
    c.staticField("Sec", &LevelAssignScript::Sec, 0);
    c.staticField("SaveSec", &LevelAssignScript::SaveSec, 0);
    c.staticField("LevelString", &LevelAssignScript::LevelString, "lab");
}
