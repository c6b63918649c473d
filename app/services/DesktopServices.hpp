#pragma once
// The services of a windowed run. Each family is made by its own factory so that it can
// grow on its own; all answer on the game thread through the engine's service queue.
#include "engine/Renderer.hpp"
#include "engine/Services.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Log;
class Settings;
} // namespace engine

namespace app {

struct ServiceContext {
    engine::ServiceQueue& queue;
    engine::Log& log;
    const engine::Settings& settings;
    std::string dataDir; // where the leaderboard keeps its scores
};

class DesktopAdvertising {
  public:
    virtual ~DesktopAdvertising() = default;
    virtual engine::AdvertisingService& advertising() = 0;
    virtual engine::PlacementService& placements() = 0;
    virtual std::vector<engine::Overlay*> overlays() = 0; // banner, interstitial, video
    virtual void update(double /*realSeconds*/) {}        // once a frame, for load timers
};

class DesktopLeaderboard {
  public:
    virtual ~DesktopLeaderboard() = default;
    virtual engine::LeaderboardService& leaderboard() = 0;
    virtual std::vector<engine::Overlay*> overlays() = 0; // the leaderboard screen
    virtual void update(double /*realSeconds*/) {}
    // A run that counts for a shared board, sent there with its replay to be checked
    // (nothing without a board server). `countsEach`: a win, which adds one.
    virtual void shareRun(const std::string& /*board*/, std::int64_t /*score*/,
                          const std::string& /*replay*/, bool /*countsEach*/) {}
    // Watching from the leaderboard screen: which boards have a run of the player's own,
    // what the player asked to watch, and a board's top run downloaded for it.
    struct WatchAsked {
        std::string board;
        bool top = false;
    };
    virtual void offerWatching(std::function<bool(const std::string& board)> /*ownBest*/) {}
    virtual std::optional<WatchAsked> takeWatchRequest() { return std::nullopt; }
    virtual void fetchTopRun(const std::string& /*board*/, const std::string& /*folder*/) {}
    // The file of the run downloaded, or why there is none; nothing while it is on its way.
    virtual std::optional<std::pair<std::string, std::string>> takeFetchedRun() {
        return std::nullopt;
    }
};

class DesktopSystem : public engine::SystemServices {
  public:
    virtual void update(double /*realSeconds*/) {}
    virtual std::vector<engine::Overlay*> overlays() {
        return {};
    } // e.g. an address to open by hand
};

std::unique_ptr<DesktopAdvertising> makeDesktopAdvertising(const ServiceContext& context);
std::unique_ptr<DesktopLeaderboard> makeDesktopLeaderboard(const ServiceContext& context);
std::unique_ptr<DesktopSystem> makeDesktopSystem(const ServiceContext& context);

} // namespace app
