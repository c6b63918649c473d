/*
 * Shows the art of the world named in LevelText and, in survival and fight, moves that label
 * through the worlds by the tick count in Seco. Timed routines add the ticks; each Update lets the
 * count rewrite the label, sprite and, where tinted, the colour, before showWorldArt reads the
 * label and askForNextArt looks ahead. Elsewhere these routines are not started, and a Seco of 0
 * lies in no range, so the label alone decides the art.
 */
#include "game/player/BackgroundScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "game/core/Labels.hpp"
#include "game/player/HoverBoardScript.hpp"

#include <string>

namespace game {

namespace {

// The mode clock's worlds. The exact boundaries 30000, 90000, 180000 and 200000 belong
// to no range: the clock passes through them without changing anything.
struct ClockRange {
    int first;
    int last;
    const char* world;
    // A member pointer, because the table is shared while the sprite names belong to each
    // instance.
    std::string BackgroundScript::*art;
    engine::Color survivalColor;
};

using B = BackgroundScript;

constexpr int restartAbove = 200000;

const ClockRange clockRanges[] = {
    {1, 29999, "lab", &B::LabScene, {0.4, 0.7, 0.1, 1}},
    {30001, 89999, "icecave", &B::IceCaveScene, {0.1, 0.5, 0.5, 1}},
    {90001, 179999, "cave", &B::CaveScene, {0.2, 0.2, 0.2, 1}},
    {180001, 199999, "lab", &B::LabScene, {0.5, 0.1, 0.7, 1}},
};
const engine::Color restartColor{0.1, 0.5, 0.1, 1};

// How far ahead of a world change its art is asked for, in clock ticks: about two
// seconds of survival's clock, a fifth of one of fight's.
constexpr int artLeadTicks = 3000;

} // namespace

void BackgroundScript::Awake() {
    if (Seco > 0) {
        // A positive start would rewrite the world of every ordinary level.
        log("BackgroundScript: the scene sets Seco to " + std::to_string(Seco) +
            "; the mode clock starts at 0");
        Seco = 0;
    }
    WhichLevel = find(label::WhichLevel);
    BackAnim = object().animator ? &*object().animator : nullptr;
    if (labelIs(WhichLevel, "Survival") || labelIs(WhichLevel, "Fight")) {
        startRoutine("BackCount");
    }
    LevelText = find(label::LevelText);
    CountingText = find(label::CountingText);
    setLabel(CountingText, Seco);
    showWorldArt();
    invoke("ChangeColor", 0.01);
}

void BackgroundScript::Update() {
    if (keyHeld(engine::Key::P) && HoverBoardScript::UPowerOn == "on") {
        UltimatePower1();
    }
    applyClockRange();
    if (labelIs(WhichLevel, "Survival")) {
        if (BackAnim != nullptr) {
            BackAnim->speed = 3;
        }
        // One more instance starts every frame while the earlier ones go on, so the clock gains
        // speed as the run lasts instead of ticking once per 0.7 s.
        startRoutine("BackCount");
    } else if (labelIs(WhichLevel, "Fight")) {
        if (BackAnim != nullptr) {
            BackAnim->speed = 4;
        }
        startRoutine("BackCount2");
    }
    setLabel(CountingText, Seco);
    showWorldArt();
    askForNextArt();
}

// The art the clock will show a little later, prepared by the window before it is shown.
void BackgroundScript::askForNextArt() {
    if (!labelIs(WhichLevel, "Survival") && !labelIs(WhichLevel, "Fight")) {
        return;
    }
    // At Seco 28000 this is 31000, so the ice cave art is asked for while the lab still shows.
    // From 197001 on it passes 200000 and the lab art of the restart is meant. Landing exactly on
    // a boundary such as 30000 asks for nothing.
    const int later = Seco + artLeadTicks;
    const std::string* art = later > restartAbove ? &LabScene : nullptr;
    for (const ClockRange& range : clockRanges) {
        if (later >= range.first && later <= range.last) {
            art = &(this->*range.art);
        }
    }
    if (art != nullptr && !art->empty() && *art != object().sprite) {
        scene().showSoon(*art, object().worldBounds());
    }
}

void BackgroundScript::applyClockRange() {
    const bool tinted = labelIs(WhichLevel, "Survival") || labelIs(WhichLevel, "Cave3");
    // Tested as "above" because several ticks can arrive in one frame and step over any single
    // value. After the reset Seco is 0, in no range, so the restart colour holds until the next
    // tick brings in the first range's colour.
    if (Seco > restartAbove) {
        setLabel(LevelText, "lab");
        Seco = 0;
        showSprite(LabScene);
        if (tinted) {
            object().color = restartColor;
        }
        return;
    }
    for (const ClockRange& range : clockRanges) {
        if (Seco >= range.first && Seco <= range.last) {
            setLabel(LevelText, range.world);
            showSprite(this->*range.art);
            if (tinted) {
                object().color = range.survivalColor;
            }
            return;
        }
    }
}

void BackgroundScript::showWorldArt() {
    const std::string& world = labelText(LevelText);
    if (world == "lab") {
        showSprite(LabScene);
    } else if (world == "icecave") {
        showSprite(IceCaveScene);
    } else if (world == "cave") {
        showSprite(CaveScene);
    }
}

// The upper bound is exclusive, so the draw is 1 to 9: 2 to 6 pick a tint (4 gives 0.9, 0.9, 0.1),
// while 1, 7, 8 and 9 leave the colour as it is. The tint is kept in the cnum fields so that
// UltimatePower4 can bring it back after the flash.
void BackgroundScript::ChangeColor() {
    struct Tint {
        int draw;
        float red, green, blue;
    };
    static constexpr Tint tints[] = {
        {2, 0.2f, 0.2f, 0.2f}, {3, 0.1f, 0.5f, 0.5f}, {4, 0.9f, 0.9f, 0.1f},
        {5, 0.5f, 0.1f, 0.7f}, {6, 0.9f, 0.3f, 0.3f},
    };
    const int draw = randomRange(1, 10);
    for (const Tint& tint : tints) {
        if (tint.draw == draw) {
            cnum1 = tint.red;
            cnum2 = tint.green;
            cnum3 = tint.blue;
            setColor(cnum1, cnum2, cnum3);
            return;
        }
    }
}

// Starts a chain in which each step schedules the next: dark now, white at 0.3 s, dark again at
// 0.6 s, and the kept tint at 0.9 s.
void BackgroundScript::UltimatePower1() {
    setColor(0.2, 0.2, 0.2);
    invoke("UltimatePower2", 0.3);
}

void BackgroundScript::UltimatePower2() {
    setColor(1, 1, 1);
    invoke("UltimatePower3", 0.3);
}

void BackgroundScript::UltimatePower3() {
    setColor(0.2, 0.2, 0.2);
    invoke("UltimatePower4", 0.3);
}

void BackgroundScript::UltimatePower4() {
    setColor(cnum1, cnum2, cnum3);
}

// Adds all the ticks due in a frame at once: 29999 with a count of 5 becomes 30004, never resting
// on the boundary. Returning the full count keeps every instance going.
int BackgroundScript::ClockTicks(int count) {
    Seco += count;
    return count;
}

// A sprite field the scene left empty keeps the art shown.
void BackgroundScript::showSprite(const std::string& sprite) {
    if (!sprite.empty()) {
        object().sprite = sprite;
    }
}

void BackgroundScript::setColor(double red, double green, double blue) {
    object().color = engine::Color{red, green, blue, 1};
}

} // namespace game

using game::BackgroundScript;
// The names here must match the strings given to invoke and startRoutine, which reach these
// methods by name.
REGISTER_COMPONENT(BackgroundScript) {
    c.operation("ChangeColor", &BackgroundScript::ChangeColor);
    c.operation("UltimatePower1", &BackgroundScript::UltimatePower1);
    c.operation("UltimatePower2", &BackgroundScript::UltimatePower2);
    c.operation("UltimatePower3", &BackgroundScript::UltimatePower3);
    c.operation("UltimatePower4", &BackgroundScript::UltimatePower4);

    c.countingRoutine("BackCount", 0.7, &BackgroundScript::ClockTicks);
    c.countingRoutine("BackCount2", 0.07, &BackgroundScript::ClockTicks);

    c.sprite("LabScene", &BackgroundScript::LabScene);
    c.sprite("IceCaveScene", &BackgroundScript::IceCaveScene);
    c.sprite("CaveScene", &BackgroundScript::CaveScene);
    c.field("cnum1", &BackgroundScript::cnum1);
    c.field("cnum2", &BackgroundScript::cnum2);
    c.field("cnum3", &BackgroundScript::cnum3);
    c.field("Seco", &BackgroundScript::Seco);
}
