// Placeholder until the local leaderboard lands: answers as the scripted services do.
#include "app/services/DesktopServices.hpp"
#include "engine/ScriptedServices.hpp"

namespace app {
namespace {
class PlaceholderLeaderboard : public DesktopLeaderboard {
  public:
    explicit PlaceholderLeaderboard(engine::ServiceQueue& queue) : services_(queue) {}
    engine::LeaderboardService& leaderboard() override { return services_; }
    std::vector<engine::Overlay*> overlays() override { return {}; }

  private:
    engine::ScriptedServices services_;
};
} // namespace

std::unique_ptr<DesktopLeaderboard> makeDesktopLeaderboard(const ServiceContext& context) {
    return std::make_unique<PlaceholderLeaderboard>(context.queue);
}
} // namespace app
