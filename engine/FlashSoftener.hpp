#pragma once
// Reduced flashing, where a frame is drawn: a sprite that covers most of the view and
// stays on screen (the play scene's background) changes its tint and its opacity no faster
// than a gentle rate, so a full-screen flash becomes a soft change of tint that starts at
// the same moment and lasts as long. Only the picture changes: the objects' colours, and
// with them every rule and the state dump, are as the game set them.
#include "engine/DrawList.hpp"

#include <map>
#include <utility>

namespace engine {

class FlashSoftener {
  public:
    // Tint and opacity change at most this much a second (of the 0 to 1 range): a flash
    // of 0.3 s moves the tint by at most about a third.
    static constexpr double mostChangePerSecond = 1.2;
    // A sprite counts as full-screen when it covers this share of the view.
    static constexpr double coveringShare = 0.6;

    // Softens `list` in place, `realTime` being the time it is drawn at.
    void soften(DrawList& list, double realTime);
    void forget() { shown_.clear(); }

  private:
    // A covering sprite is known across frames by its size and the how-manieth of that
    // size it is: it may scroll, and its art may change (the worlds of survival).
    using Place = std::pair<long, int>;
    std::map<Place, Color> shown_;
    double lastTime_ = -1;
};

} // namespace engine
