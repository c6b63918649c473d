#pragma once
// A whole game for a test: the real content's scenes or fixture scenes, an in-memory
// store (or a file), scripted services, a silent audio output, and statics reset to their
// launch values, as a new process would have them.
#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/EngineAssembly.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// The content folder of the source tree.
std::string contentDir();

class World {
  public:
    // `storePath` ":memory:" for a store that lives as long as the world. The sprites,
    // sounds, settings and scenes are those of `contentDir`.
    explicit World(const std::string& storePath = ":memory:",
                   const std::string& contentDir = support::contentDir());
    ~World();

    // Puts a fixture scene (JSON text) in place of scene `index`, for the start or a later
    // load. A world with fixtures holds them alone and never reads the content's scene
    // files, so a fault in a real scene fails only the tests that play it...
    void useScene(int index, std::string_view json);
    // ...unless it is told to hold the content's scenes as well, for a test that plays
    // real scenes beside its fixtures.
    void alsoUseContentScenes() { contentScenes_ = true; }
    void start(int sceneIndex);

    void frames(int count);
    void seconds(double seconds); // round(seconds * 60) frames
    void hold(engine::Key key) { engine->keys().set(key, true); }
    void release(engine::Key key) { engine->keys().set(key, false); }
    bool click(std::string_view objectName); // false when absent, inactive or not interactable
    bool call(std::string_view className, std::string_view operation);
    void rig(std::initializer_list<int> values);

    engine::Object* find(std::string_view name) const;
    engine::Object& get(std::string_view name) const; // fails the test when absent
    std::string label(std::string_view name) const;
    int sceneIndex() const { return engine->sceneIndex(); }
    std::vector<std::string> soundsPlayed() const; // clip names since the start
    bool logged(std::string_view line) const;

    engine::Log log;
    engine::ContentCatalogue content;
    engine::Settings settings;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::SilentAudio> audio;
    std::unique_ptr<engine::ServiceQueue> serviceQueue;
    std::unique_ptr<engine::ScriptedServices> services;
    engine::Engine* engine = nullptr; // from `start` on

  private:
    std::string contentDir_;
    engine::SceneLibrary fixtures_;
    bool contentScenes_ = false;
    std::unique_ptr<engine::AssembledEngine> assembly_;
};

} // namespace support
