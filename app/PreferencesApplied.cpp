/*
 * Carries changed settings over to the running desktop, through a listener that applyPreferences
 * registers once. The listener receives the changed keys but reads their values from the settings,
 * so these must already hold the new values when it is called. applyAccessibility also stands
 * alone, so that a caller can set the renderer up before anything changes.
 */
#include "app/PreferencesApplied.hpp"

#include "app/Language.hpp"
#include "app/WindowSession.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Preferences.hpp"
#include "engine/Settings.hpp"
#include "engine/SettingsList.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

namespace app {

void applyAccessibility(const engine::Settings& settings, engine::desktop::SdlRenderer& renderer) {
    // Built anew on each call, so with high contrast off the renderer gets a style to which no
    // tags were added.
    engine::DrawStyle style;
    if (settings.getBool("accessibility.high_contrast", false)) {
        for (const std::string& tag :
             engine::settingsList(settings.get("accessibility.threat_tags"))) {
            style.outlinedTags.insert(tag);
        }
    }
    renderer.setStyle(std::move(style));
    renderer.setReducedFlashing(settings.getBool("accessibility.reduced_flashing", false));
}

void applyPreferences(engine::Preferences& preferences, engine::Settings& settings,
                      engine::desktop::Desktop& desktop, WindowSession& window,
                      engine::Engine& game, engine::Log& log) {
    // The listener captures by reference: everything passed to applyPreferences must outlive its
    // last call.
    preferences.listen([&](const std::vector<std::string>& keys) {
        // Volumes and bindings are only marked in the loop and applied once after it: a change of
        // both audio.master_volume and audio.music_volume leads to one setVolumes call.
        bool volumes = false;
        bool bindings = false;
        for (const std::string& key : keys) {
            volumes = volumes || key.rfind("audio.", 0) == 0;
            bindings = bindings || key.rfind("keys.", 0) == 0 || key.rfind("controller.", 0) == 0;
            if (key == "interface.language") {
                useLanguage(languageFor(settings.get(key), true), log);
            } else if (key == "window.fullscreen") {
                window.setFullscreen(desktop, settings.getBool(key, false));
            } else if (key == "window.vsync") {
                bool wanted = settings.getBool(key, true);
                // A refusal is only logged; the setting keeps the wanted value.
                if (!desktop.window().setVsync(wanted)) {
                    log.write(std::string("Vertical sync cannot be switched ") +
                              (wanted ? "on" : "off") + " by this display's driver");
                }
            }
        }
        applyAccessibility(settings, desktop.renderer());
        if (volumes) {
            desktop.setVolumes(settings.getNumber("audio.master_volume", 1),
                               settings.getNumber("audio.music_volume", 0.7),
                               settings.getNumber("audio.effects_volume", 0.9));
        }
        if (bindings) {
            std::vector<std::string> problems;
            desktop.input().setBindings(
                engine::desktop::InputBindings::fromSettings(settings, problems), game);
            for (const std::string& problem : problems) {
                log.write("Settings: " + problem);
            }
        }
        // Checked last, when the changes are already in force, so a failed write does not hold
        // them back.
        if (preferences.writeError()) {
            log.write("The options are not kept: " + *preferences.writeError());
        }
    });
}

} // namespace app
