#pragma once
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

#include <memory>
#include <string>

namespace engine {
class Interstitial;
}

namespace game {

// What the win and game-over screens share: the advert panel and image operations, the
// label that tells the survival clock no run is in progress, and the advert decision
// made shortly after the screen appears.
class ResultScreen : public engine::Component {
  public:
    // Assigned in the scene.
    engine::Object* AdPanel = nullptr;
    engine::Object* Image2 = nullptr;
    engine::Object* PlayAds2 = nullptr;

    engine::Object* SoundText = nullptr;
    engine::Object* GameOverText = nullptr;

    // Advertising identifiers, from the settings.
    std::string APP_ID;
    std::string Video_ID;
    std::string store_id;
    std::string video_ad = "video";
    std::shared_ptr<engine::Interstitial> videoScreen;

    void HideImage2();
    void ShowImage2();
    void HidePanel();
    void ShowPanel();
    void ClosePanel();

    void PlayAdsRandom3();
    void HandleOnAdLoaded();
    void HandleOnAdClosed();
    void DestroyAds();

    // Registers what every result screen offers to the scene.
    template <class T> static void describe(engine::ClassBuilder<T>& c) {
        c.objectFieldsDefaultToSameName();
        c.object("AdPanel", &T::AdPanel);
        c.object("Image2", &T::Image2);
        c.object("PlayAds2", &T::PlayAds2);
        c.operation("HideImage2", &T::HideImage2);
        c.operation("ShowImage2", &T::ShowImage2);
        c.operation("HidePanel", &T::HidePanel);
        c.operation("ShowPanel", &T::ShowPanel);
        c.operation("ClosePanel", &T::ClosePanel);
        c.operation("PlayAdsRandom3", &T::PlayAdsRandom3);
        c.operation("HandleOnAdLoaded", &T::HandleOnAdLoaded);
        c.operation("HandleOnAdClosed", &T::HandleOnAdClosed);
        c.operation("DestroyAds", &T::DestroyAds);
    }

  protected:
    void readAdvertSettings();
    void initializeAdvertising();
    void initializePlacements();
    void holdGameOver(); // "1": no run is in progress here

  private:
    void RequestVideo();
    void showVideoPlacement();
};

} // namespace game
