#pragma once
#include "engine/Component.hpp"

#include <set>
#include <string>

namespace game {

// The first time a kind of thing comes into view in a run of the game, one short line
// says what to do about it ("Hint", with its text child "HintText"), for a few seconds.
// Each kind is told once per launch: the first level teaches, the later ones do not nag.
class FirstMeetScript : public engine::Component {
  public:
    std::string Kind;
    std::string Line;

    static std::set<std::string> Met; // the kinds told since the launch

    void Awake() override;
    void Update() override;
    void HideHint();

  private:
    engine::Object* hint_ = nullptr;
    engine::Object* hintText_ = nullptr;
};

} // namespace game
