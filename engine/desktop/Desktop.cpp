#include "engine/desktop/Desktop.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/SettingsList.hpp"
#include "engine/desktop/FontLocator.hpp"
#include "engine/desktop/SdlRenderer.hpp"
#include "engine/desktop/SpriteCache.hpp"
#include "engine/desktop/SpriteReadiness.hpp"
#include "engine/sound/ClipLibrary.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::desktop {
namespace {
constexpr int sampleRate = 44100;
constexpr double audioRetrySeconds = 5;

// One heap for every thread: the sound and sprite workers would otherwise each get an
// arena of their own, and what they allocate and the drawing thread frees stays in
// them (about 10 MB more at the peak of a level, measured with bench/versus).
void shareOneHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

// A whole-number setting within [lowest, highest]; anything else is reported and the
// default used (a cast of a huge number to int is undefined).
int wholeSetting(const Settings& settings, const std::string& key, int fallback, int lowest,
                 int highest, std::vector<std::string>& problems) {
    const double value = settings.getNumber(key, fallback);
    if (!(value >= lowest && value <= highest)) {
        problems.push_back(key + " must be from " + std::to_string(lowest) + " to " +
                           std::to_string(highest) + "; " + std::to_string(fallback) + " is used");
        return fallback;
    }
    return static_cast<int>(value);
}

// The pixel size the window will most likely draw at: as asked, or its display's when
// fullscreen. A guess that misses only costs the sprites prepared ahead.
PixelSize expectedPixelSize(const WindowOptions& window) {
    SDL_DisplayMode mode{};
    int display =
        window.display >= 0 && window.display < SDL_GetNumVideoDisplays() ? window.display : 0;
    if (window.fullscreen && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        return PixelSize{mode.w, mode.h};
    }
    return PixelSize{window.width, window.height};
}
} // namespace

DesktopOptions DesktopOptions::fromSettings(const Settings& settings, std::string contentDir,
                                            std::string configFolder,
                                            std::vector<std::string>& problems) {
    DesktopOptions options;
    options.contentDir = std::move(contentDir);
    options.configFolder = std::move(configFolder);
    options.window.title = settings.get("window.title");
    options.window.width = wholeSetting(settings, "window.width", 1280, 160, 16384, problems);
    options.window.height = wholeSetting(settings, "window.height", 720, 90, 16384, problems);
    options.window.fullscreen = settings.getBool("window.fullscreen", false);
    options.window.vsync = settings.getBool("window.vsync", true);
    options.mixer.masterVolume = settings.getNumber("audio.master_volume", 1);
    options.mixer.musicVolume = settings.getNumber("audio.music_volume", 0.7);
    options.mixer.effectsVolume = settings.getNumber("audio.effects_volume", 0.9);
    options.mixer.channels = wholeSetting(settings, "audio.channels", 32, 1, 256, problems);
    for (const std::string& clip : settingsList(settings.get("audio.music_clips"))) {
        options.mixer.musicClips.insert(clip);
    }
    options.bindings = InputBindings::fromSettings(settings, problems);
    options.backOperations = settingsList(settings.get("back.operations"));
    auto scenes = [&](const std::string& key) {
        std::set<int> indices;
        for (const std::string& item : settingsList(settings.get(key))) {
            indices.insert(std::atoi(item.c_str()));
        }
        return indices;
    };
    options.focus.playScenes = scenes("focus.play_scenes");
    options.focus.arrowScenes = scenes("focus.arrow_scenes");
    options.focus.pauseOnFocusLoss = settings.getBool("focus.pause_on_focus_loss", true);
    options.focus.pauseOperations = settingsList(settings.get("focus.pause_operations"));
    options.controllerMappings = settings.get("controller.mappings", "controllers.txt");
    options.fontPattern = settings.get("window.font", options.fontPattern);
    return options;
}

Desktop::Desktop(DesktopOptions options, Log& log) : options_(std::move(options)), log_(log) {}

std::unique_ptr<Desktop> Desktop::open(DesktopOptions options, Log& log, std::string& error,
                                       bool* noDisplay) {
    if (noDisplay != nullptr) {
        *noDisplay = false;
    }
    shareOneHeap(); // before the first worker thread starts
    std::unique_ptr<Desktop> desktop(new Desktop(std::move(options), log));
    DesktopOptions& chosen = desktop->options_;

    SDL_SetHint(SDL_HINT_APP_NAME, chosen.window.title.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        if (noDisplay != nullptr) {
            *noDisplay = true;
        }
        return nullptr;
    }
    desktop->startCounter_ = SDL_GetPerformanceCounter();
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool offScreen = driver != nullptr &&
                     (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (chosen.needsScreen && offScreen && (asked == nullptr || asked[0] == '\0')) {
        error = "no screen: neither DISPLAY nor WAYLAND_DISPLAY leads to one";
        if (noDisplay != nullptr) {
            *noDisplay = true;
        }
        SDL_Quit();
        return nullptr;
    }

    if (!chosen.soundAndControllersLater) {
        desktop->startControllers();
    }

    // The first frame's sprites are read or rasterised on the workers while the window
    // opens, which takes longer than any of them.
    RendererOptions drawing{chosen.contentDir, "", chosen.pixelCacheFolder, chosen.leaveOutHidden,
                            chosen.waitForSprites};
    std::unique_ptr<SpriteCache> sprites = SdlRenderer::spriteCacheFor(drawing, log);
    if (chosen.listFirstPicture) {
        const DrawList firstPicture = chosen.listFirstPicture();
        PixelSize expected = expectedPixelSize(chosen.window);
        spritesReady(firstPicture.commands(), Letterbox(expected.width, expected.height),
                     chosen.leaveOutHidden, *sprites);
    }

    // Fontconfig's look-up takes a few milliseconds: it runs while the window opens.
    std::future<std::optional<std::string>> fontFound = std::async(
        std::launch::async, [pattern = chosen.fontPattern] { return FontLocator::find(pattern); });
    std::string note;
    desktop->window_ = DesktopWindow::open(chosen.window, error, note);
    if (!note.empty()) {
        log.write("Window: " + note);
    }
    if (!desktop->window_) {
        return nullptr;
    }
    std::string font = fontFound.get().value_or("");
    if (font.empty()) {
        log.write("No font found through fontconfig for \"" + chosen.fontPattern +
                  "\"; texts are not drawn");
    }
    drawing.fontPath = font;
    desktop->renderer_ =
        std::make_unique<SdlRenderer>(*desktop->window_, drawing, log, std::move(sprites));

    // The sounds render on their own threads from here on, while the first picture is
    // drawn, or after it. Not before the window opens: their work slowed opening it by
    // about 20 ms.
    if (!chosen.soundAndControllersLater) {
        desktop->startSound();
        desktop->started_ = true;
    }
    desktop->input_ =
        std::make_unique<InputRouter>(chosen.bindings, chosen.backOperations, chosen.focus);
    return desktop;
}

void Desktop::startControllers() {
    // Mappings must be known before the controller subsystem starts, or the controllers
    // plugged in at launch come up without them.
    // Only a file: SDL reads a folder handed to it as a file of absurd size.
    std::string mappings = options_.configFolder + "/" + options_.controllerMappings;
    std::error_code missing;
    if (!options_.configFolder.empty() && !options_.controllerMappings.empty() &&
        std::filesystem::is_regular_file(mappings, missing)) {
        SDL_SetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE, mappings.c_str());
    }
    // The controllers plugged in already are announced as added, as any that come later.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_.write(std::string("Game controllers are off: ") + SDL_GetError());
    }
}

void Desktop::startSound() {
    clips_ =
        std::make_unique<sound::ClipLibrary>(options_.contentDir + "/sounds", sampleRate, log_);
    silence_ = std::make_unique<SilentAudio>(clips_->names());
    audioEvents_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    std::string audioError;
    if (!openSound(audioError)) {
        log_.write("Sound is off: no audio device (" + audioError +
                   "); it comes on when a device appears");
    }
}

void Desktop::afterFirstPicture() {
    if (started_) {
        return;
    }
    started_ = true;
    startControllers();
    startSound();
}

AudioOutput& Desktop::audio() {
    afterFirstPicture();
    return *audio_;
}

bool Desktop::openSound(std::string& error) {
    mixer_ = MixerAudio::open(*clips_, options_.mixer, log_, error);
    audio_ = mixer_ ? static_cast<AudioOutput*>(mixer_.get()) : silence_.get();
    return mixer_ != nullptr;
}

void Desktop::audioDeviceChanged(const SDL_Event& event, Engine& engine) {
    if (event.adevice.iscapture != 0) {
        return;
    }
    bool wasOn = mixer_ != nullptr;
    if (event.type == SDL_AUDIODEVICEREMOVED && wasOn) {
        // SDL_mixer does not say which device it holds: let go and take the default again,
        // which is a device still there (or none).
        engine.sounds().setOutput(*silence_);
        mixer_.reset();
        audio_ = silence_.get();
    } else if (event.type != SDL_AUDIODEVICEADDED || wasOn) {
        return;
    }
    std::string error;
    if (openSound(error)) {
        engine.sounds().setOutput(*mixer_);
        if (!wasOn) {
            log_.write("Sound is on: an audio device appeared");
        }
    } else if (wasOn) {
        log_.write("Sound is off: the audio device went away (" + error + ")");
    }
}

Desktop::~Desktop() {
    input_.reset();
    if (audioEvents_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    renderer_.reset();
    window_.reset();
    mixer_.reset();
    clips_.reset();
    SDL_Quit();
}

InputRequests Desktop::pumpEvents(Engine& engine, const std::vector<Overlay*>& overlays) {
    InputRequests requests;
    PixelSize size = window_->windowSize();
    Letterbox pointerSpace(size.width, size.height);
    SDL_Event event;
    if (started_ && !audioEvents_ && realTime() >= nextAudioTry_) {
        // No sound system answered at the start, so none announces devices: ask again
        // now and then, and take a device as soon as one answers.
        nextAudioTry_ = realTime() + audioRetrySeconds;
        audioEvents_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (audioEvents_) {
            SDL_Event appeared{};
            appeared.type = SDL_AUDIODEVICEADDED;
            audioDeviceChanged(appeared, engine);
        }
    }
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            renderer_->invalidate(); // the picture on screen was lost
        }
        if (event.type == SDL_AUDIODEVICEADDED || event.type == SDL_AUDIODEVICEREMOVED) {
            if (started_) { // else the sound, when it starts, takes the device there is then
                audioDeviceChanged(event, engine);
            }
            continue;
        }
        input_->handle(event, engine, overlays, pointerSpace, requests);
    }
    return requests;
}

bool Desktop::drainEvents() {
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        quit = quit || event.type == SDL_QUIT;
    }
    return !quit;
}

void Desktop::setVolumes(double master, double music, double effects) {
    options_.mixer.masterVolume = master;
    options_.mixer.musicVolume = music;
    options_.mixer.effectsVolume = effects;
    if (mixer_) {
        mixer_->setVolumes(master, music, effects);
    }
}

void Desktop::toggleFullscreen() {
    window_->setFullscreen(!window_->fullscreen());
}

double Desktop::realTime() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace engine::desktop
