#pragma once
// The window side of a windowed run: the window opened as it was last left, fullscreen
// switched on request, moves and resizes followed, and all of it kept in the state
// folder. The player's settings file is only ever read.
#include "engine/desktop/WindowState.hpp"

#include <optional>
#include <string>

namespace engine {
class Log;
}
namespace engine::desktop {
class Desktop;
class DesktopWindow;
struct InputRequests;
struct WindowOptions;
} // namespace engine::desktop

namespace app {

class PassingNotice;

// What the screen says when the fullscreen key is refused, `fixedBy` being the player's file.
std::string fullscreenSetByFile(const std::string& fixedBy);
// Says so over the game and in the log.
void tellFullscreenSetByFile(PassingNotice& notice, engine::Log& log, const std::string& fixedBy);

class WindowSession {
  public:
    WindowSession(std::string stateFile, engine::Log& log);
    // The player's own settings file sets fullscreen or a window: that keeps winning over
    // the remembered window and over the fullscreen key, as it does on the options screen.
    void followPlayersFile(bool fullscreen) { setByFile_ = fullscreen; }
    // The window's size, place, display and fullscreen state as it was left, over `window`
    // (fullscreen as the player's file sets it, when it does); on the first start, a size
    // from the display.
    void reopenAsLeft(engine::desktop::WindowOptions& window) const;
    // After each pump of events: puts the window back where it was asked to open if the
    // window manager moved it, switches fullscreen when asked and notes the window. True
    // when a switch was asked and refused, because the player's file sets it.
    bool afterEvents(engine::desktop::Desktop& desktop,
                     const engine::desktop::InputRequests& requests);
    // Fullscreen or a window, as the options screen asks; kept like a switch by key.
    void setFullscreen(engine::desktop::Desktop& desktop, bool fullscreen);
    // Writes what changed to the state file (also done on each fullscreen switch).
    void save();

  private:
    void holdPlace(engine::desktop::DesktopWindow& window);

    // A window manager that draws a frame may place the frame where the client area was
    // asked for, so the window is moved back, a few times at most, during its first
    // second or so (until it has stood still where asked for half a second).
    static constexpr int placeLooks = 90;
    static constexpr int stillLooks = 30;
    static constexpr int mostMoves = 3;
    int placeLooksLeft_ = placeLooks;
    int stillFor_ = 0;
    int moves_ = 0;

    std::optional<bool> setByFile_;
    std::optional<engine::desktop::WindowState> last_;
    engine::desktop::WindowKeeper keeper_;
    engine::Log& log_;
};

} // namespace app
