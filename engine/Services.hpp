#pragma once
// The platform services the game asks for: adverts (two services), leaderboards,
// network reachability, opening an address and quitting. Answers come back as callbacks
// on the game thread, a frame or more after the request; see `ServiceQueue`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Callbacks that services deliver at the start of a frame, on the game thread.
class ServiceQueue {
  public:
    void post(std::function<void()> callback, int framesLater = 1);
    void deliverDue(); // called once a frame
    void clear() { pending_.clear(); }
    std::size_t size() const { return pending_.size(); }

  private:
    struct Pending {
        int framesLeft;
        std::function<void()> callback;
    };
    std::vector<Pending> pending_;
};

// ---- The advertising service ----

struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;
    virtual void load(const std::string& adUnit) = 0; // with an empty ad request
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // The game has paid the reward (on its own clock, whatever the video does): a service
    // that is showing a video can say so on screen.
    virtual void rewardPaid() {}
    RewardedVideoEvents events; // set by the game; each may be empty
};

class Interstitial {
  public:
    virtual ~Interstitial() = default;
    virtual void load() = 0; // with an empty ad request
    virtual void show() = 0;
    virtual void destroy() = 0;
    std::function<void()> onLoaded;
    std::function<void()> onClosed;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual bool visible() const = 0;
};

class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual RewardedVideo& rewardedVideo() = 0; // one object for the whole game
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnit) = 0;
    // A banner of the standard size at the top of the screen.
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnit) = 0;
};

// ---- The second advertising service: named placements ----

struct PlacementContent {
    std::string placement;
    bool showable = false;
};

class PlacementService {
  public:
    virtual ~PlacementService() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual std::optional<PlacementContent> content(const std::string& placement) const = 0;
    virtual void show(const PlacementContent& content) = 0;
};

// ---- Leaderboards ----

class LeaderboardService {
  public:
    virtual ~LeaderboardService() = default;
    virtual std::string serviceName() const = 0;
    virtual void initialize() = 0; // a client configuration with no options
    virtual void setDiagnosticLogging(bool on) = 0;
    virtual void activate() = 0;
    virtual void signIn(std::function<void(bool success)> answer) = 0;
    virtual void reportScore(std::int64_t score, const std::string& boardId,
                             std::function<void(bool success)> answer) = 0;
    virtual void showLeaderboardScreen() = 0;
};

// ---- The rest of the platform ----

class SystemServices {
  public:
    virtual ~SystemServices() = default;
    virtual bool networkReachable() const = 0;
    virtual bool openAddress(const std::string& address) = 0; // false when nothing opened it
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

// Everything together, owned by the program and handed to the engine.
struct Services {
    AdvertisingService* advertising = nullptr;
    PlacementService* placements = nullptr;
    LeaderboardService* leaderboard = nullptr;
    SystemServices* system = nullptr;
};

} // namespace engine
