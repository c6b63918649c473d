#pragma once
// The desktop platform in one place for the program: SDL started, the window with its
// renderer, sound (or silence when there is no device), controllers, and the events
// that reach the engine. What a windowed run and a drawn scripted run need, and no more.
#include "engine/AudioOutput.hpp"
#include "engine/DrawList.hpp"
#include "engine/desktop/DesktopWindow.hpp"
#include "engine/desktop/InputBindings.hpp"
#include "engine/desktop/InputRouter.hpp"
#include "engine/desktop/MixerAudio.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Log;
class Settings;
} // namespace engine

namespace engine::sound {
class ClipLibrary;
}

namespace engine::desktop {

class SdlRenderer;

struct DesktopOptions {
    std::string contentDir;
    std::string configFolder; // where the user's controller mappings may be
    WindowOptions window;
    MixerOptions mixer;
    InputBindings bindings;
    std::vector<std::string> backOperations;
    FocusOptions focus;
    std::string controllerMappings; // file name in the config folder
    std::string fontPattern = "DejaVu Sans:bold";
    std::string pixelCacheFolder; // rasterised sprites kept between runs; empty keeps none
    bool leaveOutHidden = true;   // false draws what is covered or off the view too
    bool waitForSprites = true;   // false: the window keeps its picture until they are ready
    // Lists the first frame; called once there is a screen, before the window opens, so
    // that the frame's sprites are prepared while it opens (at the size it is expected
    // to have) instead of after.
    std::function<DrawList()> listFirstPicture;
    // A game window needs a screen: SDL's fallback to drawing off screen, when nobody
    // asked for it with SDL_VIDEODRIVER, counts as no display.
    bool needsScreen = false;
    // Controllers and sound start with `afterFirstPicture` instead of before it: the
    // splash plays nothing and takes no controller, and the first picture comes sooner.
    bool soundAndControllersLater = false;

    // Everything from the settings; what cannot be used is described in `problems`.
    static DesktopOptions fromSettings(const Settings& settings, std::string contentDir,
                                       std::string configFolder,
                                       std::vector<std::string>& problems);
};

class Desktop {
  public:
    // Null, with the reason in `error`, when no window can be opened; `noDisplay` then
    // says whether that is for want of a display at all.
    static std::unique_ptr<Desktop> open(DesktopOptions options, Log& log, std::string& error,
                                         bool* noDisplay = nullptr);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    // Where the engine's sounds go from now on; see pumpEvents for a device that comes
    // later. Asking starts the sound when it was left for after the first picture.
    AudioOutput& audio();
    DesktopWindow& window() { return *window_; }
    InputRouter& input() { return *input_; }
    bool soundOn() const { return mixer_ != nullptr; }

    // Hands every waiting event to the engine and says what the program should do. An
    // audio device that appears while the game is silent is opened, and one that goes
    // away is let go, with the engine's sounds moved over each time.
    InputRequests pumpEvents(Engine& engine, const std::vector<Overlay*>& overlays);
    // Reads and drops the waiting events, keeping the window alive: for scripted runs,
    // whose input comes from the script.
    bool drainEvents();
    void toggleFullscreen();
    // The volumes from now on, also for a sound device opened later.
    void setVolumes(double master, double music, double effects);
    // Starts what was left for after the first picture (see soundAndControllersLater);
    // nothing when it runs already.
    void afterFirstPicture();
    // Real seconds since the desktop opened.
    double realTime() const;

  private:
    Desktop(DesktopOptions options, Log& log);
    void audioDeviceChanged(const SDL_Event& event, Engine& engine);
    bool openSound(std::string& error);
    void startControllers();
    void startSound();

    DesktopOptions options_;
    Log& log_;
    std::unique_ptr<sound::ClipLibrary> clips_;
    std::unique_ptr<MixerAudio> mixer_;
    std::unique_ptr<AudioOutput> silence_;
    AudioOutput* audio_ = nullptr;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<InputRouter> input_;
    unsigned long long startCounter_ = 0;
    bool audioEvents_ = false; // the audio subsystem is kept up, so that devices are announced
    double nextAudioTry_ = 0;
    bool started_ = false; // controllers and sound
};

} // namespace engine::desktop
