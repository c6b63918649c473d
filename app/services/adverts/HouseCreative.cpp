#include "app/services/adverts/HouseCreative.hpp"

#include <array>

namespace app {
namespace {

const std::array<HouseCreative, 5> creatives{{
    // The house service cannot know what this player has bought: no advert says a world
    // is already open.
    {"ad_icon_icecave", "ad_art_icecave", "The Ice Cave awaits", "Three frozen levels to open"},
    {"ad_icon_cave", "ad_art_cave", "Deeper into the Cave", "Glowing crystals, darker tunnels"},
    {"ad_icon_survival", "ad_art_survival", "How long can you last?",
     "Survival mode: beat your record"},
    {"ad_icon_costumes", "ad_art_costumes", "A new look for your rider",
     "Nine costumes wait in the shop"},
    {"ad_icon_fight", "ad_art_fight", "Duel in four arenas", "Fight mode: push your marker home"},
}};

} // namespace

const HouseCreative& HouseCreatives::next() {
    const HouseCreative& creative = creatives[next_];
    next_ = (next_ + 1) % creatives.size();
    return creative;
}

std::size_t HouseCreatives::count() {
    return creatives.size();
}

} // namespace app
