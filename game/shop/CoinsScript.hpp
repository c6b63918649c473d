#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "game/core/Labels.hpp"

#include <string>

namespace engine {
class Object;
class PlacementService;
class RewardedVideo;
} // namespace engine

namespace game {

// The wallet: crystals, the thirteen unlock flags of the shop, the music and effects
// switches and the fight arena, kept as statics across scenes, stored every physics step
// and mirrored into the scene's labels. It also sells the shop's items and pays the
// rewarded videos.
class CoinsScript : public engine::Component {
  public:
    // Settings and choices.
    static int MusicInt;
    static int SoundInt;
    static UnsetString FightLevel;

    static inline engine::AudioClip Cheers, Coins, Explosion, Fail, Jump, Rocket, Shoot,
        SoundTrackJ, Spike, Zap, ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;

    // Unlock flags, 0 until bought and 1 for good afterwards.
    static int SNB, CVB, SVB;
    static int HoodBI, RockBI, FirePBI, Lab1BI, Lab2BI, Snow1BI, Snow2BI, Cave1BI, Cave2BI,
        RandomBI;

    static int Crystals;

    // One item of the shop: the operation that sells it, its price, the flag it sets and
    // whether it is a costume, which cheers and throws confetti where a world or mode only
    // plays a jump.
    struct Purchase {
        const char* operation;
        int price;
        int* flag;
        bool costume;
    };

    // Advert identifiers, from the settings.
    std::string APP_ID;
    std::string Reward_ID;
    std::string store_id;
    const std::string rewarded_video_ad = "rewardedVideo";
    engine::RewardedVideo* rewardScreen = nullptr;

    // Labels and objects looked up at creation.
    engine::Object* RequestText = nullptr;
    engine::Object* FightLevelText = nullptr;
    engine::Object* Textplus = nullptr;
    engine::Object* Textplus2 = nullptr;
    // Says why an offer gave nothing (no connection, no video loaded); not every scene has it.
    engine::Object* OfferNote = nullptr;
    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;
    engine::Object* Confetti = nullptr;
    engine::Object* CImage = nullptr;
    engine::Object* CText = nullptr;
    engine::Object* SnowBuyText = nullptr;
    engine::Object* CaveBuyText = nullptr;
    engine::Object* SurvivalBuyText = nullptr;
    engine::Object* HoodBText = nullptr;
    engine::Object* RockBText = nullptr;
    engine::Object* FirePBText = nullptr;
    engine::Object* Lab1BText = nullptr;
    engine::Object* Lab2BText = nullptr;
    engine::Object* Snow1BText = nullptr;
    engine::Object* Snow2BText = nullptr;
    engine::Object* Cave1BText = nullptr;
    engine::Object* Cave2BText = nullptr;
    engine::Object* RandomBText = nullptr;
    engine::Object* CrystalText = nullptr;
    engine::Object* WinCoinsText = nullptr;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnDestroy() override;

    // Settings.
    void MusicingOn();
    void MusicingOff();
    void SoundingOn();
    void SoundingOff();
    void FightLevelLab();
    void FightLevelSnow();
    void FightLevelCave();
    void FightLevelTrain();
    void OtherFightLevel();
    void TextPlusOff();

    // The shop: each item of its table is sold through `buy`.
    void buy(const Purchase& purchase);
    void Cheering();
    void Jumping();

    // Rewarded videos.
    void RequestVideo();
    void GetCrystals250();
    void GetCrystals();
    void HideOfferNote();
    void ShowRewardedAds();
    void ShowRewardedAds2();
    void GetCrystalsReal250();
    void GetCrystalsReal();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

  private:
    void offerRewardedVideo(void (CoinsScript::*showRewardedAds)(), const char* rewardOperation);
    void showRewardedVideo(const char* rewardOperation);
    void sayAboutOffer(const char* why);
    void payReward(int amount, engine::Object* note);
    void setConfettiAlpha(double alpha);
    void saveSetting(const char* key, int value);
    void storeWallet();
    void writeSettingLabels();
    void writeFlagLabels();
    engine::PlacementService* placements() const;
};

// Adds to the wallet without running past the limits of its 32-bit integer.
int addCrystals(int wallet, int amount);

} // namespace game
