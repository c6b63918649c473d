#pragma once
// Service implementations for scripted runs and tests: each answers as the scenario
// commands `ads`, `leaderboard` and `network` set, a frame after the request, and keeps
// a list of what was asked of it.
#include "Services.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {

class ScriptedServices;

class ScriptedRewardedVideo : public RewardedVideo {
  public:
    explicit ScriptedRewardedVideo(ScriptedServices& owner) : owner_(owner) {}
    void load(const std::string& adUnit) override;
    bool isLoaded() const override;
    void show() override;

  private:
    ScriptedServices& owner_;
    bool shownSinceLoad_ = false;
};

class ScriptedServices : public AdvertisingService,
                         public PlacementService,
                         public LeaderboardService,
                         public SystemServices {
  public:
    explicit ScriptedServices(ServiceQueue& queue) : queue_(queue), rewarded_(*this) {}
    Services all() { return Services{this, this, this, this}; }

    // How the services answer; set by the scenario commands.
    bool rewardedFills = true;
    bool interstitialFills = true;
    std::map<std::string, bool> placementReady; // absent: not ready
    bool leaderboardSucceeds = true;
    bool network = true;

    // What was asked, in order ("banner created Banner_ID", "interstitial shown", ...).
    std::vector<std::string> requests;
    std::vector<std::string> openedAddresses;

    // AdvertisingService
    void initialize(std::function<void()> done) override;
    RewardedVideo& rewardedVideo() override { return rewarded_; }
    std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnit) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnit) override;

    // PlacementService
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    std::optional<PlacementContent> content(const std::string& placement) const override;
    void show(const PlacementContent& content) override;

    // LeaderboardService
    std::string serviceName() const override { return "Local Leaderboards"; }
    void initialize() override;
    void setDiagnosticLogging(bool on) override;
    void activate() override;
    void signIn(std::function<void(bool)> answer) override;
    void reportScore(std::int64_t score, const std::string& boardId,
                     std::function<void(bool)> answer) override;
    void showLeaderboardScreen() override;

    // SystemServices
    bool networkReachable() const override { return network; }
    bool openAddress(const std::string& address) override;
    void quit() override;
    bool quitRequested() const override { return quit_; }

    ServiceQueue& queue() { return queue_; }

  private:
    ServiceQueue& queue_;
    ScriptedRewardedVideo rewarded_;
    bool quit_ = false;
};

} // namespace engine
