// The advertising services of a windowed run: the house adverts.
#include "app/services/DesktopServices.hpp"
#include "app/services/adverts/HouseAdverts.hpp"

#include <random>

namespace app {

std::unique_ptr<DesktopAdvertising> makeDesktopAdvertising(const ServiceContext& context) {
    return std::make_unique<HouseAdverts>(
        context.queue, HouseAdvertConfig::fromSettings(context.settings, context.log),
        std::random_device{}());
}

} // namespace app
