#include "game/progress/KeyHintScript.hpp"

#include "engine/Engine.hpp"
#include "engine/InputNames.hpp"
#include "engine/Preferences.hpp"
#include "engine/Rebinding.hpp"
#include "engine/Registry.hpp"
#include "engine/SettingsList.hpp"

#include <cctype>

namespace game {
namespace {

// The page's rows in order: jump, fire, shield, switch, ultimate.
constexpr std::array<const char*, 5> hintControls = {"up", "right", "down", "left", "p"};

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

void KeyHintScript::Awake() {
    for (std::size_t row = 0; row < hints_.size(); ++row) {
        hints_[row] = find("RulesKey" + std::to_string(row + 1) + "Name");
    }
    page_ = find("RulesPanel");
    write();
}

void KeyHintScript::Update() {
    if (page_ == nullptr || page_->activeInHierarchy()) {
        write(); // only while the page shows: the keys cannot change before it shows again
    }
}

void KeyHintScript::write() {
    const engine::Preferences& preferences = engine().preferences();
    engine::InputKind kind = preferences.lastInput();
    for (std::size_t row = 0; row < hints_.size(); ++row) {
        std::vector<std::string> bound =
            engine::settingsList(preferences.value(engine::bindingKey(kind, hintControls[row])));
        std::string text = "-";
        if (!bound.empty()) {
            text = kind == engine::InputKind::Keyboard
                       ? upper(bound.front())
                       : engine::controllerButtonMark(bound.front());
        }
        setLabel(hints_[row], text);
    }
}

} // namespace game

using game::KeyHintScript;
REGISTER_COMPONENT(KeyHintScript) {}
