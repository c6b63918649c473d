#pragma once
// What the options screen changes, carried out on the desktop at once: the volumes in the
// mixer, the window's fullscreen state and vertical sync, and the keys of the input.
namespace engine {
class Engine;
class Log;
class Preferences;
class Settings;
} // namespace engine
namespace engine::desktop {
class Desktop;
class SdlRenderer;
} // namespace engine::desktop

namespace app {

class WindowSession;

// The accessibility switches as the settings have them now, on the renderer.
void applyAccessibility(const engine::Settings& settings, engine::desktop::SdlRenderer& renderer);

void applyPreferences(engine::Preferences& preferences, engine::Settings& settings,
                      engine::desktop::Desktop& desktop, WindowSession& window,
                      engine::Engine& game, engine::Log& log);

} // namespace app
