#pragma once
// The options screen, over the main menu and over the pause panel: volumes (heard as they
// change), the window, vertical sync, the accessibility switches, the language and the
// keys of each control. Every change goes through the engine's preferences, which apply it
// at once and keep it in the game's own file; a value the player's settings file sets is
// shown with a mark and cannot be changed here.
#include "engine/Rebinding.hpp"
#include "game/core/Labels.hpp"

#include <optional>
#include <string>

namespace game {

class OptionsScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    void ShowOptions();
    void CloseOptions();
    void MusicLouder();
    void MusicQuieter();
    void EffectsLouder();
    void EffectsQuieter();
    void SwitchDisplay();
    void SwitchVsync();
    void SwitchShake();
    void SwitchFlashing();
    void SwitchContrast();
    void NextLanguage();
    void ShowControls();
    void CloseControls();
    void ResetControls();
    void AnswerYes();
    void AnswerNo();
    // Waits for the key (or controller button) of the control in that row of the table.
    void ChooseKey(std::size_t row, engine::InputKind kind);

    // The controls a player may give keys to, and the keyboard actions the menus use.
    static const engine::ControlSet& controlSet();

  private:
    void click();
    void stepVolume(const char* key, double by);
    void switchFlag(const char* key, bool fallback);
    void change(const std::string& key, const std::string& value);
    void carryOut(const engine::CapturedInput& input);
    void refresh();

    engine::AudioClip click_;
    engine::Object* panel_ = nullptr;
    engine::Object* controls_ = nullptr;
    engine::Object* question_ = nullptr;
    engine::Object* soundText_ = nullptr;
    std::optional<engine::RebindPlan> asked_;
    std::string note_;
};

} // namespace game
