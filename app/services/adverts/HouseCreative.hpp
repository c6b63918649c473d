#pragma once
#include <cstddef>
#include <string>

namespace app {

// One house advert: a picture and two lines about a part of the game.
struct HouseCreative {
    std::string icon;    // small sprite for the banner
    std::string picture; // large sprite for the cards and videos
    std::string title;
    std::string line;
};

// The house adverts in turn: each call gives the next one.
class HouseCreatives {
  public:
    const HouseCreative& next();
    static std::size_t count();

  private:
    std::size_t next_ = 0;
};

} // namespace app
