// Placeholder until the house adverts land: answers as the scripted services do.
#include "app/services/DesktopServices.hpp"
#include "engine/ScriptedServices.hpp"

namespace app {
namespace {
class PlaceholderAdvertising : public DesktopAdvertising {
  public:
    explicit PlaceholderAdvertising(engine::ServiceQueue& queue) : services_(queue) {}
    engine::AdvertisingService& advertising() override { return services_; }
    engine::PlacementService& placements() override { return services_; }
    std::vector<engine::Overlay*> overlays() override { return {}; }

  private:
    engine::ScriptedServices services_;
};
} // namespace

std::unique_ptr<DesktopAdvertising> makeDesktopAdvertising(const ServiceContext& context) {
    return std::make_unique<PlaceholderAdvertising>(context.queue);
}
} // namespace app
