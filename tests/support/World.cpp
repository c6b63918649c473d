/*
 * Builds a game in two stages and drives it from a test. The constructor prepares what the engine
 * borrows: log, settings, store, audio and scripted services. Then start gathers the scenes,
 * assembles the engine on them and enters the given scene. Stepping, input and object lookups go
 * through the engine pointer, which is null until then, so they need start first.
 */
#include "support/World.hpp"

#include "engine/Registry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace support {

std::string contentDir() {
    return HOVERBOARD_CONTENT_DIR;
}

World::World(const std::string& storePath, const std::string& contentDir)
    : contentDir_(contentDir) {
    // The registry is shared by the whole process, so statics changed by an earlier world are
    // reset before anything is built.
    engine::Registry::instance().resetAllStatics();
    log.setEcho(false);
    content = engine::ContentCatalogue::scan(contentDir_);
    settings.mergeFile(contentDir_ + "/settings.toml");
    store = std::make_unique<engine::Store>(storePath, log);
    // The clip names come from content, so the scan above must run first.
    audio = std::make_unique<engine::SilentAudio>(
        std::vector<std::string>(content.clips.begin(), content.clips.end()));
    serviceQueue = std::make_unique<engine::ServiceQueue>();
    services = std::make_unique<engine::ScriptedServices>(*serviceQueue);
}

World::~World() {
    assembly_.reset(); // components end before the store and services they use
}

void World::useScene(int index, std::string_view json) {
    engine::SceneDescription scene =
        engine::SceneLibrary::parse(std::string(json), "fixture scene " + std::to_string(index),
                                    index, contentDir_ + "/scenes", content);
    if (assembly_) {
        assembly_->scenes().add(scene); // started already: there for the next load
    }
    // Kept for a later start; the move comes last, as the running engine needs the scene intact.
    fixtures_.add(std::move(scene));
}

void World::start(int sceneIndex) {
    engine::ContentFolder folder{contentDir_, content, {}};
    if (contentScenes_ || fixtures_.indices().empty()) {
        folder.scenes = engine::SceneFiles::all().read(contentDir_, content);
    }
    // Added after the content's scenes, so a fixture takes over an index that both hold.
    for (int index : fixtures_.indices()) {
        folder.scenes.add(fixtures_.get(index));
    }
    // The options carry plain pointers to this world's members, which must outlive the assembly.
    assembly_ = std::make_unique<engine::AssembledEngine>(
        std::move(folder), engine::EngineOptions{.log = &log,
                                                 .settings = &settings,
                                                 .store = store.get(),
                                                 .audio = audio.get(),
                                                 .serviceQueue = serviceQueue.get(),
                                                 .services = services->all()});
    engine = &assembly_->engine();
    engine->start(sceneIndex);
}

void World::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->frame();
    }
}

void World::seconds(double seconds) {
    // Rounds to the nearest frame at 60 a second: 0.5 gives 30, 0.01 gives 1 and 0.008 gives none.
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

bool World::click(std::string_view objectName) {
    engine::Object* button = find(objectName);
    return button != nullptr && engine->press(*button);
}

bool World::call(std::string_view className, std::string_view operation) {
    return engine->call(className, operation);
}

void World::rig(std::initializer_list<int> values) {
    for (int value : values) {
        engine->random().rig(value);
    }
}

engine::Object* World::find(std::string_view name) const {
    return engine->scene().find(name);
}

engine::Object& World::get(std::string_view name) const {
    engine::Object* object = find(name);
    if (object == nullptr) {
        ADD_FAILURE() << "no object \"" << name << "\" in scene " << engine->sceneIndex();
        // ADD_FAILURE records the failure but carries on, and there is no object to return, so the
        // throw leaves the test body.
        throw std::runtime_error("missing object");
    }
    return *object;
}

std::string World::label(std::string_view name) const {
    engine::Object* object = find(name);
    return object == nullptr ? std::string("(no such object)") : object->textValue();
}

std::vector<std::string> World::soundsPlayed() const {
    std::vector<std::string> clips;
    for (const auto& record : engine->sounds().records()) {
        clips.push_back(record.clip);
    }
    return clips;
}

bool World::logged(std::string_view line) const {
    for (const auto& written : log.lines()) {
        // Compares whole lines; a part of a line does not match.
        if (written == line) {
            return true;
        }
    }
    return false;
}

} // namespace support
