#pragma once
// The platform: the current scene, game time with its time scale, the fixed physics
// step, input, the store, the log, sound and the services, and the frame in its order.
#include "AudioOutput.hpp"
#include "FrameWatcher.hpp"
#include "Input.hpp"
#include "Random.hpp"
#include "SceneLoader.hpp"
#include "ServiceRequests.hpp"
#include "Services.hpp"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Log;
class Object;
class Scene;
class Store;
class Settings;
class Preferences;

inline constexpr double physicsStep = 1.0 / 60.0;  // seconds of game time
inline constexpr double frameSeconds = 1.0 / 60.0; // seconds of real time per update

struct EngineParts {
    SceneLibrary* scenes;
    ContentCatalogue* content;
    Store* store;
    Log* log;
    AudioOutput* audio;
    Services services;
    ServiceQueue* serviceQueue;
    Settings* settings = nullptr;
    Preferences* preferences = nullptr; // the options screen's choices
    std::uint64_t seed = 1;
};

class Engine {
  public:
    explicit Engine(EngineParts parts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void start(int sceneIndex = 0); // creates the first scene
    // Creates a scene with the clock and the draws where another run had them: a replay
    // starting its run. The statics and the store are the caller's to set first.
    void startAt(int sceneIndex, const ClockState& clock, std::uint64_t seed,
                 std::uint64_t wordsDrawn);
    ClockState clock() const { return {frame_, gameTime_, timeScale_, physicsDebt_}; }
    // At most one; null for none. It must outlive the engine or be taken away first.
    void setWatcher(FrameWatcher* watcher) { watcher_ = watcher; }
    // One update: service answers, due delayed calls and routine steps, per-frame calls,
    // animations, the physics step with its contacts, then a requested load. Due calls
    // come first so that a per-frame "show" outlives a "hide" due in the same frame
    // (docs/scenarios.md, "The frame").
    void frame();

    // Scenes.
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    int sceneIndex() const;
    void requestLoad(int index); // the last request of a frame wins
    // The same, asked from outside the game (a script's `load`): a watcher sees it.
    void requestLoadFromOutside(int index);

    // Time.
    long frameCount() const { return frame_; }
    double gameTime() const { return gameTime_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Input.
    // A short shake of the whole view (everything the scene draws), fading over `seconds`
    // of real frames and outliving a scene load, so a crash's shake carries into the screen
    // that follows it. A new shake replaces a weaker one left.
    void shakeView(double seconds, double amplitude);
    Vec2 viewShake() const; // where the view stands off its place this frame
    KeyState& keys() { return keys_; }
    const KeyState& keys() const { return keys_; }
    // Presses a button object: runs its bindings when it is active in the hierarchy and
    // interactable. Returns whether it ran them.
    bool press(Object& button);
    // The topmost active button under a world-space point, or null.
    Object* buttonAt(double x, double y) const;
    // Calls Class.Operation on the first component of that class, or with no instance
    // where the operation allows. Returns false when there is nothing to call.
    bool call(std::string_view className, std::string_view operation);

    // Parts.
    Random& random() { return random_; }
    const Random& random() const { return random_; }
    Store& store() { return *parts_.store; }
    const Store& store() const { return *parts_.store; }
    Log& log() { return *parts_.log; }
    const Log& log() const { return *parts_.log; }
    Services& services() { return recording_.services(); } // as the game sees them
    const ServiceRequests& serviceRequests() const { return requests_; }
    SoundBoard& sounds() { return sounds_; }
    const SoundBoard& sounds() const { return sounds_; }
    ServiceQueue& serviceQueue() { return *parts_.serviceQueue; }
    const ContentCatalogue& content() const { return *parts_.content; }
    const Settings& settings() const { return *parts_.settings; }
    Preferences& preferences() { return *parts_.preferences; }
    const Preferences& preferences() const { return *parts_.preferences; }
    const SceneLibrary& scenes() const { return *parts_.scenes; }

  private:
    void performLoad(int index);

    EngineParts parts_;
    long frame_ = 0;
    ServiceRequests requests_{frame_};
    RecordingServices recording_{parts_.services, requests_};
    Random random_;
    SoundBoard sounds_;
    KeyState keys_;
    int shakeFrames_ = 0; // frames the shake lasts, from its start
    int shakeFramesLeft_ = 0;
    double shakeAmplitude_ = 0;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pendingLoad_;
    double gameTime_ = 0;
    double timeScale_ = 1;
    double physicsDebt_ = 0;
    int nextSourceId_ = 1;
    FrameWatcher* watcher_ = nullptr;
    friend class Scene;
};

} // namespace engine
