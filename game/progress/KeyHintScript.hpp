#pragma once
// A key hint: the key bound to one control, or its controller button when a controller was
// used last, so that a hint always says what to press. A button with a picture of its own
// (a face button, a shoulder, the d-pad's arm) is shown as that picture; any other keeps
// its name, which the name label always holds as the hint's words.
#include "game/core/Labels.hpp"

#include <string>

namespace game {

// The sprite that pictures a controller button by SDL's name for it ("a", "dpup"), or
// the empty text for a button that has none.
std::string buttonGlyph(const std::string& button);

class KeyHintScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    std::string Control;             // the control's settings name: "up", "down", ...
    engine::Object* Name = nullptr;  // the label that names the key or button
    engine::Object* Cap = nullptr;   // what the name is drawn on, hidden while a picture shows
    engine::Object* Glyph = nullptr; // where a button's picture shows
    engine::Object* Page = nullptr;  // the hint is written while this shows (none: always)

  private:
    void write();
};

} // namespace game
