/*
 * Wraps the engine's services in recorders that write a call to a shared ServiceRequests list and
 * hand it to the real service. RecordingServices builds a wrapper for a service that exists and
 * exposes it through a Services struct of plain pointers. Callbacks given as arguments go straight
 * through, while events that are fields on an advert object are relayed from the real object to
 * the wrapper the game holds. The wrappers keep references, so the list and the real services must
 * outlive them.
 */
#include "engine/ServiceRequests.hpp"

namespace engine {

// The frame is read through a reference to a counter kept elsewhere, so an entry gets the value at
// the moment of the call.
void ServiceRequests::record(std::string service, std::string call, Json::Array args) {
    // Dropping the oldest before adding keeps the list at 4096 entries or fewer: with 4096 stored,
    // one goes and the new one makes 4096 again.
    if (requests_.size() == kept) {
        requests_.pop_front();
    }
    requests_.push_back({frame_, std::move(service), std::move(call), std::move(args)});
}

namespace {

// The game sets the events on the object it was given; the real object fires its own, so
// each of its events passes the call on to the wrapper's event of the same name, looked
// up when it fires.
template <class Event> Event forwardTo(const Event& target) {
    // Holds the address of the wrapper's event, not a copy, so a handler the game sets after
    // construction is still found. The wrapper must therefore stay where it is and unhook itself
    // before it dies. An unset event is skipped, as calling an empty std::function throws.
    return [&target](auto&&... args) {
        if (target) {
            target(std::forward<decltype(args)>(args)...);
        }
    };
}

// Takes over the event slots of the real video, so one wrapper at a time may stand on it: a second
// would replace these handlers, and the first one's destructor would then clear the second's.
class RecordingRewardedVideo : public RewardedVideo {
  public:
    RecordingRewardedVideo(RewardedVideo& inner, ServiceRequests& requests)
        : inner_(inner), requests_(requests) {
        inner_.events.loaded = forwardTo(events.loaded);
        inner_.events.failedToLoad = forwardTo(events.failedToLoad);
        inner_.events.opening = forwardTo(events.opening);
        inner_.events.closed = forwardTo(events.closed);
        inner_.events.leavingApplication = forwardTo(events.leavingApplication);
    }
    ~RecordingRewardedVideo() override { inner_.events = {}; } // it outlives this engine
    void load(const std::string& adUnit) override {
        requests_.record("advertising", "loadRewardedVideo", {Json(adUnit)});
        inner_.load(adUnit);
    }
    // Queries such as this pass through without an entry; polling them each frame would otherwise
    // push older requests out of the list.
    bool isLoaded() const override { return inner_.isLoaded(); }
    void show() override {
        requests_.record("advertising", "showRewardedVideo");
        inner_.show();
    }
    void rewardPaid() override {
        requests_.record("advertising", "rewardPaid");
        inner_.rewardPaid();
    }

  private:
    RewardedVideo& inner_;
    ServiceRequests& requests_;
};

class RecordingInterstitial : public Interstitial {
  public:
    RecordingInterstitial(std::shared_ptr<Interstitial> inner, ServiceRequests& requests)
        : inner_(std::move(inner)), requests_(requests) {
        inner_->onLoaded = forwardTo(onLoaded);
        inner_->onClosed = forwardTo(onClosed);
    }
    ~RecordingInterstitial() override {
        // The real object may answer after the game let go of this one.
        inner_->onLoaded = nullptr;
        inner_->onClosed = nullptr;
    }
    void load() override {
        requests_.record("advertising", "loadInterstitial");
        inner_->load();
    }
    void show() override {
        requests_.record("advertising", "showInterstitial");
        inner_->show();
    }
    void destroy() override {
        requests_.record("advertising", "destroyInterstitial");
        inner_->destroy();
    }

  private:
    std::shared_ptr<Interstitial> inner_;
    ServiceRequests& requests_;
};

} // namespace

class RecordingServices::Advertising : public AdvertisingService {
  public:
    // The rewarded video is wrapped once here, so rewardedVideo() returns the same object each
    // time and handlers set on it last as long as this service wrapper.
    Advertising(AdvertisingService& inner, ServiceRequests& requests)
        : inner_(inner), requests_(requests), rewarded_(inner.rewardedVideo(), requests) {}
    void initialize(std::function<void()> done) override {
        requests_.record("advertising", "initialize");
        inner_.initialize(std::move(done));
    }
    RewardedVideo& rewardedVideo() override { return rewarded_; }
    std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnit) override {
        requests_.record("advertising", "createInterstitial", {Json(adUnit)});
        auto made = inner_.createInterstitial(adUnit);
        // A null from the service stays null, since the wrapper's constructor dereferences what it
        // is given.
        return made ? std::make_shared<RecordingInterstitial>(std::move(made), requests_) : made;
    }
    std::shared_ptr<BannerView> createBanner(const std::string& adUnit) override {
        requests_.record("advertising", "createBanner", {Json(adUnit)});
        // Handed back unwrapped: a banner offers nothing but the visible() query.
        return inner_.createBanner(adUnit);
    }

  private:
    AdvertisingService& inner_;
    ServiceRequests& requests_;
    RecordingRewardedVideo rewarded_;
};

class RecordingServices::Placements : public PlacementService {
  public:
    Placements(PlacementService& inner, ServiceRequests& requests)
        : inner_(inner), requests_(requests) {}
    void initialize(const std::string& gameId, bool testMode) override {
        requests_.record("placements", "initialize", {Json(gameId), Json(testMode)});
        inner_.initialize(gameId, testMode);
    }
    bool isReady(const std::string& placement) const override { return inner_.isReady(placement); }
    std::optional<PlacementContent> content(const std::string& placement) const override {
        return inner_.content(placement);
    }
    void show(const PlacementContent& content) override {
        requests_.record("placements", "show", {Json(content.placement)});
        inner_.show(content);
    }

  private:
    PlacementService& inner_;
    ServiceRequests& requests_;
};

class RecordingServices::Leaderboard : public LeaderboardService {
  public:
    Leaderboard(LeaderboardService& inner, ServiceRequests& requests)
        : inner_(inner), requests_(requests) {}
    std::string serviceName() const override { return inner_.serviceName(); }
    void initialize() override {
        requests_.record("leaderboard", "initialize");
        inner_.initialize();
    }
    void setDiagnosticLogging(bool on) override {
        requests_.record("leaderboard", "setDiagnosticLogging", {Json(on)});
        inner_.setDiagnosticLogging(on);
    }
    void activate() override {
        requests_.record("leaderboard", "activate");
        inner_.activate();
    }
    void signIn(std::function<void(bool success)> answer) override {
        requests_.record("leaderboard", "signIn");
        inner_.signIn(std::move(answer));
    }
    void reportScore(std::int64_t score, const std::string& boardId,
                     std::function<void(bool success)> answer) override {
        // Arguments are listed board first, the reverse of the parameters: a score of 120 for
        // board "main" is stored as postScore with "main", 120.
        requests_.record("leaderboard", "postScore", {Json(boardId), Json(score)});
        inner_.reportScore(score, boardId, std::move(answer));
    }
    void showLeaderboardScreen() override {
        requests_.record("leaderboard", "showLeaderboardScreen");
        inner_.showLeaderboardScreen();
    }

  private:
    LeaderboardService& inner_;
    ServiceRequests& requests_;
};

class RecordingServices::System : public SystemServices {
  public:
    System(SystemServices& inner, ServiceRequests& requests) : inner_(inner), requests_(requests) {}
    bool networkReachable() const override {
        // Asked first because the entry carries the answer, unlike the other entries, which are
        // written before the call goes on.
        const bool reachable = inner_.networkReachable();
        requests_.record("system", "networkReachable", {Json(reachable)});
        return reachable;
    }
    bool openAddress(const std::string& address) override {
        requests_.record("system", "openAddress", {Json(address)});
        return inner_.openAddress(address);
    }
    void quit() override {
        requests_.record("system", "quit");
        inner_.quit();
    }
    bool quitRequested() const override { return inner_.quitRequested(); }

  private:
    SystemServices& inner_;
    ServiceRequests& requests_;
};

// The pointers in wrapped_ refer to objects owned by the unique_ptr members, so they are valid for
// as long as this object lives. `inner` itself is read just here, but the services it points to
// are kept by reference.
RecordingServices::RecordingServices(const Services& inner, ServiceRequests& requests) {
    if (inner.advertising != nullptr) {
        advertising_ = std::make_unique<Advertising>(*inner.advertising, requests);
        wrapped_.advertising = advertising_.get();
    }
    if (inner.placements != nullptr) {
        placements_ = std::make_unique<Placements>(*inner.placements, requests);
        wrapped_.placements = placements_.get();
    }
    if (inner.leaderboard != nullptr) {
        leaderboard_ = std::make_unique<Leaderboard>(*inner.leaderboard, requests);
        wrapped_.leaderboard = leaderboard_.get();
    }
    if (inner.system != nullptr) {
        system_ = std::make_unique<System>(*inner.system, requests);
        wrapped_.system = system_.get();
    }
}

// Defined here, where the four nested classes are complete: unique_ptr cannot delete a type that
// the header merely declares.
RecordingServices::~RecordingServices() = default;

} // namespace engine
