/*
 * Runs the options screen, its controls page and the question about a key already in use. The
 * preferences hold the values: the buttons change them there and refresh reads them back into the
 * labels, so no copy is kept here. Rebinding spans frames: ChooseKey starts a wait, Update takes
 * the captured input, and carryOut binds it, explains why not, or keeps the plan until AnswerYes
 * or AnswerNo. The note tells the player the result of the last action.
 */
#include "game/progress/OptionsScript.hpp"

#include "engine/Engine.hpp"
#include "engine/InputNames.hpp"
#include "engine/Preferences.hpp"
#include "engine/Registry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

// One rebindable control. The name also goes into the operations registered at the end, so
// changing it changes both "ChooseJumpKey" and the label looked up as "ControlJumpKeyText".
struct ControlRow {
    const char* control; // its name in [keys] and [controller]
    const char* title;   // what the player calls it
    const char* name;    // in the scene objects' names: "ControlJumpKey", "ControlJumpPad"
};

// A row's index is what the registered operations hand to ChooseKey, so both walk this same table.
constexpr std::array<ControlRow, 6> controlRows{{
    {"up", "Jump", "Jump"},
    {"right", "Fire", "Fire"},
    {"down", "Shield", "Shield"},
    {"left", "Switch", "Switch"},
    {"p", "Ultimate", "Ultimate"},
    {"back", "Pause", "Pause"},
}};

struct Language {
    const char* code;
    const char* shown; // each in its own language
};
// NextLanguage steps through these in order. The first entry also stands in for a stored code that
// is not listed.
constexpr std::array<Language, 4> languages{{
    {"system", "System"},
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Fran\u00e7ais"},
}};

constexpr const char* musicVolume = "audio.music_volume";
constexpr const char* effectsVolume = "audio.effects_volume";
constexpr const char* fullscreen = "window.fullscreen";
constexpr const char* vsync = "window.vsync";
constexpr const char* screenShake = "accessibility.screen_shake";
constexpr const char* reducedFlashing = "accessibility.reduced_flashing";
constexpr const char* highContrast = "accessibility.high_contrast";
constexpr const char* language = "interface.language";

// The pointer leads into the constant table, so it stays valid; an unknown control gives null.
const ControlRow* rowOf(const std::string& control) {
    for (const ControlRow& row : controlRows) {
        if (control == row.control) {
            return &row;
        }
    }
    return nullptr;
}

// A control without a row is called by its settings name, so a message can still be built for it.
std::string titleOf(const std::string& control) {
    const ControlRow* row = rowOf(control);
    return row != nullptr ? row->title : control;
}

std::string shownInput(engine::InputKind kind, const std::string& name) {
    return kind == engine::InputKind::Keyboard ? name : engine::controllerButtonMark(name);
}

} // namespace

// Built on the first call and shared afterwards. It gives the rebinding functions the controls
// they may change and, apart from those, the names of the menu actions.
const engine::ControlSet& OptionsScript::controlSet() {
    static const engine::ControlSet set = [] {
        engine::ControlSet made;
        for (const ControlRow& row : controlRows) {
            made.controls.push_back(row.control);
        }
        made.menuActions = {"press", "next", "fullscreen", "screenshot"};
        return made;
    }();
    return set;
}

void OptionsScript::Awake() {
    click_ = loadClip("Shoot");
    panel_ = find("OptionsPanel");
    controls_ = find("ControlsPanel");
    question_ = find("ClashPanel");
    soundText_ = find(label::SoundText);
    setActive(panel_, false);
    setActive(controls_, false);
    setActive(question_, false);
    refresh();
}

// A captured input is handled before the refresh, so its result is on the labels in the same
// frame. It is taken even when the panel is hidden.
void OptionsScript::Update() {
    if (auto captured = engine().preferences().takeCaptured()) {
        carryOut(*captured);
    }
    // Only while it shows: in play the screen is closed nearly all the time.
    if (panel_ != nullptr && panel_->activeInHierarchy()) {
        refresh();
    }
}

// Without an audio source the click is silent and the action goes on.
void OptionsScript::click() {
    if (engine::AudioSource* source = audioSource()) {
        playGated(source, click_, soundText_);
    }
}

// Every single-value setting on this screen is changed through here. A refused change leaves the
// value alone and names the place that fixes it; a successful one clears an older message.
void OptionsScript::change(const std::string& key, const std::string& value) {
    if (engine().preferences().change(key, value)) {
        note_.clear();
    } else {
        note_ = "That one is set in " + engine().preferences().fixedBy() + ".";
    }
}

void OptionsScript::ShowOptions() {
    click();
    note_.clear();
    setActive(panel_, true);
    refresh();
}

void OptionsScript::CloseOptions() {
    click();
    // Ends any pending wait, so that a key pressed after the screen closes is not taken as a
    // binding.
    engine().preferences().stopWaiting();
    setActive(question_, false);
    setActive(controls_, false);
    setActive(panel_, false);
}

void OptionsScript::stepVolume(const char* key, double by) {
    double now = engine().preferences().number(key, 1);
    // Whole tenths, so that ten steps always reach either end.
    double next = std::clamp(std::round(now * 10 + by * 10) / 10, 0.0, 1.0);
    // The clamped value prints as three characters, such as "0.6", and the terminator, so it fits.
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", next);
    change(key, text);
    click(); // heard at the new volume
}

void OptionsScript::MusicLouder() {
    stepVolume(musicVolume, 0.1);
}
void OptionsScript::MusicQuieter() {
    stepVolume(musicVolume, -0.1);
}
void OptionsScript::EffectsLouder() {
    stepVolume(effectsVolume, 0.1);
}
void OptionsScript::EffectsQuieter() {
    stepVolume(effectsVolume, -0.1);
}

// The fallback is the state assumed when the setting has no usable value. It must equal the one
// refresh passes for the same key, or the first press would seem to do nothing or skip a state.
void OptionsScript::switchFlag(const char* key, bool fallback) {
    click();
    bool now = engine().preferences().flag(key, fallback);
    change(key, now ? "false" : "true");
}

void OptionsScript::SwitchDisplay() {
    switchFlag(fullscreen, false);
}
void OptionsScript::SwitchVsync() {
    switchFlag(vsync, true);
}
void OptionsScript::SwitchShake() {
    switchFlag(screenShake, true);
}
void OptionsScript::SwitchFlashing() {
    switchFlag(reducedFlashing, false);
}
void OptionsScript::SwitchContrast() {
    switchFlag(highContrast, false);
}

void OptionsScript::NextLanguage() {
    click();
    std::string now = engine().preferences().value(language);
    // An unlisted code leaves this at 0, so the next choice is "en".
    std::size_t at = 0;
    for (std::size_t index = 0; index < languages.size(); ++index) {
        if (now == languages[index].code) {
            at = index;
        }
    }
    // The remainder wraps the list: from "fr" at index 3, (3 + 1) % 4 is 0, which is "system".
    change(language, languages[(at + 1) % languages.size()].code);
}

void OptionsScript::ShowControls() {
    click();
    note_.clear();
    // The options panel is left active, because Update refreshes the labels of this page only
    // while that panel shows.
    setActive(controls_, true);
}

void OptionsScript::CloseControls() {
    click();
    engine().preferences().stopWaiting();
    setActive(question_, false);
    setActive(controls_, false);
}

void OptionsScript::ResetControls() {
    click();
    // A wait left running could bind the next key pressed over the bindings just restored.
    engine().preferences().stopWaiting();
    engine::resetBindings(engine().preferences(), controlSet());
    note_ = "Every control has its first keys again.";
}

// Starts waiting for an input of one kind for one row. The row indexes the table unchecked, so it
// must be below its size, as the registered operations guarantee.
void OptionsScript::ChooseKey(std::size_t row, engine::InputKind kind) {
    click();
    engine::Preferences& preferences = engine().preferences();
    if (auto captured = preferences.takeCaptured()) {
        carryOut(*captured); // pressed before this click, in the same frame
    }
    const char* control = controlRows[row].control;
    // Read before stopWaiting, which ends the wait being tested. Both kind and control must match:
    // while Jump waits for a key, pressing Jump's pad button moves the wait to the controller
    // instead of ending it.
    bool again = preferences.waitingFor(kind) && *preferences.waitingControl() == control;
    preferences.stopWaiting();
    note_.clear();
    if (!again) { // a second press of the same control lets it be
        preferences.waitForInput(control, kind);
    }
}

// Turns a captured input into a plan and acts on its outcome. Only Bound changes the preferences
// here; the other outcomes just leave a message or ask.
void OptionsScript::carryOut(const engine::CapturedInput& input) {
    engine::RebindPlan plan = engine::planRebind(engine().preferences(), controlSet(), input);
    std::string shown = shownInput(input.kind, input.name);
    switch (plan.outcome) {
    case engine::RebindOutcome::Bound:
        // The plan's changes are handed over in one call, not through the single-key change above,
        // which would set its own note.
        engine().preferences().change(plan.changes);
        note_ = titleOf(input.control) + ": " + shown;
        break;
    case engine::RebindOutcome::AlreadyBound:
        note_ = titleOf(input.control) + " has " + shown + " already.";
        break;
    case engine::RebindOutcome::UsedByMenus:
        note_ = shown + " works the menus; choose another.";
        break;
    case engine::RebindOutcome::Fixed:
        note_ = "That key is set in " + engine().preferences().fixedBy() + ".";
        break;
    case engine::RebindOutcome::Clash:
        // The plan must outlive this call, as the answer comes in a later click. The old note is
        // cleared so that only the question speaks, for example "x is Fire's. Move it to Jump?".
        asked_ = plan;
        note_.clear();
        setLabel(find("ClashQuestion"), shown + " is " + titleOf(plan.otherControl) +
                                            "'s. Move it to " + titleOf(input.control) + "?");
        setActive(question_, true);
        break;
    }
}

void OptionsScript::AnswerYes() {
    click();
    // With no plan held, yes changes nothing and only closes the question.
    if (asked_) {
        engine().preferences().change(asked_->changes);
        note_ = "Moved.";
    }
    // Dropped once answered, so that a repeated yes cannot apply the same changes again.
    asked_.reset();
    setActive(question_, false);
}

void OptionsScript::AnswerNo() {
    click();
    asked_.reset();
    note_ = "Nothing changed.";
    setActive(question_, false);
}

// Rewrites every value label, then the note. The values come first because reading them finds out
// whether any is fixed, which the note depends on.
void OptionsScript::refresh() {
    const engine::Preferences& preferences = engine().preferences();
    bool anyFixed = false;
    // Adds the star to a fixed setting and remembers that one was seen. The two helpers below go
    // through it, so their values are marked as well.
    auto shown = [&](const char* key, std::string text) {
        if (preferences.fixed(key)) {
            anyFixed = true;
            text += " *";
        }
        return text;
    };
    auto percent = [&](const char* key) {
        // Rounded, not cut off: 0.29 * 100 falls just short of 29 in floating point and would
        // otherwise show as 28%.
        long value = std::lround(preferences.number(key, 1) * 100);
        return shown(key, std::to_string(value) + "%");
    };
    auto onOff = [&](const char* key, bool fallback) {
        return shown(key, preferences.flag(key, fallback) ? "On" : "Off");
    };
    setLabel(find("OptionMusicValue"), percent(musicVolume));
    setLabel(find("OptionEffectsValue"), percent(effectsVolume));
    setLabel(find("OptionDisplayValue"),
             shown(fullscreen, preferences.flag(fullscreen, false) ? "Fullscreen" : "Window"));
    setLabel(find("OptionVsyncValue"), onOff(vsync, true));
    setLabel(find("OptionShakeValue"), onOff(screenShake, true));
    setLabel(find("OptionFlashingValue"), onOff(reducedFlashing, false));
    setLabel(find("OptionContrastValue"), onOff(highContrast, false));
    std::string languageShown = languages[0].shown;
    for (const Language& each : languages) {
        if (preferences.value(language) == each.code) {
            languageShown = each.shown;
        }
    }
    setLabel(find("OptionLanguageValue"), shown(language, languageShown));

    const std::optional<std::string>& waiting = preferences.waitingControl();
    for (const ControlRow& row : controlRows) {
        std::string name = row.name;
        for (engine::InputKind kind :
             {engine::InputKind::Keyboard, engine::InputKind::Controller}) {
            bool keyboard = kind == engine::InputKind::Keyboard;
            std::string key = engine::bindingKey(kind, row.control);
            std::string text;
            // The kind is tested as well as the control, so only the key or the pad label of the
            // waiting row asks for a press, not both.
            if (waiting && *waiting == row.control && preferences.waitingFor(kind)) {
                text = keyboard ? "Press a key" : "Press a button";
            } else {
                std::string list = preferences.value(key);
                text = keyboard ? engine::keyListText(list) : engine::buttonListText(list);
            }
            // Gives names such as "ControlJumpKeyText" and "ControlJumpPadText".
            setLabel(find("Control" + name + (keyboard ? "KeyText" : "PadText")),
                     shown(key.c_str(), text));
        }
    }
    // A copy, so the two fallbacks below are worked out afresh each time and never stick in the
    // stored note. The last action's message comes first, then the meaning of the star, then a
    // failed save.
    std::string note = note_;
    if (note.empty() && anyFixed) {
        note = "* set in " + preferences.fixedBy();
    }
    if (note.empty() && preferences.writeError()) {
        note = "Not saved: " + *preferences.writeError();
    }
    // Both pages carry the same note, so it can be read whichever of them is in front.
    setLabel(find("OptionsNote"), note);
    setLabel(find("ControlsNote"), note);
}

} // namespace game

using game::OptionsScript;
REGISTER_COMPONENT(OptionsScript) {
    c.operation("ShowOptions", &OptionsScript::ShowOptions);
    c.operation("CloseOptions", &OptionsScript::CloseOptions);
    c.operation("MusicLouder", &OptionsScript::MusicLouder);
    c.operation("MusicQuieter", &OptionsScript::MusicQuieter);
    c.operation("EffectsLouder", &OptionsScript::EffectsLouder);
    c.operation("EffectsQuieter", &OptionsScript::EffectsQuieter);
    c.operation("SwitchDisplay", &OptionsScript::SwitchDisplay);
    c.operation("SwitchVsync", &OptionsScript::SwitchVsync);
    c.operation("SwitchShake", &OptionsScript::SwitchShake);
    c.operation("SwitchFlashing", &OptionsScript::SwitchFlashing);
    c.operation("SwitchContrast", &OptionsScript::SwitchContrast);
    c.operation("NextLanguage", &OptionsScript::NextLanguage);
    c.operation("ShowControls", &OptionsScript::ShowControls);
    c.operation("CloseControls", &OptionsScript::CloseControls);
    c.operation("ResetControls", &OptionsScript::ResetControls);
    c.operation("AnswerYes", &OptionsScript::AnswerYes);
    c.operation("AnswerNo", &OptionsScript::AnswerNo);
    // Adds two operations per row, such as "ChooseJumpKey" and "ChooseJumpPad". The row is
    // captured by value because the loop variable is gone by the time a button is pressed.
    for (std::size_t row = 0; row < game::controlRows.size(); ++row) {
        std::string name = game::controlRows[row].name;
        c.operation("Choose" + name + "Key", [row](OptionsScript& self) {
            self.ChooseKey(row, engine::InputKind::Keyboard);
        });
        c.operation("Choose" + name + "Pad", [row](OptionsScript& self) {
            self.ChooseKey(row, engine::InputKind::Controller);
        });
    }
}
