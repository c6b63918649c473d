// Placeholder until the desktop system services land.
#include "app/services/DesktopServices.hpp"

namespace app {
namespace {
class PlaceholderSystem : public DesktopSystem {
  public:
    bool networkReachable() const override { return true; }
    bool openAddress(const std::string&) override { return false; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

  private:
    bool quit_ = false;
};
} // namespace

std::unique_ptr<DesktopSystem> makeDesktopSystem(const ServiceContext&) {
    return std::make_unique<PlaceholderSystem>();
}
} // namespace app
