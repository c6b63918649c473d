// The system services on a desktop: opening an address, quitting, network reachability.
#include "app/services/DesktopServices.hpp"
#include "app/services/system/AddressNotice.hpp"

#include "engine/AddressCheck.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/SettingsList.hpp"
#include "engine/desktop/ExecutableSearch.hpp"
#include "engine/desktop/NetworkInterfaces.hpp"

#include <SDL.h>

namespace app {
namespace {

// Counted in the seconds handed to update, and used in "auto" mode alone.
constexpr double secondsBetweenNetworkLooks = 2;

// Network state is kept in reachable_, so a query costs no look at the interfaces; update
// refreshes it. The notice serves as the fallback when an accepted address cannot be opened.
class SystemServices : public DesktopSystem {
  public:
    explicit SystemServices(const ServiceContext& context)
        : log_(context.log),
          schemes_(engine::settingsList(context.settings.get("system.address_schemes"))),
          network_(context.settings.get("system.network", "auto")) {
        // "on" counts as reachable without a look, "auto" looks once now so that the first query
        // has an answer, and any other value, such as "off", stays unreachable for the whole run.
        reachable_ =
            network_ == "on" || (network_ == "auto" && engine::desktop::NetworkInterfaces::anyUp());
    }

    bool networkReachable() const override { return reachable_; }

    // Returns true only when SDL accepted the address. An address refused by the check is just
    // logged; the two later failures also show it on screen, so the player can still open it by
    // hand.
    bool openAddress(const std::string& address) override {
        if (auto problem = engine::AddressCheck::problem(address, schemes_)) {
            log_.write("Address not opened, " + *problem + ": " + address);
            return false;
        }
        // SDL_OpenURL reports success whenever it could start xdg-open, and says nothing
        // when there is no xdg-open at all: look for it first.
        if (!engine::desktop::ExecutableSearch::find("xdg-open")) {
            log_.write("Nothing can open addresses here (no xdg-open); shown on screen: " +
                       address);
            notice_.show(address);
            return false;
        }
        if (SDL_OpenURL(address.c_str()) != 0) {
            log_.write("The address could not be opened (" + std::string(SDL_GetError()) +
                       "): " + address);
            notice_.show(address);
            return false;
        }
        log_.write("Opened " + address);
        return true;
    }

    // Only raises a flag. The run loop reads it after each update and leaves by itself, so the
    // window state and the store are still saved.
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

    void update(double realSeconds) override {
        // Stands before the early return, so the notice keeps its time in every network mode.
        notice_.update(realSeconds);
        if (network_ != "auto") {
            return;
        }
        sinceNetworkLook_ += realSeconds;
        // At 60 updates a second a look falls due about every 120 updates. The sum restarts from
        // zero, so a small overshoot is dropped rather than carried over.
        if (sinceNetworkLook_ >= secondsBetweenNetworkLooks) {
            sinceNetworkLook_ = 0;
            reachable_ = engine::desktop::NetworkInterfaces::anyUp();
        }
    }

    std::vector<engine::Overlay*> overlays() override { return {&notice_}; }

  private:
    engine::Log& log_;
    std::vector<std::string> schemes_;
    std::string network_;
    bool reachable_ = false;
    double sinceNetworkLook_ = 0;
    bool quit_ = false;
    AddressNotice notice_;
};

} // namespace

std::unique_ptr<DesktopSystem> makeDesktopSystem(const ServiceContext& context) {
    return std::make_unique<SystemServices>(context);
}

} // namespace app
