#pragma once
// Scene files: `content/scenes/N-name.json`, parsed and checked once at start-up, then
// instantiated object by object at every load of that scene.
#include "SceneDescription.hpp"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneError : public std::runtime_error {
  public:
    SceneError(const std::string& file, int line, const std::string& message);
    std::string file;
    int line;
};

// What the content folder offers, for checking scene files against it.
struct ContentCatalogue {
    std::set<std::string, std::less<>> sprites;
    std::set<std::string, std::less<>> clips;
    static ContentCatalogue scan(const std::string& contentDir); // sprites/*.svg, sounds/*.sound
};

class SceneLibrary {
  public:
    // Reads every scene file of `contentDir/scenes`; throws SceneError at the first fault,
    // and when one of the scenes 0 to `scenesNeeded - 1` has no file.
    static SceneLibrary load(const std::string& contentDir, const ContentCatalogue& content,
                             int scenesNeeded = 0);
    // Reads one scene file (for tests with fixture scenes).
    static SceneDescription loadFile(const std::string& path, int index,
                                     const ContentCatalogue& content);

    // Reads scene text; its includes are looked up in `includeDir`.
    static SceneDescription parse(const std::string& text, const std::string& name, int index,
                                  const std::string& includeDir, const ContentCatalogue& content);

    void add(SceneDescription scene); // replaces a scene of the same index
    bool has(int index) const { return scenes_.count(index) != 0; }
    const SceneDescription& get(int index) const;
    std::vector<int> indices() const;

    // Creates the described objects and components in `scene`, in file order.
    static void instantiate(const SceneDescription& description, Scene& scene);

  private:
    std::map<int, SceneDescription> scenes_;
};

} // namespace engine
