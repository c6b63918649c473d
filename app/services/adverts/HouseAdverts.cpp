/*
 * Builds the advert parts and hands both services the same loader, creatives and video overlay.
 */
#include "app/services/adverts/HouseAdverts.hpp"

namespace app {

// The later members use config_, not the parameter: advertising_ keeps a reference to it, and the
// parameter ends with the constructor.
HouseAdverts::HouseAdverts(engine::ServiceQueue& queue, HouseAdvertConfig config,
                           std::uint64_t seed)
    : config_(std::move(config)), loader_(queue, config_.loadSeconds, config_.failRate, seed),
      videos_(config_.videoSeconds),
      advertising_(config_, loader_, creatives_, banners_, cards_, videos_),
      placements_(loader_, videos_, creatives_) {}

} // namespace app
