#pragma once
// What the game remembers of its window by itself: where it stood, how large it was,
// on which display, and whether it was fullscreen. Kept in a small file of its own in
// the state folder, never in the player's settings.
#include <optional>
#include <string>

namespace engine::desktop {

class DesktopWindow;

struct WindowState {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int display = 0;
    bool fullscreen = false;
    bool maximised = false; // x, y, width and height are then the size it was before
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// Nothing when the file is absent or not one of ours (a damaged file is not fatal: the
// window then opens as the settings say).
std::optional<WindowState> readWindowState(const std::string& path);
// Replaces the file whole (a crash midway leaves the old one). The error says why not.
std::optional<std::string> writeWindowState(const std::string& path, const WindowState& state);

// Follows the window as the player moves and sizes it; the size kept is the last one the
// window had while neither fullscreen, maximised nor minimised, so that leaving in
// fullscreen still reopens the window as it was before. The position kept is the client
// area's, the same origin the window is reopened at.
class WindowKeeper {
  public:
    WindowKeeper(std::string path, std::optional<WindowState> start)
        : path_(std::move(path)), state_(start.value_or(WindowState{})), known_(start) {}
    void observe(const DesktopWindow& window);
    // Writes the file when the state changed since it was last written.
    std::optional<std::string> save();
    const std::optional<WindowState>& state() const { return known_; }

  private:
    static constexpr int settlingLooks = 30; // about half a second of frames

    std::string path_;
    int settling_ = 0;
    WindowState state_;
    std::optional<WindowState> known_;
    std::optional<WindowState> written_;
};

} // namespace engine::desktop
