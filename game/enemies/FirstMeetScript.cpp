#include "game/enemies/FirstMeetScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/LabelNames.hpp"
#include "game/core/Labels.hpp"

namespace game {

std::set<std::string> FirstMeetScript::Met;

namespace {
constexpr double inViewX = 8.4; // its middle well inside the right edge
constexpr double hintSeconds = 3.5;
} // namespace

void FirstMeetScript::Awake() {
    hint_ = find(label::Hint);
    hintText_ = find(label::HintText);
}

void FirstMeetScript::Update() {
    if (Kind.empty() || Met.count(Kind) != 0 || hint_ == nullptr) {
        return;
    }
    const double x = object().worldPosition().x;
    if (x > inViewX || x < -inViewX) {
        return;
    }
    Met.insert(Kind);
    setLabel(hintText_, Line);
    hint_->setActive(true);
    invoke("HideHint", hintSeconds);
}

// Only the line this one wrote: a later kind's line stays its own time.
void FirstMeetScript::HideHint() {
    if (hint_ != nullptr && labelIs(hintText_, Line)) {
        hint_->setActive(false);
    }
}

} // namespace game

using game::FirstMeetScript;
REGISTER_COMPONENT(FirstMeetScript) {
    c.field("Kind", &FirstMeetScript::Kind);
    c.field("Line", &FirstMeetScript::Line);
    c.operation("HideHint", &FirstMeetScript::HideHint);
    c.launchValue(&FirstMeetScript::Met, std::set<std::string>{});
}
