#pragma once
#include "game/core/Labels.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The main menu: its four panels, the soundtrack, the sound and music switches, the mark
// and preview of the costume worn, hiding what was bought, rating, quitting, and the
// leaderboards (one sign-in per process, the score posts and the leaderboard screen).
class MainMenuScript : public engine::Component {
  public:
    static constexpr std::size_t costumeCount = 11;
    static constexpr std::size_t shopItemCount = 13;

    static std::string Authentic; // "yes" while a sign-in may still be asked for
    static inline engine::AudioClip Shoot, SoundTrackJ;
    static inline engine::AudioSource* audioSrc = nullptr;

    engine::Object* SoundText = nullptr;
    engine::Object* MusicText = nullptr;
    engine::Object* GameOverText = nullptr;
    engine::Object* PlayerText = nullptr;
    engine::Object* MenuPanel = nullptr;
    engine::Object* LevelPanel = nullptr;
    engine::Object* RulesPanel = nullptr;
    engine::Object* ShopPanel = nullptr;
    engine::Object* SoundOn = nullptr;
    engine::Object* SoundOff = nullptr;
    engine::Object* MusicOn = nullptr;
    engine::Object* MusicOff = nullptr;

    // Shop flags and the buy control each one hides, assigned in the scene.
    engine::Object* SnowBuyText = nullptr;
    engine::Object* CaveBuyText = nullptr;
    engine::Object* SurvivalBuyText = nullptr;
    engine::Object* Lab1BText = nullptr;
    engine::Object* FirePBText = nullptr;
    engine::Object* RockBText = nullptr;
    engine::Object* HoodBText = nullptr;
    engine::Object* Lab2BText = nullptr;
    engine::Object* Snow1BText = nullptr;
    engine::Object* Snow2BText = nullptr;
    engine::Object* Cave1BText = nullptr;
    engine::Object* Cave2BText = nullptr;
    engine::Object* RandomBText = nullptr;
    engine::Object* IceCaveB = nullptr;
    engine::Object* CaveB = nullptr;
    engine::Object* SurvivalB = nullptr;
    engine::Object* Lab1B = nullptr;
    engine::Object* FirePB = nullptr;
    engine::Object* RockB = nullptr;
    engine::Object* HoodB = nullptr;
    engine::Object* Lab2B = nullptr;
    engine::Object* Snow1B = nullptr;
    engine::Object* Snow2B = nullptr;
    engine::Object* Cave1B = nullptr;
    engine::Object* Cave2B = nullptr;
    engine::Object* RandomB = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowShop();
    void ShowRules();
    void ShowLevel();
    void BackToMenu();
    void ShowSoundOn();
    void ShowSound0ff();
    void ShowMusicOn();
    void ShowMusicOff();
    void PlayS();
    void RateGame();
    void Closing();

    void AStart();
    void AStop();
    void GoToLeaderBoard();
    static void PostToSurvival(engine::Engine& platform, std::int64_t score);
    static void PostToLab(engine::Engine& platform, std::int64_t score);
    static void PostToSnow(engine::Engine& platform, std::int64_t score);
    static void PostToCave(engine::Engine& platform, std::int64_t score);
    static void ShowLeaderBoard(engine::Engine& platform);

    // The store page of a package, or nothing when the identifier is not well formed.
    static std::optional<std::string> storeAddress(const std::string& packageId);

  private:
    void AuthenticateUser();
    void showOnly(engine::Object* panel);
    void hideBoughtItems();
    void markCostume();

    std::array<engine::Object*, costumeCount> marks_{};
    std::array<engine::Object*, costumeCount> previews_{};
};

} // namespace game
