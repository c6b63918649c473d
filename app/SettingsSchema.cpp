/*
 * Builds the table the settings files are checked against. Each row gives a key and a value type
 * and, where needed, bounds, a list of allowed words or a check for list items. The checks in the
 * unnamed namespace return a fault text, or nothing when the item is good, and loadSettings hands
 * the finished schema to each file it merges.
 */
#include "app/SettingsSchema.hpp"

#include "engine/Binding.hpp"
#include "engine/desktop/InputBindings.hpp"

namespace app {

using engine::SettingType;

namespace {

// An empty result means the name is known; a text is the fault, quoting the item as written.
std::optional<std::string> unknownKey(const std::string& item) {
    if (engine::desktop::isKeyName(item)) {
        return std::nullopt;
    }
    return "no key is named \"" + item + "\"";
}

std::optional<std::string> unknownControllerButton(const std::string& item) {
    if (engine::desktop::isControllerButtonName(item)) {
        return std::nullopt;
    }
    return "no controller button is named \"" + item + "\"";
}

// An operation the input presses a button for: a typo would leave that control doing
// nothing, so it must name a registered class and one of its operations.
std::optional<std::string> unknownOperation(const std::string& item) {
    engine::ParsedBinding parsed = engine::parseBinding(item);
    // Parsing alone is not enough: a binding that also names a target object is refused with the
    // same message.
    if (!parsed.binding || !parsed.binding->targetObject.empty()) {
        return "\"" + item + "\" is not \"Class.Operation\"";
    }
    return engine::registryFault(*parsed.binding);
}

} // namespace

const engine::SettingsSchema& settingsSchema() {
    constexpr SettingType text = SettingType::Text;
    constexpr SettingType flag = SettingType::Flag;
    constexpr SettingType whole = SettingType::WholeNumber;
    constexpr SettingType number = SettingType::Number;
    constexpr SettingType texts = SettingType::TextList;
    constexpr SettingType wholes = SettingType::WholeNumberList;
    // The three helpers differ only in the check they attach. The zeros and empty braces fill the
    // places of bounds and allowed words, so that the check lands in the last field.
    auto keys = [](std::string_view key) {
        return engine::SettingRule{key, texts, 0, 0, {}, unknownKey};
    };
    auto buttons = [](std::string_view key) {
        return engine::SettingRule{key, texts, 0, 0, {}, unknownControllerButton};
    };
    auto operations = [](std::string_view key) {
        return engine::SettingRule{key, texts, 0, 0, {}, unknownOperation};
    };
    // Made on the first call and shared by later ones, so callers may keep the reference. The
    // numbers are the lowest and highest value: window.width runs from 320 to 16384. Rows with a
    // word list need the zeros before it to keep the fields in order. A key renamed here must be
    // renamed in optionKeys too if it is listed there, or its value in the options file is
    // dropped.
    static const engine::SettingsSchema schema({
        {"store.package_id", text},

        {"adverts.app_id", text},
        {"adverts.reward_id", text},
        {"adverts.video_id", text},
        {"adverts.banner_id", text},
        {"adverts.store_id", text},
        {"adverts.load_seconds", number, 0, 60},
        {"adverts.fail_rate", number, 0, 1},
        {"adverts.video_seconds", number, 0, 120},

        {"leaderboard.survival", text},
        {"leaderboard.lab_hard", text},
        {"leaderboard.snow_hard", text},
        {"leaderboard.cave_hard", text},
        {"leaderboard.player_name", text},
        {"leaderboard.server", text},           // a board server, http://HOST:PORT
        {"leaderboard.certificate_file", text}, // trusted for https instead of the system's

        {"window.title", text},
        {"window.width", whole, 320, 16384},
        {"window.height", whole, 180, 16384},
        {"window.fullscreen", flag},
        {"window.vsync", flag},
        {"window.font", text},

        {"audio.master_volume", number, 0, 1},
        {"audio.music_volume", number, 0, 1},
        {"audio.effects_volume", number, 0, 1},
        {"audio.music_clips", texts},
        {"audio.channels", whole, 8, 256},

        keys("keys.up"),
        keys("keys.down"),
        keys("keys.left"),
        keys("keys.right"),
        keys("keys.p"),
        keys("keys.back"),
        keys("keys.fullscreen"),
        keys("keys.screenshot"),
        keys("keys.press"),
        keys("keys.next"),

        buttons("controller.up"),
        buttons("controller.down"),
        buttons("controller.left"),
        buttons("controller.right"),
        buttons("controller.p"),
        buttons("controller.back"),
        buttons("controller.fullscreen"),
        buttons("controller.screenshot"),
        buttons("controller.press"),
        buttons("controller.next"),
        buttons("controller.cancel"),
        {"controller.mappings", text},

        operations("back.operations"),

        {"focus.pause_on_focus_loss", flag},
        operations("focus.pause_operations"),
        {"focus.play_scenes", wholes, 0, 1000},
        {"focus.arrow_scenes", wholes, 0, 1000},

        {"accessibility.screen_shake", flag},
        {"accessibility.reduced_flashing", flag},
        {"accessibility.high_contrast", flag},
        {"accessibility.threat_tags", texts},

        {"interface.language", text, 0, 0, {"system", "en", "de", "fr"}},

        {"system.address_schemes", texts},
        {"system.network", text, 0, 0, {"auto", "on", "off"}},
    });
    return schema;
}

} // namespace app
