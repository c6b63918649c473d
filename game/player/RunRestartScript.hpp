#pragma once
#include "engine/Component.hpp"

namespace game {

// The pause panel's restart must begin the run afresh, as the start controls of the menu
// and the result screens do. Whatever started this run set its objective counters and the
// survival clock just before the play scene loaded; this remembers them at creation and
// puts them back, so a restart neither keeps a partial count nor carries the clock on.
class RunRestartScript : public engine::Component {
  public:
    void Awake() override;
    void RestoreRunStart();

  private:
    int enemy2Score_ = 100;
    int enemy3Score_ = 100;
    int crystalScore_ = 100;
    int survivalSeconds_ = 0;
};

} // namespace game
