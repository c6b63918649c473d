#pragma once
// An engine put together from a content folder. What a caller brings, the assembly
// borrows; what it leaves unset, the assembly makes and keeps: a quiet log, the folder's
// default settings, a store in memory, a silent audio output that knows the folder's
// clips, and scripted services on a queue of its own. The program brings its window's
// parts; a test or a bench names only what it changes.
#include "AudioOutput.hpp"
#include "Engine.hpp"
#include "Log.hpp"
#include "Preferences.hpp"
#include "SceneLoader.hpp"
#include "ScriptedServices.hpp"
#include "Services.hpp"
#include "Settings.hpp"
#include "Store.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Which scene files of a content folder's scenes/ are read.
class SceneFiles {
  public:
    // Every numbered file; scenes 0 to `needed - 1` must each have one.
    static SceneFiles all(int needed = 0) { return SceneFiles(Choice::all, needed, {}); }
    // Only these files (e.g. "2-play.json"), each the scene its leading number names.
    static SceneFiles only(std::vector<std::string> fileNames) {
        return SceneFiles(Choice::only, 0, std::move(fileNames));
    }
    // None: the caller adds its own scenes before the engine starts.
    static SceneFiles none() { return SceneFiles(Choice::none, 0, {}); }

    // Throws SceneError at the first fault.
    SceneLibrary read(const std::string& contentDir, const ContentCatalogue& catalogue) const;

  private:
    enum class Choice { all, only, none };
    SceneFiles(Choice choice, int needed, std::vector<std::string> fileNames)
        : choice_(choice), needed_(needed), fileNames_(std::move(fileNames)) {}
    Choice choice_;
    int needed_;
    std::vector<std::string> fileNames_;
};

// A content folder as an engine runs on it: what it offers, and the scenes read from it.
struct ContentFolder {
    std::string path;
    ContentCatalogue catalogue;
    SceneLibrary scenes;
    // Throws SceneError at the first fault of a scene file.
    static ContentFolder read(const std::string& path, const SceneFiles& files = SceneFiles::all());
};

// What differs between the engines of the program, the tests and the benches. Each part
// left unset is made by the assembly, as said above.
struct EngineOptions {
    Log* log = nullptr;
    Settings* settings = nullptr;
    Preferences* preferences = nullptr; // over `settings`; kept nowhere when not given
    Store* store = nullptr;
    std::string storePath = ":memory:"; // where the assembly's own store keeps its file
    AudioOutput* audio = nullptr;
    ServiceQueue* serviceQueue = nullptr;
    Services services = {}; // a service left null is the scripted one
    std::uint64_t seed = 1;
};

class AssembledEngine {
  public:
    explicit AssembledEngine(ContentFolder content, EngineOptions options = {});
    ~AssembledEngine(); // the scene's components end before the parts they use
    AssembledEngine(const AssembledEngine&) = delete;
    AssembledEngine& operator=(const AssembledEngine&) = delete;

    Engine& engine() { return *engine_; }

    Log& log() { return *log_; }
    const Log& log() const { return *log_; }
    Settings& settings() { return *settings_; }
    Preferences& preferences() { return *preferences_; }
    Store& store() { return *store_; }
    const ContentCatalogue& catalogue() const { return content_.catalogue; }
    // Scenes added before the engine starts take the place of any of the same index.
    SceneLibrary& scenes() { return content_.scenes; }
    ServiceQueue& serviceQueue() { return *serviceQueue_; }
    ScriptedServices& scriptedServices() { return scripted_; }

  private:
    ContentFolder content_;
    std::unique_ptr<Log> ownLog_;
    Log* log_;
    std::unique_ptr<Settings> ownSettings_;
    Settings* settings_;
    std::unique_ptr<Preferences> ownPreferences_;
    Preferences* preferences_;
    std::unique_ptr<Store> ownStore_;
    Store* store_;
    std::unique_ptr<SilentAudio> silence_;
    std::unique_ptr<ServiceQueue> ownServiceQueue_;
    ServiceQueue* serviceQueue_;
    ScriptedServices scripted_;
    std::unique_ptr<Engine> engine_;
};

} // namespace engine
