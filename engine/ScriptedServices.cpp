/*
 * Plays the advert, placement, leaderboard and system services in memory: an action appends a line
 * to `requests`, and an answer is chosen from the owner's public switches and posted on the
 * ServiceQueue. Nothing calls back from inside a request, so callers see their callbacks when
 * deliverDue() next runs. The advert objects that write to the list and queue keep a reference to
 * the owning ScriptedServices, so it must outlive them. Switches are read when the request is
 * made, except by the queries, which look at them live.
 */
#include "engine/ScriptedServices.hpp"

namespace engine {

namespace {

// Must live in a shared_ptr, as createInterstitial() makes it: otherwise weak_from_this() yields
// an empty pointer and the queued callbacks do nothing.
class ScriptedInterstitial : public Interstitial,
                             public std::enable_shared_from_this<ScriptedInterstitial> {
  public:
    ScriptedInterstitial(ScriptedServices& owner, std::string adUnit)
        : owner_(owner), adUnit_(std::move(adUnit)) {}
    void load() override {
        owner_.requests.push_back("interstitial load " + adUnit_);
        // The request is recorded before this test, so a scenario without fill still shows that
        // the load was asked for.
        if (!owner_.interstitialFills) {
            return; // the game does not handle a failed interstitial
        }
        std::weak_ptr<ScriptedInterstitial> self = weak_from_this();
        owner_.queue().post([self] {
            // The game may drop or destroy the advert between request and delivery, and may set
            // onLoaded in that gap, so the three conditions are tested when the callback runs.
            if (auto alive = self.lock(); alive && !alive->destroyed_ && alive->onLoaded) {
                alive->onLoaded();
            }
        });
    }
    void show() override {
        if (destroyed_) {
            return;
        }
        owner_.requests.push_back("interstitial shown " + adUnit_);
        std::weak_ptr<ScriptedInterstitial> self = weak_from_this();
        owner_.queue().post([self] {
            if (auto alive = self.lock(); alive && !alive->destroyed_ && alive->onClosed) {
                alive->onClosed();
            }
        });
    }
    void destroy() override {
        if (!destroyed_) {
            destroyed_ = true;
            owner_.requests.push_back("interstitial destroyed " + adUnit_);
        }
    }

  private:
    ScriptedServices& owner_;
    std::string adUnit_;
    bool destroyed_ = false;
};

class ScriptedBanner : public BannerView {
  public:
    bool visible() const override { return true; }
};

} // namespace

void ScriptedRewardedVideo::load(const std::string& adUnit) {
    owner_.requests.push_back("rewarded load " + adUnit);
    bool fills = owner_.rewardedFills;
    // A new load makes the video showable again at once: isLoaded() can turn true before the
    // loaded event is delivered.
    shownSinceLoad_ = false;
    // Captures a raw `this`, so the owner must stay alive until the queue has delivered or cleared
    // this entry.
    owner_.queue().post([this, fills] {
        if (fills) {
            if (events.loaded) {
                events.loaded();
            }
        } else if (events.failedToLoad) {
            events.failedToLoad("No fill");
        }
    });
}

// Reports what the scenario set, until the loaded video has been shown.
bool ScriptedRewardedVideo::isLoaded() const {
    return owner_.rewardedFills && !shownSinceLoad_;
}

void ScriptedRewardedVideo::show() {
    if (!isLoaded()) {
        return;
    }
    owner_.requests.push_back("rewarded shown");
    shownSinceLoad_ = true;
    owner_.queue().post([this] {
        if (events.opening) {
            events.opening();
        }
    });
    // With a delay of 2, closed comes on the second deliverDue(), one after opening, which was
    // posted with the default delay of 1.
    owner_.queue().post(
        [this] {
            if (events.closed) {
                events.closed();
            }
        },
        2);
}

void ScriptedServices::initialize(std::function<void()> done) {
    requests.push_back("adverts initialised");
    if (done) {
        queue_.post(std::move(done));
    }
}

std::shared_ptr<Interstitial> ScriptedServices::createInterstitial(const std::string& adUnit) {
    requests.push_back("interstitial created " + adUnit);
    return std::make_shared<ScriptedInterstitial>(*this, adUnit);
}

std::shared_ptr<BannerView> ScriptedServices::createBanner(const std::string& adUnit) {
    requests.push_back("banner created " + adUnit);
    return std::make_shared<ScriptedBanner>();
}

void ScriptedServices::initialize(const std::string& gameId, bool testMode) {
    requests.push_back("placements initialised " + gameId + (testMode ? " test" : ""));
}

bool ScriptedServices::isReady(const std::string& placement) const {
    auto found = placementReady.find(placement);
    // An unlisted placement and one set to false both read as not ready.
    return found != placementReady.end() && found->second;
}

std::optional<PlacementContent> ScriptedServices::content(const std::string& placement) const {
    if (!isReady(placement)) {
        return std::nullopt;
    }
    return PlacementContent{placement, true};
}

void ScriptedServices::show(const PlacementContent& content) {
    requests.push_back("placement shown " + content.placement);
}

void ScriptedServices::initialize() {
    requests.push_back("leaderboard initialised");
}

void ScriptedServices::setDiagnosticLogging(bool on) {
    requests.push_back(std::string("leaderboard logging ") + (on ? "on" : "off"));
}

void ScriptedServices::activate() {
    requests.push_back("leaderboard activated");
}

void ScriptedServices::signIn(std::function<void(bool)> answer) {
    requests.push_back("leaderboard sign-in");
    // Copied now, so a scenario that changes leaderboardSucceeds before delivery does not alter
    // this answer.
    bool success = leaderboardSucceeds;
    queue_.post([answer = std::move(answer), success] {
        if (answer) {
            answer(success);
        }
    });
}

void ScriptedServices::reportScore(std::int64_t score, const std::string& boardId,
                                   std::function<void(bool)> answer) {
    requests.push_back("score " + std::to_string(score) + " to " + boardId);
    bool success = leaderboardSucceeds;
    queue_.post([answer = std::move(answer), success] {
        if (answer) {
            answer(success);
        }
    });
}

void ScriptedServices::showLeaderboardScreen() {
    requests.push_back("leaderboard screen");
}

bool ScriptedServices::openAddress(const std::string& address) {
    openedAddresses.push_back(address);
    requests.push_back("open " + address);
    return true;
}

void ScriptedServices::quit() {
    requests.push_back("quit");
    // Just raises the flag that quitRequested() returns; stopping is left to whoever polls it.
    quit_ = true;
}

} // namespace engine
