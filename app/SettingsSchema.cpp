#include "app/SettingsSchema.hpp"

namespace app {

using engine::SettingType;

const engine::SettingsSchema& settingsSchema() {
    constexpr SettingType text = SettingType::Text;
    constexpr SettingType flag = SettingType::Flag;
    constexpr SettingType whole = SettingType::WholeNumber;
    constexpr SettingType number = SettingType::Number;
    constexpr SettingType texts = SettingType::TextList;
    constexpr SettingType wholes = SettingType::WholeNumberList;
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

        {"keys.up", texts},
        {"keys.down", texts},
        {"keys.left", texts},
        {"keys.right", texts},
        {"keys.p", texts},
        {"keys.back", texts},
        {"keys.fullscreen", texts},
        {"keys.screenshot", texts},
        {"keys.press", texts},
        {"keys.next", texts},

        {"controller.up", texts},
        {"controller.down", texts},
        {"controller.left", texts},
        {"controller.right", texts},
        {"controller.p", texts},
        {"controller.back", texts},
        {"controller.fullscreen", texts},
        {"controller.screenshot", texts},
        {"controller.press", texts},
        {"controller.next", texts},
        {"controller.cancel", texts},
        {"controller.mappings", text},

        {"back.operations", texts},

        {"focus.pause_on_focus_loss", flag},
        {"focus.pause_operations", texts},
        {"focus.play_scenes", wholes, 0, 1000},
        {"focus.arrow_scenes", wholes, 0, 1000},

        {"system.address_schemes", texts},
        {"system.network", text, 0, 0, {"auto", "on", "off"}},
    });
    return schema;
}

} // namespace app
