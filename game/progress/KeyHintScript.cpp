/*
 * Keeps a hint in step with the preferences by rewriting it on each update while its page shows.
 * The last input kind and the control's name give the settings key, and the first entry of the
 * list bound there gives the label's text. A controller button that is in the picture table shows
 * its sprite instead of the cap.
 */
#include "game/progress/KeyHintScript.hpp"

#include "engine/Engine.hpp"
#include "engine/InputNames.hpp"
#include "engine/Preferences.hpp"
#include "engine/Rebinding.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/SettingsList.hpp"

#include <cctype>
#include <map>

namespace game {
namespace {

const std::map<std::string, std::string>& glyphs() {
    static const std::map<std::string, std::string> table = {
        {"a", "pad_a"},
        {"b", "pad_b"},
        {"x", "pad_x"},
        {"y", "pad_y"},
        {"leftshoulder", "pad_lb"},
        {"rightshoulder", "pad_rb"},
        {"leftstick", "pad_ls"},
        {"rightstick", "pad_rs"},
        {"dpup", "pad_up"},
        {"dpdown", "pad_down"},
        {"dpleft", "pad_left"},
        {"dpright", "pad_right"},
        {"start", "pad_start"},
        {"back", "pad_back"},
        {"guide", "pad_guide"},
    };
    return table;
}

std::string upper(std::string text) {
    for (char& c : text) {
        // A negative char is not a valid argument to toupper, so the byte goes through unsigned
        // char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

std::string buttonGlyph(const std::string& button) {
    auto found = glyphs().find(button);
    return found != glyphs().end() ? found->second : std::string();
}

void KeyHintScript::Awake() {
    if (Glyph != nullptr) {
        // Any of them may show once a button is pressed: the window prepares them ahead.
        for (const auto& [button, sprite] : glyphs()) {
            scene().mayShow(sprite, *Glyph);
        }
    }
    // Filled in at creation whatever the page's state, as Update skips a hidden page.
    write();
}

void KeyHintScript::Update() {
    if (Page == nullptr || Page->activeInHierarchy()) {
        write(); // only while it shows: the keys cannot change before it shows again
    }
}

void KeyHintScript::write() {
    const engine::Preferences& preferences = engine().preferences();
    engine::InputKind kind = preferences.lastInput();
    std::vector<std::string> bound =
        engine::settingsList(preferences.value(engine::bindingKey(kind, Control)));
    // What the label says when nothing is bound to the control; the glyph then stays empty too, so
    // the cap shows.
    std::string text = "-";
    std::string glyph;
    if (!bound.empty()) {
        if (kind == engine::InputKind::Keyboard) {
            // Further bindings of the same control are not shown: a list of "w" then "space" gives
            // "W".
            text = upper(bound.front());
        } else {
            text = engine::controllerButtonMark(bound.front());
            glyph = buttonGlyph(bound.front());
        }
    }
    setLabel(Name, text);
    // Without a picture the old sprite name is left in place, since the object is hidden just
    // below.
    if (Glyph != nullptr && !glyph.empty()) {
        Glyph->sprite = glyph;
    }
    setActive(Glyph, !glyph.empty());
    setActive(Cap, glyph.empty());
}

} // namespace game

using game::KeyHintScript;
REGISTER_COMPONENT(KeyHintScript) {
    c.field("Control", &KeyHintScript::Control);
    c.object("Name", &KeyHintScript::Name);
    c.object("Cap", &KeyHintScript::Cap);
    c.object("Glyph", &KeyHintScript::Glyph);
    c.object("Page", &KeyHintScript::Page);
}
