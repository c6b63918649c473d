/*
 * Turns the counters of the finished run into the texts and pictures of a result screen. Awake
 * writes once what is settled by then: the survival times, the duel's outcome, the culprit's
 * picture and the tip. Update rewrites the payout and the star and level progress, which can still
 * change while the screen is up. The code in LevelWhich steers both: "Survival" and "Fight" show
 * their own texts, and a level's code brings the progress lines.
 */
#include "game/results/ResultSummaryScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/fight/DuelTallyScript.hpp"
#include "game/player/FatalContactScript.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"
#include "game/progress/StarCountScript.hpp"
#include "game/shop/CoinsScript.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// Cast to int so that std::min below gets two arguments of one type.
constexpr int starsPerLevel = static_cast<int>(StarCountScript::starsPerLevel);

std::string starText(int wins) {
    const int perStar = StarCountScript::winsPerStar;
    const int stars = std::min(wins / perStar, starsPerLevel);
    // Tested before the full count, so the 15th win still reads "5 of 5"; from 16 on the next
    // branch answers. With 6 wins this gives "2 of 5", while 7 wins fall through to 3 - 1 = 2
    // more. Zero wins is excluded here, as 0 % 3 is 0 too.
    if (wins > 0 && wins % perStar == 0 && wins <= perStar * starsPerLevel) {
        return "A new star! " + std::to_string(stars) + " of " + std::to_string(starsPerLevel);
    }
    if (stars == starsPerLevel) {
        return "Every star of this level earned";
    }
    const int left = perStar - wins % perStar;
    return left == 1 ? "One more win for the next star"
                     : std::to_string(left) + " more wins for the next star";
}

// Only a world's first and second levels open another one.
std::string levelText(const std::string& code, int wins) {
    const char last = code.empty() ? '\0' : code.back();
    if (last != '1' && last != '2') {
        return "";
    }
    const std::string next = std::string("level ") + static_cast<char>(last + 1);
    const int left = StarCountScript::winsToOpenNext - wins;
    // True at exactly nine wins, so the news shows for that win alone: 8 wins give "One more win",
    // 10 give no text.
    if (left == 0) {
        return "You opened " + next + "!";
    }
    if (left < 0) {
        return "";
    }
    return left == 1 ? "One more win opens " + next
                     : std::to_string(left) + " more wins open " + next;
}

// Rounds to the nearest whole percent: a share of 0.456 becomes "46%".
std::string percent(double share) {
    std::string text = std::to_string(static_cast<int>(std::lround(share * 100)));
    text += "%";
    return text;
}

// The loser's share of the way is the margin: how close the duel was.
std::string duelText(const std::string& outcome) {
    const double player = DuelTallyScript::PlayerShare;
    const double opponent = DuelTallyScript::OpponentShare;
    // A negative share means there is no duel to report.
    if (player < 0 || opponent < 0) {
        return "";
    }
    // Outcome decides when it is "won" or "lost"; with any other value the shares do, and a tie
    // goes to the player.
    if (outcome == "won" || (outcome != "lost" && player >= opponent)) {
        return "You won the duel! The rival got " + percent(opponent) + " of the way";
    }
    return "The rival won the duel. You got " + percent(player) + " of the way";
}

// Each row needs all three lines, since an omitted one would be a null pointer handed to setLabel.
struct Tip {
    const char* lookStart; // the culprit's sprites start so
    const char* lines[3];
};

const Tip tips[] = {
    {"enemy_k1_",
     {"Shots pass through spiked balls:", "jump them, and do not fire just",
      "before one reaches you."}},
    {"enemy_k3_",
     {"Walkers roll on the ground: fire", "at them from afar, or jump them",
      "when they come close."}},
    {"enemy_k2_",
     {"Flyers come at head height: fire", "early, or raise the shield just",
      "before they reach you."}},
};

// A lost duel has no culprit: the rival's marker got home, pushed by its shots and by the
// arena's traffic that reached the rider.
const Tip duelTip = {"",
                     {"Jump the rival's low shots, stay", "down under high ones, and fire",
                      "while its shield is down."}};

} // namespace

void ResultSummaryScript::Awake() {
    // The baseline of the payout: crystals added before this moment are not counted.
    crystalsAtStart_ = CoinsScript::Crystals;
    WinCoinsText_ = find(label::WinCoinsText);
    const std::string code = textOf(ControlLevelsScript::LevelWhich);
    const bool survival = code == "Survival";
    setActive(Survived, survival);
    setActive(Record, survival);
    setLabel(Survived, "You lasted " + std::to_string(LevelAssignScript::Sec) + " s");
    setLabel(Record, "Record: " + std::to_string(LevelAssignScript::SaveSec) + " s");
    const bool duel = code == "Fight";
    setActive(Duel, duel);
    setLabel(Duel, duel ? duelText(Outcome) : std::string());
    // An empty culprit matches no row below, so the duel's tip stands. A culprit that fits no row
    // leaves this null, and the tip lines keep their text.
    const Tip* fitting = duel && FatalContactScript::Culprit.empty() ? &duelTip : nullptr;
    for (const Tip& tip : tips) {
        // rfind with position 0 looks only at the start of the name, which makes it a prefix test.
        if (FatalContactScript::Culprit.rfind(tip.lookStart, 0) == 0) {
            fitting = &tip;
        }
    }
    if (fitting != nullptr) {
        setLabel(TipLine1, fitting->lines[0]);
        setLabel(TipLine2, fitting->lines[1]);
        setLabel(TipLine3, fitting->lines[2]);
    }
    if (Culprit != nullptr) {
        Culprit->setActive(!FatalContactScript::Culprit.empty());
        if (!FatalContactScript::Culprit.empty()) {
            Culprit->sprite = FatalContactScript::Culprit;
        }
    }
}

void ResultSummaryScript::Update() {
    // the payout counts while the reward window is open (its last step lands after the
    // frame that saw it open) and stays: a rewarded video watched later is not part of it
    const bool open = labelIs(WinCoinsText_, "1");
    // One more frame is counted after the window closes. From 100 crystals at the start, 300 in
    // the last open frame and 355 in the next give 255; later changes are ignored. The floor of 0
    // covers a total that has dropped below the baseline.
    if (open || windowWasOpen_) {
        payout_ = std::max(0, CoinsScript::Crystals - crystalsAtStart_);
    }
    windowWasOpen_ = open;
    std::string payout = "+"; // appended: GCC 12 -O3 warns falsely on "+" + std::string
    payout += std::to_string(payout_);
    setLabel(Payout, payout);
    const std::string code = textOf(ControlLevelsScript::LevelWhich);
    // Looked up again in each frame, so a win added after the screen opened still shows. Null, as
    // for "Survival" or "Fight", clears both lines.
    const int* wins = StarCountScript::WinsOf(code);
    setLabel(StarProgress, wins != nullptr ? starText(*wins) : std::string());
    setLabel(LevelProgress, wins != nullptr ? levelText(code, *wins) : std::string());
}

} // namespace game

using game::ResultSummaryScript;
REGISTER_COMPONENT(ResultSummaryScript) {
    c.object("Payout", &ResultSummaryScript::Payout);
    c.object("StarProgress", &ResultSummaryScript::StarProgress);
    c.object("LevelProgress", &ResultSummaryScript::LevelProgress);
    c.object("Survived", &ResultSummaryScript::Survived);
    c.object("Record", &ResultSummaryScript::Record);
    c.object("Culprit", &ResultSummaryScript::Culprit);
    c.object("Duel", &ResultSummaryScript::Duel);
    // A plain string rather than an object: its value tells the win screen from the game-over one.
    c.field("Outcome", &ResultSummaryScript::Outcome);
    c.object("TipLine1", &ResultSummaryScript::TipLine1);
    c.object("TipLine2", &ResultSummaryScript::TipLine2);
    c.object("TipLine3", &ResultSummaryScript::TipLine3);
}
