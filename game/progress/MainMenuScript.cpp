/*
 * Drives the main menu: its panels, sound and music switches, shop and costume marks, sign-in and
 * score posting. Awake finds the objects and schedules the soundtrack and AStart. Update then
 * derives the switches, buy controls and costume marks from label text on each frame, so a method
 * that sets a label need not touch them. Authentic is static and turns to "no" once the first
 * sign-in has had its time, so a later menu skips it. The Post methods are static and take the
 * engine, so LevelAssignScript can post without a menu instance.
 */
#include "game/progress/MainMenuScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Services.hpp"
#include "engine/Settings.hpp"
#include "game/progress/LeaderboardBoards.hpp"

#include <cctype>

namespace game {

std::string MainMenuScript::Authentic = "yes";

// A const at namespace scope has internal linkage, so this does not clash with the object of the
// same name in LevelsScript.cpp.
const engine::ClipSet sounds{
    &MainMenuScript::audioSrc,
    {{&MainMenuScript::Shoot, "Shoot"}, {&MainMenuScript::SoundTrackJ, "SoundTrackJ"}}};

namespace {

// What "PlayerText" can read, with the mark and the preview of that costume.
struct CostumeRow {
    const char* costume;
    const char* mark;
    const char* preview;
};
// The row index is shared with marks_ and previews_, and row 0 is the mark Awake shows first.
// costumeCount must equal the number of rows: a larger count would still compile, but leave a row
// of null pointers for markCostume to compare with a string.
constexpr std::array<CostumeRow, MainMenuScript::costumeCount> costumeRows{{
    {"Player1", label::Ok1, label::ImagePlayer1},
    {"FireP", label::OkF, label::ImageFireP},
    {"Rock", label::OkR, label::ImageRock},
    {"Hood", label::OkH, label::ImageHood},
    {"Lab1", label::Ok2, label::ImageLab1},
    {"Snow1", label::Ok3, label::ImageSnow1},
    {"Cave1", label::Ok4, label::ImageCave1},
    {"Lab2", label::Ok5, label::ImageLab2},
    {"Snow2", label::Ok6, label::ImageSnow2},
    {"Cave2", label::Ok7, label::ImageCave2},
    {"Random", label::Ok8, label::ImageRandom},
}};

// The shop flag of each item and the buy control hidden once it reads "1".
struct ShopItemRow {
    const char* flagName;
    engine::Object* MainMenuScript::*flag;
    const char* controlName;
    engine::Object* MainMenuScript::*control;
};
// Pointers to members let one loop serve all the items. The registration below walks the same
// table, so a row added here also registers its flag and its control.
const std::array<ShopItemRow, MainMenuScript::shopItemCount> shopItemRows{{
    {"SnowBuyText", &MainMenuScript::SnowBuyText, "IceCaveB", &MainMenuScript::IceCaveB},
    {"CaveBuyText", &MainMenuScript::CaveBuyText, "CaveB", &MainMenuScript::CaveB},
    {"SurvivalBuyText", &MainMenuScript::SurvivalBuyText, "SurvivalB", &MainMenuScript::SurvivalB},
    {"Lab1BText", &MainMenuScript::Lab1BText, "Lab1B", &MainMenuScript::Lab1B},
    {"FirePBText", &MainMenuScript::FirePBText, "FirePB", &MainMenuScript::FirePB},
    {"RockBText", &MainMenuScript::RockBText, "RockB", &MainMenuScript::RockB},
    {"HoodBText", &MainMenuScript::HoodBText, "HoodB", &MainMenuScript::HoodB},
    {"Lab2BText", &MainMenuScript::Lab2BText, "Lab2B", &MainMenuScript::Lab2B},
    {"Snow1BText", &MainMenuScript::Snow1BText, "Snow1B", &MainMenuScript::Snow1B},
    {"Snow2BText", &MainMenuScript::Snow2BText, "Snow2B", &MainMenuScript::Snow2B},
    {"Cave1BText", &MainMenuScript::Cave1BText, "Cave1B", &MainMenuScript::Cave1B},
    {"Cave2BText", &MainMenuScript::Cave2BText, "Cave2B", &MainMenuScript::Cave2B},
    {"RandomBText", &MainMenuScript::RandomBText, "RandomB", &MainMenuScript::RandomB},
}};

// Posts a score to one board; the answer only ever becomes a log line.
void postScore(engine::Engine& platform, std::int64_t score,
               std::string LeaderboardBoards::*board) {
    // Without a leaderboard service the score is dropped, with no log line and no later retry.
    engine::LeaderboardService* service = platform.services().leaderboard;
    if (service == nullptr) {
        return;
    }
    engine::Log& log = platform.log();
    const std::string boardId = LeaderboardBoards::fromSettings(platform.settings()).*board;
    // The callback holds only a reference to the platform's log, not the menu or a local, because
    // the answer may come after this function has returned.
    service->reportScore(score, boardId, [&log](bool success) {
        log.write(success ? "Posted New Score To LeaderBoard"
                          : "Unable To Post New Score To LeaderBoard");
    });
}

bool isIdentifierStart(char c) {
    // The cast matters: a negative char passed to std::isalpha is undefined behaviour.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isIdentifierPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

} // namespace

void MainMenuScript::Awake() {
    MusicText = find(label::MusicText);
    SoundText = find(label::SoundText);
    sounds.load(*this);
    // Twice on purpose: with music on, the soundtrack starts twice at the same moment.
    invoke("PlayS", 0.05);
    invoke("PlayS", 0.05);
    GameOverText = find(label::GameOverText);
    setLabel(GameOverText, "1");
    for (std::size_t i = 0; i < costumeCount; ++i) {
        previews_[i] = find(costumeRows[i].preview);
    }
    PlayerText = find(label::PlayerText);
    for (std::size_t i = 0; i < costumeCount; ++i) {
        marks_[i] = find(costumeRows[i].mark);
        // Only the marks get a starting state; the previews stay as they are until markCostume
        // finds a match.
        setActive(marks_[i], i == 0);
    }
    MenuPanel = find(label::MenuPanel);
    LevelPanel = find(label::LevelPanel);
    RulesPanel = find(label::RulesPanel);
    ShopPanel = find(label::ShopPanel);
    SoundOn = find(label::SoundOn);
    SoundOff = find(label::SoundOff);
    MusicOn = find(label::MusicOn);
    MusicOff = find(label::MusicOff);
    invoke("AStart", 1.0);
}

void MainMenuScript::Update() {
    // Text other than "1" or "0" matches neither branch and leaves both icons as they were. The
    // music pair below works the same way.
    if (labelIs(SoundText, "1")) {
        setActive(SoundOn, true);
        setActive(SoundOff, false);
    } else if (labelIs(SoundText, "0")) {
        setActive(SoundOn, false);
        setActive(SoundOff, true);
    }
    if (labelIs(MusicText, "0")) {
        setActive(MusicOn, false);
        setActive(MusicOff, true);
    } else if (labelIs(MusicText, "1")) {
        setActive(MusicOn, true);
        setActive(MusicOff, false);
    }
    hideBoughtItems();
    markCostume();
}

void MainMenuScript::OnDestroy() {
    // The source belongs to this scene; nothing may play on it once the scene is gone.
    sounds.release(*this);
}

// This goes one way only: nothing here shows a control again if its flag stops reading "1".
void MainMenuScript::hideBoughtItems() {
    for (const ShopItemRow& row : shopItemRows) {
        if (labelIs(this->*row.flag, "1")) {
            setActive(this->*row.control, false);
        }
    }
}

// Once the row is found, both arrays are set in full, so the previous costume's mark and preview
// go off in the same pass. "Rock" matches at i = 2, which turns on entry 2 of each and turns off
// the other ten. An unknown name changes nothing, so the last mark stays.
void MainMenuScript::markCostume() {
    const std::string& worn = labelText(PlayerText);
    for (std::size_t i = 0; i < costumeCount; ++i) {
        if (worn != costumeRows[i].costume) {
            continue;
        }
        for (std::size_t j = 0; j < costumeCount; ++j) {
            setActive(marks_[j], j == i);
            setActive(previews_[j], j == i);
        }
        return;
    }
}

void MainMenuScript::showOnly(engine::Object* panel) {
    playGated(audioSrc, Shoot, SoundText);
    for (engine::Object* each : {MenuPanel, LevelPanel, RulesPanel, ShopPanel}) {
        setActive(each, each == panel);
    }
}

void MainMenuScript::ShowShop() {
    showOnly(ShopPanel);
}
void MainMenuScript::ShowRules() {
    showOnly(RulesPanel);
}
void MainMenuScript::ShowLevel() {
    showOnly(LevelPanel);
}

// Unlike showOnly, this turns MenuPanel on and leaves the other panels as they are.
void MainMenuScript::BackToMenu() {
    playGated(audioSrc, Shoot, SoundText);
    setActive(MenuPanel, true);
}

void MainMenuScript::ShowSoundOn() {
    // The label is set first because the sound is gated on it; the other way round, the click that
    // turns sound on would be judged by the old value.
    setLabel(SoundText, "1");
    playGated(audioSrc, Shoot, SoundText);
}

// The name ends in a digit zero and two letters, as does the registered operation string, so a
// caller has to use the same spelling.
void MainMenuScript::ShowSound0ff() {
    setLabel(SoundText, "0");
}

void MainMenuScript::ShowMusicOn() {
    setLabel(MusicText, "1");
    // Gated on the effects label, not the music one.
    playGated(audioSrc, SoundTrackJ, SoundText);
}

void MainMenuScript::ShowMusicOff() {
    setLabel(MusicText, "0");
    // One source carries both the clicks and the soundtrack, so stopping it cuts off both.
    if (audioSrc != nullptr) {
        audioSrc->stop();
    }
}

// The label is read when the delayed call fires, not when Awake schedules it, so text set in the
// 0.05 seconds between still counts.
void MainMenuScript::PlayS() {
    if (audioSrc != nullptr && labelIs(MusicText, "1")) {
        audioSrc->playOneShot(SoundTrackJ);
    }
}

std::optional<std::string> MainMenuScript::storeAddress(const std::string& packageId) {
    // A package identifier: two or more dot-separated names, each starting with a letter.
    int names = 0;
    std::size_t start = 0;
    // The <= gives a trailing dot one more pass: "com." sets start to 4, the size, and the empty
    // name there is refused. For "com.game" the names end at 3 and 8, start becomes 9 and the loop
    // ends with two names. An empty string fails on the first pass.
    while (start <= packageId.size()) {
        std::size_t end = packageId.find('.', start);
        if (end == std::string::npos) {
            end = packageId.size();
        }
        if (end == start || !isIdentifierStart(packageId[start])) {
            return std::nullopt;
        }
        for (std::size_t i = start + 1; i < end; ++i) {
            if (!isIdentifierPart(packageId[i])) {
                return std::nullopt;
            }
        }
        ++names;
        start = end + 1;
    }
    if (names < 2) {
        return std::nullopt;
    }
    // In the default locale only letters, digits, underscores and dots get this far, so the
    // identifier needs no escaping.
    return "market://details?id=" + packageId;
}

void MainMenuScript::RateGame() {
    const std::string packageId = engine().settings().get("store.package_id");
    std::optional<std::string> address = storeAddress(packageId);
    if (!address) {
        log("Not opening the store page: \"" + packageId + "\" is not a package identifier");
        return;
    }
    // With no system service the call ends quietly; only a refused address is logged.
    engine::SystemServices* system = services().system;
    if (system != nullptr && !system->openAddress(*address)) {
        log("Could not open " + *address);
    }
}

void MainMenuScript::Closing() {
    if (engine::SystemServices* system = services().system) {
        system->quit();
    }
}

void MainMenuScript::AStart() {
    if (Authentic == "yes") {
        AuthenticateUser();
    }
    // Awake waits 1 second before AStart, so Authentic turns to "no" about 3 seconds after the
    // menu is created. A menu that wakes before then still finds "yes".
    invoke("AStop", 2.0);
}

void MainMenuScript::AStop() {
    Authentic = "no";
}

void MainMenuScript::AuthenticateUser() {
    engine::LeaderboardService* service = services().leaderboard;
    if (service == nullptr) {
        return;
    }
    service->initialize();
    service->setDiagnosticLogging(true);
    service->activate();
    // The answer may come after the menu is gone; it only writes a line to the log.
    engine::Log& platformLog = engine().log();
    // The name is copied into the callback, so the answer can be logged without going back to the
    // service.
    const std::string name = service->serviceName();
    service->signIn([&platformLog, name](bool success) {
        platformLog.write(success ? "Logged In To " + name : "Unable To Log In To " + name);
    });
}

void MainMenuScript::GoToLeaderBoard() {
    log("Going To LeaderBoard");
    ShowLeaderBoard(engine());
}

void MainMenuScript::PostToSurvival(engine::Engine& platform, std::int64_t score) {
    postScore(platform, score, &LeaderboardBoards::leaderboard_survival_score);
}
void MainMenuScript::PostToLab(engine::Engine& platform, std::int64_t score) {
    postScore(platform, score, &LeaderboardBoards::leaderboard_lab_hard_level_wins);
}
void MainMenuScript::PostToSnow(engine::Engine& platform, std::int64_t score) {
    postScore(platform, score, &LeaderboardBoards::leaderboard_snow_hard_level_wins);
}
void MainMenuScript::PostToCave(engine::Engine& platform, std::int64_t score) {
    postScore(platform, score, &LeaderboardBoards::leaderboard_cave_hard_level_wins);
}

// Without a service this does nothing, though GoToLeaderBoard has already written its log line.
void MainMenuScript::ShowLeaderBoard(engine::Engine& platform) {
    if (engine::LeaderboardService* service = platform.services().leaderboard) {
        service->showLeaderboardScreen();
    }
}

} // namespace game

using game::MainMenuScript;
REGISTER_COMPONENT(MainMenuScript) {
    c.objectFieldsDefaultToSameName();
    c.operation("ShowShop", &MainMenuScript::ShowShop);
    c.operation("ShowRules", &MainMenuScript::ShowRules);
    c.operation("ShowLevel", &MainMenuScript::ShowLevel);
    c.operation("BackToMenu", &MainMenuScript::BackToMenu);
    c.operation("ShowSoundOn", &MainMenuScript::ShowSoundOn);
    c.operation("ShowSound0ff", &MainMenuScript::ShowSound0ff);
    c.operation("ShowMusicOn", &MainMenuScript::ShowMusicOn);
    c.operation("ShowMusicOff", &MainMenuScript::ShowMusicOff);
    c.operation("PlayS", &MainMenuScript::PlayS);
    c.operation("RateGame", &MainMenuScript::RateGame);
    c.operation("Closing", &MainMenuScript::Closing);
    c.operation("AStart", &MainMenuScript::AStart);
    c.operation("AStop", &MainMenuScript::AStop);
    c.operation("GoToLeaderBoard", &MainMenuScript::GoToLeaderBoard);
    c.staticOperation("ShowLeaderBoard", &MainMenuScript::ShowLeaderBoard);
    for (const auto& row : game::shopItemRows) {
        c.object(row.flagName, row.flag);
        c.object(row.controlName, row.control);
    }
    c.staticField("Authentic", &MainMenuScript::Authentic, "yes");
    c.clips(game::sounds);
}
